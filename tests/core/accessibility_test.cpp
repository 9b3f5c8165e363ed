/*
 * Checks what a screen reader is told about the program's windows: role, name, value and
 * description of an element, and which button the save command reaches. WindowAccessibility works
 * from a window's description, the accessible texts and a lookup from identifier to live control.
 * With an empty lookup the answers come from the description and the texts alone. One test
 * supplies controls with held values, to show that a live value replaces the described one.
 */
#include "forms/accessible_texts.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/start_window.h"
#include "forms/text_window.h"
#include "model/lookup.h"
#include "runtime/core/accessibility.h"
#include "runtime/core/colour_words.h"
#include "runtime/core/property_numbers.h"
#include "support/test_runtime.h"

#include <gtest/gtest.h>

#include <map>

namespace qqam {
namespace {

using testing::gb;

// The name is empty where the role is None, as for the heart window's dialog, so the table also
// asserts what a reader passes over.
struct Named {
    const WindowDescription* window;
    Identifier element;
    AccessibleRole role;
    const char* name;
};

const char* const kInformation = "可制作中国心头像与纯文字头像\r\n\r\n背景颜色与文字颜色可自行选择";

// Every element a reader meets, as the descriptions and the accessible texts
// name them before any control is built.
const Named kNamed[] = {
    {&启动窗口::description, 启动窗口::own, AccessibleRole::Frame, "禾木QQ头像制作"},
    {&启动窗口::description, 启动窗口::标签1, AccessibleRole::StaticText, kInformation},
    {&启动窗口::description, 启动窗口::按钮1, AccessibleRole::PushButton, "中国心制作"},
    {&启动窗口::description, 启动窗口::按钮2, AccessibleRole::PushButton, "纯文字制作"},
    {&启动窗口::description, 启动窗口::分组框1, AccessibleRole::Grouping, "制作头像"},
    {&中国心窗口::description, 中国心窗口::own, AccessibleRole::Frame, "我的中国心"},
    {&中国心窗口::description, 中国心窗口::颜色选择器1, AccessibleRole::ComboBox, "文字颜色"},
    {&中国心窗口::description, 中国心窗口::编辑框1, AccessibleRole::EditableText, "头像文字"},
    {&中国心窗口::description, 中国心窗口::按钮1, AccessibleRole::PushButton, "保存图片"},
    {&中国心窗口::description, 中国心窗口::按钮2, AccessibleRole::PushButton, "交流论坛"},
    {&中国心窗口::description, 中国心窗口::图片框1, AccessibleRole::Graphic, "头像预览"},
    {&中国心窗口::description, 中国心窗口::透明标签1, AccessibleRole::StaticText, "木"},
    {&中国心窗口::description, 中国心窗口::分组框1, AccessibleRole::Grouping, "预览"},
    {&中国心窗口::description, 中国心窗口::分组框2, AccessibleRole::Grouping, "中国心头像"},
    {&中国心窗口::description, 中国心窗口::通用对话框1, AccessibleRole::None, ""},
    {&纯文字窗口::description, 纯文字窗口::own, AccessibleRole::Frame, "禾木Q字"},
    {&纯文字窗口::description, 纯文字窗口::标签2, AccessibleRole::StaticText, "请输入:"},
    {&纯文字窗口::description, 纯文字窗口::编辑框1, AccessibleRole::EditableText, "请输入"}, // its label's words
    {&纯文字窗口::description, 纯文字窗口::颜色选择器1, AccessibleRole::ComboBox, "背景颜色"},
    {&纯文字窗口::description, 纯文字窗口::颜色选择器2, AccessibleRole::ComboBox, "文字颜色"},
    {&纯文字窗口::description, 纯文字窗口::标签1, AccessibleRole::Graphic, "头像预览"},
    {&纯文字窗口::description, 纯文字窗口::按钮1, AccessibleRole::PushButton, "保存"},
    {&纯文字窗口::description, 纯文字窗口::按钮2, AccessibleRole::PushButton, "论坛"},
    {&纯文字窗口::description, 纯文字窗口::分组框1, AccessibleRole::Grouping, "纯文字头像"},
};

// The identifier must be in the window. ASSERT_NE cannot stand in a function that returns a value,
// so EXPECT_NE records a missing element before the dereference.
const ControlDescription& elementOf(const WindowDescription& window, Identifier id)
{
    const ControlDescription* element = findElement(window, id);
    EXPECT_NE(element, nullptr);
    return *element;
}

TEST(Accessibility, EveryElementHasItsRoleAndName)
{
    for (const Named& named : kNamed) {
        const WindowAccessibility accessibility(*named.window, accessibleTexts(), {});
        const ControlDescription& element = elementOf(*named.window, named.element);
        // The assertions below do not say which row they belong to; the trace adds its name to a
        // failure.
        SCOPED_TRACE(named.name);
        EXPECT_EQ(accessibility.role(element), named.role);
        EXPECT_EQ(accessibility.name(element), gb(named.name));
    }
}

// Goes through the windows themselves and not the table above, so a visible element added without
// a name fails here even if nobody adds a row for it.
TEST(Accessibility, EveryShownElementIsNamed)
{
    for (const WindowDescription* window : programWindows())
        for (const ControlDescription& element : window->elements) {
            const WindowAccessibility accessibility(*window, accessibleTexts(), {});
            if (element.visible()) {
                EXPECT_FALSE(accessibility.name(element).empty()) << std::hex << element.id;
            }
        }
}

struct SaidColour {
    // Red is in the lowest byte and blue in the third, the reverse of the hex words: 0x00FF0090
    // has red 90, green 00 and blue FF, said as #9000ff. A colour without a word of its own is
    // said as near to one that has.
    Colour colour;
    const char* words;
};

const SaidColour kSaidColours[] = {
    {0x00FF0090, "紫罗兰色 #9000ff"},
    {0x000000FF, "红色 #ff0000"},
    {0x00FFFFFF, "白色 #ffffff"},
    {0x00000000, "黑色 #000000"},
    {0x00CBC0FF, "粉红色 #ffc0cb"},
    {0x002929FF, "接近红色 #ff2929"}, // the heart's flat red
    {0x00010203, "接近黑色 #030201"},
};

TEST(Accessibility, ColoursAreSaidInWordsAndAsHex)
{
    for (const SaidColour& said : kSaidColours)
        EXPECT_EQ(colourInWords(said.colour), gb(said.words)) << said.words;
}

// Controls that hold what a test gives them.
class HeldValues final : public RuntimeControl {
public:
    // A number the test did not set reads as no value, not as zero or empty text.
    std::optional<Value> read(int number) const override
    {
        const auto found = values.find(number);
        return found == values.end() ? std::nullopt : std::optional<Value>(found->second);
    }
    Integer nativeHandle() override { return 0; }
    std::optional<ByteString> snapshot() override { return std::nullopt; }

