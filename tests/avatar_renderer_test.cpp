/*
 * Checks that avatars rendered without an open editor match what the editors give, for one,
 * several, no and unusual characters. RenderedAvatar renders first, then drives the real window by
 * typing and picking colours, and compares with the saved BMP byte for byte or with the copied 640
 * picture pixel for pixel. DrawnOnAWorker compares the scaled drawing, painted on another thread,
 * with the renderer's output at the described size. Both take their cases from kAvatars, the
 * second only the text ones.
 */
#include "forms/avatars.h"
#include "forms/heart_window.h"
#include "forms/program.h"
#include "forms/text_window.h"
#include "render/avatar_renderer.h"
#include "runtime/qt/kinds/colour_picker.h"
#include "runtime/qt/picture_data.h"
#include "support/pictures.h"
#include "support/test_runtime.h"

#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <thread>

namespace qqam {
namespace {

using namespace testing;
using render::Avatar;
using render::AvatarKind;
using render::ImageFormat;

struct AvatarCase {
    const char* name;
    AvatarKind kind;
    const char* text;
    QColor colour;
    // An invalid colour for the hearts, whose editor is given no background to pick.
    QColor background;
};

// GoogleTest finds this function by its name and prints the case's name rather than its raw bytes.
void PrintTo(const AvatarCase& value, std::ostream* out) { *out << value.name; }

Avatar avatarOf(const AvatarCase& c)
{
    // Starts from the described avatar, so the size stays the described one unless a test changes
    // it.
    Avatar avatar = render::describedAvatar(c.kind);
    avatar.text = qs(c.text);
    avatar.colour = c.colour;
    avatar.background = c.background;
    return avatar;
}

// The renderer runs a runtime of its own; the editor's runtime is the test's.
std::string renderAlone(const Avatar& avatar, ImageFormat format)
{
    render::AvatarRenderer renderer;
    // A failed render becomes an empty string, which the comparisons then catch.
    return renderer.render(avatar, format).value_or(std::string());
}

// The emoji and the characters outside GBK lie beyond U+FFFF, so each takes two UTF-16 units in a
// QString. With equal colours the text cannot be told from its background.
const AvatarCase kAvatars[] = {
    {"heart_one_character", AvatarKind::Heart, "爱", QColor(0x90, 0x00, 0xff), {}},
    {"heart_several", AvatarKind::Heart, "中国加油", QColor(0, 0, 0), {}},
    {"heart_empty", AvatarKind::Heart, "", QColor(255, 255, 0), {}},
    {"heart_emoji", AvatarKind::Heart, "😀", QColor(0, 128, 255), {}},
    {"heart_outside_gbk", AvatarKind::Heart, "𠀀𪚥", QColor(255, 255, 255), {}},
    {"text_one_character", AvatarKind::Text, "王", QColor(255, 255, 255), QColor(255, 0, 0)},
    {"text_several", AvatarKind::Text, "中国加油", QColor(255, 255, 0), QColor(0, 0, 128)},
    {"text_empty", AvatarKind::Text, "", QColor(0, 0, 0), QColor(0, 200, 100)},
    {"text_emoji", AvatarKind::Text, "😀", QColor(12, 34, 56), QColor(250, 240, 230)},
    {"text_outside_gbk", AvatarKind::Text, "𠀀𪚥", QColor(0, 0, 255), QColor(255, 255, 255)},
    {"text_same_colours", AvatarKind::Text, "木", QColor(9, 9, 9), QColor(9, 9, 9)},
};

class RenderedAvatar : public RuntimeTest, public ::testing::WithParamInterface<AvatarCase> {
protected:
    RenderedAvatar() : RuntimeTest(programWindows(), {}, programAvatars()) {}

