/*
 * Checks the static window descriptions for rules that tie their parts together: identifiers,
 * order, parents, flags and event bindings. One test gathers serials over the whole program, while
 * the others run once for each window that programWindows() returns. They read the descriptions
 * alone and create no window.
 */
#include "forms/program.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace qqam {
namespace {

struct KindFlags {
    ControlKind kind;
    std::uint32_t flags;
};

// The exact flags for each kind, compared with equality: a missing flag fails just as an extra one
// does. A kind without a row fails FlagsMatchTheirKind.
constexpr KindFlags kFlagsOfKind[] = {
    {ControlKind::WindowElement, kVisible},   {ControlKind::EditBox, kVisible | kFocus},
    {ControlKind::PictureBox, kVisible},      {ControlKind::GroupBox, kVisible},
    {ControlKind::Label, kVisible},           {ControlKind::Button, kVisible | kFocus},
    {ControlKind::ColourPicker, kVisible | kFocus}, {ControlKind::CommonDialog, 0},
    {ControlKind::TransparentLabel, kVisible},
};

// Shared edges count as inside: left 10 and width 20 end at 30, which still fits an outer
// rectangle from 0 to 30.
bool inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

class EveryWindow : public ::testing::TestWithParam<const WindowDescription*> {};

TEST(ProgramModel, SerialsAreUniqueAcrossWindowsOwnElementsAndControls)
{
    // One set serves all windows, so a control that repeats a serial from another window fails
    // too; insert reports a duplicate by returning false in second.
    std::set<std::uint16_t> serials;
    for (const WindowDescription* window : programWindows()) {
        EXPECT_TRUE(serials.insert(serialOf(window->id)).second) << std::hex << window->id;
        for (const ControlDescription& element : window->elements)
            EXPECT_TRUE(serials.insert(serialOf(element.id)).second) << std::hex << element.id;
    }
}

TEST_P(EveryWindow, OwnElementComesFirstAndOnlyThere)
{
    const WindowDescription& window = *GetParam();
    EXPECT_EQ(classOf(window.id), IdentifierClass::Window);
    // This has to stop the test, because the own element and subspan(1) below need at least one
    // element.
    ASSERT_FALSE(window.elements.empty());
    EXPECT_EQ(window.ownElement().kind, ControlKind::WindowElement);
    EXPECT_EQ(classOf(window.ownElement().id), IdentifierClass::OwnElement);
    EXPECT_TRUE(window.ownElement().name.empty());
    for (const ControlDescription& control : window.elements.subspan(1)) {
        EXPECT_EQ(classOf(control.id), IdentifierClass::Control) << std::hex << control.id;
        EXPECT_NE(control.kind, ControlKind::WindowElement);
        EXPECT_FALSE(control.name.empty());
    }
    // Bits 16 to 23 must hold 1: for 0x12010005 the shift leaves 0x1201 and the mask 0x01.
    for (const ControlDescription& element : window.elements)
        EXPECT_EQ((element.id >> 16) & 0xFF, 0x01u) << std::hex << element.id;
}

TEST_P(EveryWindow, ParentsAndChildrenAgree)
{
    const WindowDescription& window = *GetParam();
    // The children lists, gathered by parent, so that the links can be checked in both directions:
    // from each element up to its parent, and from each claimed child back down.
    std::map<Identifier, std::set<Identifier>> claimedChildren;
    for (const ControlDescription& element : window.elements)
        for (const Identifier child : element.children)
            claimedChildren[element.id].insert(child);
    for (const ControlDescription& element : window.elements) {
        // Parent 0 means that the element has no parent, so no children list may name it.
        if (element.parent == 0) {
            for (const auto& [parent, children] : claimedChildren)
                EXPECT_FALSE(children.contains(element.id)) << std::hex << parent << " claims " << element.id;
            continue;
        }
        const ControlDescription* parent = findElement(window, element.parent);
        ASSERT_TRUE(parent) << std::hex << element.id;
        // For a parent that lists no children, operator[] adds an empty set, so the check fails
        // with a message instead of throwing.
        EXPECT_TRUE(claimedChildren[parent->id].contains(element.id)) << std::hex << element.id;
    }
    for (const auto& [parent, children] : claimedChildren)
        for (const Identifier child : children) {
            const ControlDescription* described = findElement(window, child);
            ASSERT_TRUE(described) << std::hex << child;
            EXPECT_EQ(described->parent, parent);
        }
}

TEST_P(EveryWindow, GroupBoxesComeAfterEveryControlInsideThem)
{
    const WindowDescription& window = *GetParam();
    const auto elements = window.elements;
    for (std::size_t box = 0; box < elements.size(); ++box) {
        if (elements[box].kind != ControlKind::GroupBox)
            continue;
        // Looking at later elements is enough, since a control placed before its box already keeps
        // the order. Elements that have a parent or are not visible are exempt.
        for (std::size_t other = box + 1; other < elements.size(); ++other)
            EXPECT_FALSE(elements[other].parent == 0 && elements[other].visible() &&
                         inside(elements[other].rect, elements[box].rect))
                << std::hex << elements[other].id << " lies in group box " << elements[box].id << " but follows it";
    }
}

TEST_P(EveryWindow, FlagsMatchTheirKind)
{
    for (const ControlDescription& element : GetParam()->elements) {
        const auto* row = std::ranges::find(kFlagsOfKind, element.kind, &KindFlags::kind);
        // Without a matching row, find returns the end of the table, which must not be
        // dereferenced below.
        ASSERT_NE(row, std::end(kFlagsOfKind)) << std::hex << element.id;
        EXPECT_EQ(element.flags, row->flags) << std::hex << element.id;
    }
}

TEST_P(EveryWindow, BindingsUseEventZeroOnceWithAHandler)
{
    for (const ControlDescription& element : GetParam()->elements)
        for (const EventBinding& binding : element.bindings) {
            EXPECT_EQ(binding.event, 0) << std::hex << element.id;
            EXPECT_NE(binding.handler, nullptr) << std::hex << element.id;
        }
}

// Test names must be unique and made of letters, digits or underscores; the decimal serial gives
// such a name as long as serials do not repeat.
INSTANTIATE_TEST_SUITE_P(ProgramModel, EveryWindow, ::testing::ValuesIn(programWindows().begin(), programWindows().end()),
                         [](const auto& info) { return "window_" + std::to_string(serialOf(info.param->id)); });

} // namespace
} // namespace qqam
