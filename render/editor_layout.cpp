/*
 * Ties each kind of avatar to the editor window that makes it, and reads the editor's opening
 * text, colours and size out of that window's description. The two constant tables are the source
 * for both: the lookups here go through layoutOf, and EditorSnapshots uses the same entries to
 * write properties and find the picture.
 */
#include "render/editor_layout.h"

#include "forms/heart_window.h"
#include "model/lookup.h"
#include "forms/text_window.h"
#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"

namespace qqam::render {
namespace {

// The picture and the text are separate controls here, and there is no background to write.
constexpr EditorLayout kHeart{.window = 中国心窗口::window, .windowElement = 中国心窗口::own,
                              .source = 中国心窗口::图片框1, .sourceKind = ControlKind::PictureBox,
                              .caption = 中国心窗口::透明标签1,
                              .captionProperty = 8, .colourProperty = 11, .backgroundProperty = std::nullopt};
// One label is both the picture's source and the text's carrier.
constexpr EditorLayout kText{.window = 纯文字窗口::window, .windowElement = 纯文字窗口::own,
                             .source = 纯文字窗口::标签1, .sourceKind = ControlKind::Label,
                             .caption = 纯文字窗口::标签1,
                             .captionProperty = 8, .colourProperty = 16, .backgroundProperty = 17};

const CaptionFields& captionFields(AvatarKind kind)
{
    // The layout's caption must name a control of this window that has caption fields: the pointer
    // is used unchecked, and std::get throws for another sort of control.
    const ControlDescription* label = findElement(descriptionOf(kind), layoutOf(kind).caption);
    return std::get<CaptionFields>(label->own);
}

} // namespace

const EditorLayout& layoutOf(AvatarKind kind) { return kind == AvatarKind::Heart ? kHeart : kText; }

const WindowDescription& descriptionOf(AvatarKind kind)
{
    return kind == AvatarKind::Heart ? 中国心窗口::description : 纯文字窗口::description;
}

// The width stands for the whole size, so the source control has to be square.
int describedSize(AvatarKind kind)
{
    return findElement(descriptionOf(kind), layoutOf(kind).source)->rect.width;
}

Avatar describedAvatar(AvatarKind kind)
{
    const CaptionFields& fields = captionFields(kind);
    return {.kind = kind, .text = fromGb18030(fields.caption), .colour = toQColor(fields.text).value_or(Qt::black),
            .background = toQColor(fields.background).value_or(Qt::white), .size = describedSize(kind)};
}

} // namespace qqam::render