    // The editor after the user typed the text and picked the colours.
    void enter(const AvatarCase& c)
    {
        const render::EditorLayout& layout = render::layoutOf(c.kind);
        load(layout.window);
        const bool heart = c.kind == AvatarKind::Heart;
        auto& editBox =
            static_cast<QLineEdit&>(widget(layout.window, heart ? 中国心窗口::编辑框1 : 纯文字窗口::编辑框1));
        // Cleared first, so that the typed text does not join what the editor opened with; for an
        // empty text the box then stays empty.
        editBox.clear();
        typeText(editBox, qs(c.text));
        // In the text window the second picker is the text's colour and the first the
        // background's; in the heart window the first is the text's.
        const Identifier textColour = heart ? 中国心窗口::颜色选择器1 : 纯文字窗口::颜色选择器2;
        picker(layout.window, textColour).choose(c.colour);
        if (!heart)
            picker(layout.window, 纯文字窗口::颜色选择器1).choose(c.background);
    }

    // What the editor saves then.
    std::string savedByEditor(const AvatarCase& c)
    {
        enter(c);
        const render::EditorLayout& layout = render::layoutOf(c.kind);
        const bool heart = c.kind == AvatarKind::Heart;
        const QString path = folder.path(QStringLiteral("saved.bmp"));
        saveThrough(layout.window, heart ? 中国心窗口::按钮1 : 纯文字窗口::按钮1, path);
        return readFile(path);
    }

    ColourPicker& picker(Identifier window, Identifier control)
    {
        return static_cast<ColourPicker&>(widget(window, control));
    }

    ScratchDirectory folder;
};

TEST_P(RenderedAvatar, AtTheDescribedSizeIsTheEditorsSaveByteForByte)
{
    const std::string rendered = renderAlone(avatarOf(GetParam()), ImageFormat::Bmp);
    // Rendering ran another runtime, so the test's own is installed again before its editor is
    // used.
    installServices(&runtime);
    const std::string saved = savedByEditor(GetParam());
    // Two empty strings would be equal, so a save that wrote nothing is ruled out first.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(rendered, saved);
}

TEST_P(RenderedAvatar, At640IsTheEditorsCopy640PixelForPixel)
{
    Avatar avatar = avatarOf(GetParam());
    avatar.size = 640;
    const QImage rendered = decodePicture(renderAlone(avatar, ImageFormat::Png));
    installServices(&runtime);
    enter(GetParam());
    const render::EditorLayout& layout = render::layoutOf(GetParam().kind);
    chooseInPreviewMenu(widget(layout.window, layout.caption), PreviewAction::CopyLarge);
    const QImage copied = clipboardPng();
    ASSERT_EQ(rendered.size(), QSize(640, 640));
    // Both are brought to the same 24-bit format, so that colours are compared and not how each
    // picture stores its pixels.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB888), rendered.convertToFormat(QImage::Format_RGB888));
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderer, RenderedAvatar, ::testing::ValuesIn(kAvatars),
                         [](const auto& info) { return std::string(info.param.name); });

// Avatars at other sizes are drawn on workers from how the editor's label
// looks, without the widget; at the text avatar's own size that drawing is
// the label's own, pixel for pixel.
class DrawnOnAWorker : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(DrawnOnAWorker, AtTheDescribedSizeIsTheEditorsPicture)
{
    const Avatar avatar = avatarOf(GetParam());
    const std::string editors = renderAlone(avatar, ImageFormat::Bmp);
    render::ScaledAvatars scaled;
    const render::ScaledAvatar prepared = scaled.prepare(avatar);
    QImage drawn;
    // The preparation ran on this thread and the painting runs on the other; join ends it before
    // the picture is read.
    std::thread([&] { drawn = render::paint(prepared); }).join();
    const QImage expected = QImage::fromData(QByteArrayView(editors.data(), qsizetype(editors.size())), "BMP");
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB888), expected.convertToFormat(QImage::Format_RGB888));
}

std::vector<AvatarCase> textAvatars()
{
    std::vector<AvatarCase> text;
    std::ranges::copy_if(kAvatars, std::back_inserter(text), [](const AvatarCase& c) { return c.kind == AvatarKind::Text; });
    return text;
}

INSTANTIATE_TEST_SUITE_P(Renderer, DrawnOnAWorker, ::testing::ValuesIn(textAvatars()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qqam
