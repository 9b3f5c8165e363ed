/*
 * Decides whether a text is an http or https address, and words the message for when no browser is
 * found. The check narrows step by step: the scheme, then the characters barred anywhere, then the
 * authority, which ends at the first '/', '?' or '#'. What follows the authority is held only to
 * the barred characters. The address itself is never changed by the check.
 */
#include "runtime/core/web_address.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/gb18030/gb18030_codec.h"

namespace qqam {
namespace {

// Kept in lower case, because only the text's side is lowered when the two are compared.
constexpr std::array<Text, 2> kSchemes{"http://", "https://"};

bool startsWithIgnoringCase(Text text, Text prefix)
{
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Spaces, controls and the characters that never stand unescaped in an address.
bool isForbidden(char character)
{
    // Without the cast, bytes above 0x7F would be negative where char is signed and would count as
    // controls.
    const auto byte = static_cast<unsigned char>(character);
    return byte <= 0x20 || byte == 0x7F || Text("\"<>\\^`{|}").find(character) != Text::npos;
}

bool isHostCharacter(char character)
{
    // Neither '@' nor '_' is let through, so "user@host" is refused as an authority.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '.' || character == '-';
}

bool isDigit(char character) { return std::isdigit(static_cast<unsigned char>(character)); }

bool isIpv6Character(char character)
{
    return std::isxdigit(static_cast<unsigned char>(character)) || character == ':' || character == '.';
}

// A name or an IPv4 address, or an IPv6 address in brackets, then an optional port.
bool isAuthority(Text authority)
{
    Text host = authority;
    Text port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // A bracket closing at index 1 means "[]", an empty host.
        if (close == Text::npos || close == 1)
            return false;
        host = authority.substr(1, close - 1);
        // The port keeps its colon: "[::1]:8080" gives "::1" and ":8080", while "[::1]x" leaves
        // "x", which the last test refuses.
        port = authority.substr(close + 1);
        if (!std::ranges::all_of(host, isIpv6Character))
            return false;
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        port = colon == Text::npos ? Text{} : authority.substr(colon);
        if (host.empty() || host.front() == '.' || host.front() == '-' || !std::ranges::all_of(host, isHostCharacter))
            return false;
    }
    // The size counts the colon, so one to five digits pass and a lone ":" does not.
    return port.empty() || (port.size() > 1 && port.size() <= 6 && port.front() == ':' &&
                            std::ranges::all_of(port.substr(1), isDigit));
}

} // namespace

bool isWebAddress(Text address)
{
    const auto scheme =
        std::ranges::find_if(kSchemes, [address](Text prefix) { return startsWithIgnoringCase(address, prefix); });
    if (scheme == kSchemes.end() || std::ranges::any_of(address, isForbidden))
        return false;
    const Text rest = address.substr(scheme->size());
    return isAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

std::string noBrowserText(Text address)
{
    std::string text = "找不到能打开网页的浏览器。请复制下面的地址，在浏览器里打开：\n\n";
    return text.append(utf8FromGb18030(address));
}

} // namespace qqam
