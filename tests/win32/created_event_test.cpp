/*
 * Checks when a window's created handler runs and how often. A window built from constant
 * descriptions is bound to a handler that looks up two controls the moment it runs and appends
 * what it found to a shared list. The tests load the window one or more times through the fixture
 * and then read that list.
 */
#include "support/runtime_fixture.h"

#include "support/trial_window.h"

#include <vector>

namespace qqam::testing {
namespace {

// What the created handler found when it ran.
struct CreatedRun {
    std::optional<Value> editContent;
    bool buttonExists;
};

std::vector<CreatedRun> createdRuns;

constexpr Identifier kWindow = 0x52010300;
constexpr Identifier kOwn = 0x06010301;
constexpr Identifier kEdit = 0x16010302;
constexpr Identifier kButton = 0x16010303;

void OnCreated()
{
    const bool buttonExists = GetWindowHandle({kWindow, kButton, ControlKind::Button}) != 0;
    // The value read here is stored unreleased, so each test passes it to releaseValue once it has
    // looked at it.
    createdRuns.push_back({ReadProperty(kWindow, kEdit, 8), buttonExists});
}

constexpr EventBinding kCreated[] = {{0, OnCreated}};

constexpr ControlDescription kElements[] = {
    {.id = kOwn, .kind = ControlKind::WindowElement, .rect = {40, 40, 200, 120}, .flags = kVisible,
     .bindings = kCreated, .own = WindowFields{.caption = "created"}},
    {.id = kEdit, .name = "edit", .kind = ControlKind::EditBox, .rect = {10, 10, 80, 24}, .flags = kVisible | kFocus,
     .own = EditBoxFields{.content = "first"}},
    // Stored last, so that a window raising the event before its last control would show it.
    {.id = kButton, .name = "button", .kind = ControlKind::Button, .rect = {10, 40, 80, 24}, .flags = kVisible | kFocus,
     .own = ButtonFields{.caption = "go"}},
};

constexpr WindowDescription kDescription{.id = kWindow, .elements = kElements};
constexpr const WindowDescription* kProgram[] = {&kDescription};

class CreatedEvent : public Win32RuntimeTest {
protected:
    // The list is global because the handler takes no arguments. Clearing it here keeps the
    // expected counts of 1 and 2 independent of the tests that ran before.
    CreatedEvent() : Win32RuntimeTest(kProgram) { createdRuns.clear(); }
};

TEST_F(CreatedEvent, RunsOnceAfterEveryControlExists)
{
    load(kWindow);
    ASSERT_EQ(createdRuns.size(), 1u);
    // Stops the test before an empty optional would be dereferenced below.
    ASSERT_TRUE(createdRuns[0].editContent);
    EXPECT_EQ(asText(*createdRuns[0].editContent), "first");
    EXPECT_TRUE(createdRuns[0].buttonExists);
    runtime.releaseValue(*createdRuns[0].editContent);
}

TEST_F(CreatedEvent, RunsAgainForEveryWindowLoaded)
{
    load(kWindow);
    load(kWindow);
    EXPECT_EQ(createdRuns.size(), 2u);
    for (auto& run : createdRuns)
        runtime.releaseValue(*run.editContent);
}

} // namespace
} // namespace qqam::testing