    std::map<int, Value> values;
};

TEST(Accessibility, PickersAndPreviewsSayTheirCurrentValues)
{
    // The lookup below hands out the addresses of these two, so they are declared before the
    // accessibility object and outlive it.
    HeldValues picker, preview;
    picker.values[kColourPickerColour] = Integer(0x00FF0000);
    preview.values[kLabelProperties.caption] = gb("好");
    preview.values[kLabelProperties.textColour] = Integer(0x0000FFFF);
    preview.values[*kLabelProperties.background] = Integer(0x00FF0000);
    // Finds the first picker and the preview. Null for any other identifier stands for a control
    // not built, which sends the second picker to its described colour.
    const WindowAccessibility accessibility(纯文字窗口::description, accessibleTexts(),
                                            [&](Identifier id) -> const RuntimeControl* {
                                                if (id == 纯文字窗口::颜色选择器1)
                                                    return &picker;
                                                return id == 纯文字窗口::标签1 ? &preview : nullptr;
                                            });
    const auto& window = 纯文字窗口::description;
    EXPECT_EQ(accessibility.value(elementOf(window, 纯文字窗口::颜色选择器1)), gb("蓝色 #0000ff"));
    EXPECT_EQ(accessibility.description(elementOf(window, 纯文字窗口::颜色选择器1)), gb("蓝色 #0000ff"));
    // Not built: the described colour.
    EXPECT_EQ(accessibility.value(elementOf(window, 纯文字窗口::颜色选择器2)), gb("白色 #ffffff"));
    // The name stays fixed while the live caption and colours go into the description, so 好 does
    // not turn up as the preview's name.
    EXPECT_EQ(accessibility.name(elementOf(window, 纯文字窗口::标签1)), gb("头像预览"));
    EXPECT_EQ(accessibility.description(elementOf(window, 纯文字窗口::标签1)),
              gb("文字“好”，文字颜色 黄色 #ffff00，背景颜色 蓝色 #0000ff"));
}

TEST(Accessibility, TheHeartPreviewTellsThePictureAndTheCharacterOnIt)
{
    const WindowAccessibility accessibility(中国心窗口::description, accessibleTexts(), {});
    // The picture box is asked, but the character and its colour belong to 透明标签1: the description
    // joins two elements. No control is built, so 木 and violet are the described values.
    EXPECT_EQ(accessibility.description(elementOf(中国心窗口::description, 中国心窗口::图片框1)),
              gb("红心上有五颗黄星，文字“木”，文字颜色 紫罗兰色 #9000ff"));
}

TEST(Accessibility, CtrlSClicksEachEditorsSaveButtonAndNothingElsewhere)
{
    const struct {
        const WindowDescription* window;
        // 0 stands for a window without a save button; the comparison below turns a null target
        // into 0 to match.
        Identifier target;
    } windows[] = {{&启动窗口::description, 0}, {&中国心窗口::description, 中国心窗口::按钮1},
                   {&纯文字窗口::description, 纯文字窗口::按钮1}};
    for (const auto& window : windows) {
        // The temporary WindowAccessibility is gone after this statement while target is still
        // read, so commandTarget must return an element of the description and not one held by the
        // object.
        const ControlDescription* target =
            WindowAccessibility(*window.window, accessibleTexts(), {}).commandTarget(KeyCommand::Save);
        EXPECT_EQ(target ? target->id : 0, window.target);
        EXPECT_EQ(WindowAccessibility(*window.window, accessibleTexts(), {}).commandTarget(KeyCommand::None), nullptr);
    }
}

// The opposite direction to the naming tests: a text whose identifiers match no window or element
// would otherwise go unnoticed.
TEST(Accessibility, EveryAccessibleTextNamesADescribedElement)
{
    for (const AccessibleText& text : accessibleTexts()) {
        const WindowDescription* window = findWindow(programWindows(), text.window);
        // Stops the test here, because the next line dereferences the window.
        ASSERT_NE(window, nullptr);
        EXPECT_NE(findElement(*window, text.element), nullptr) << std::hex << text.element;
    }
}

} // namespace
} // namespace qqam
