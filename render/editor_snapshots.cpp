/*
 * Produces an avatar's BMP by driving the real editor window: it loads the window once per kind,
 * writes text and colours into its controls, then snapshots the control that shows the result. The
 * windows stay loaded between calls, so the writes must precede the snapshot, or it would show the
 * previous avatar.
 */
#include "render/editor_snapshots.h"

#include "runtime/qt/colours.h"
#include "runtime/qt/gb18030.h"
#include "runtime/qt/live_window.h"
#include "runtime/qt/qt_runtime.h"

namespace qqam::render {

void EditorSnapshots::open(AvatarKind kind)
{
    // The kind is the index, so a third kind would need a larger array.
    bool& opened = opened_[std::size_t(kind)];
    if (opened)
        return;
    const EditorLayout& layout = layoutOf(kind);
    LoadWindow({layout.window, layout.windowElement, ControlKind::WindowElement});
    // Rendering needs no window on screen, whatever platform Qt runs on.
    if (LiveWindow* window = runtime_.liveWindow(layout.window))
        window->hide();
    opened = true;
}

std::optional<std::string> EditorSnapshots::take(const Avatar& avatar)
{
    open(avatar.kind);
    const EditorLayout& layout = layoutOf(avatar.kind);
    WriteProperty(layout.window, layout.caption, layout.captionProperty, Value{toGb18030(avatar.text)});
    WriteProperty(layout.window, layout.caption, layout.colourProperty, Value{Integer(toColour(avatar.colour))});
    if (layout.backgroundProperty)
        WriteProperty(layout.window, layout.caption, *layout.backgroundProperty,
                      Value{Integer(toColour(avatar.background))});
    const Integer handle = GetWindowHandle({layout.window, layout.source, layout.sourceKind});
    std::optional<ByteString> picture = TakeSnapshot(handle);
    if (!picture)
        return std::nullopt;
    // The bytes are copied out first, because the runtime's value is given back on the next line.
    std::string bytes = *picture;
    ReleaseValue(std::move(*picture));
    return bytes;
}

} // namespace qqam::render
