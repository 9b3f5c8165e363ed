/*
 * Checks which strings openWebAddress passes on and which it refuses, with openedAddresses as the
 * record of what got through. isWebAddress is also tested directly, without a runtime.
 */
#include "support/runtime_fixture.h"

#include "runtime/core/web_address.h"

namespace qqam::testing {
namespace {

using WebAddress = Win32RuntimeTest;

TEST_F(WebAddress, OpensHttpAndHttpsAddressesInTheBrowser)
{
    EXPECT_TRUE(runtime.openWebAddress("https://example.org/forum"));
    EXPECT_TRUE(runtime.openWebAddress("HTTP://example.org:8080/a?b=c#d"));
    // The whole vector is compared, so count, order and spelling matter: the upper-case scheme,
    // port, query and fragment must arrive unchanged.
    EXPECT_EQ(openedAddresses,
              (std::vector<std::wstring>{L"https://example.org/forum", L"HTTP://example.org:8080/a?b=c#d"}));
}

class RefusedAddresses : public Win32RuntimeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAddresses, NeverReachTheShell)
{
    EXPECT_FALSE(runtime.openWebAddress(GetParam()));
    EXPECT_TRUE(openedAddresses.empty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedAddresses,
                         ::testing::Values("file:///C:/Windows/System32/calc.exe", "C:\\Windows\\notepad.exe",
                                           "javascript:alert(1)", "mailto:a@b.c", "ftp://example.org/", "example.org",
                                           "", "https://", "http:// spaced.org", "http://exa mple.org/",
                                           "https://example.org/\"&calc", "http://:80/", "https://[::1"));

TEST(WebAddressCheck, AcceptsAddressesWithHostPortAndIpv6)
{
    EXPECT_TRUE(isWebAddress("http://127.0.0.1/"));
    EXPECT_TRUE(isWebAddress("https://[::1]:443/path"));
    EXPECT_TRUE(isWebAddress("https://bbs.example.org"));
}

} // namespace
} // namespace qqam::testing
