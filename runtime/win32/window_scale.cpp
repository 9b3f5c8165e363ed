/*
 * Places a window and its controls, with their fonts, from one description at a given DPI. The
 * current DPI starts as that of the monitor at the described rectangle and changes only with
 * WM_DPICHANGED, which moves the window and lays its controls out again. A snapshot at another DPI
 * borrows the same layout step without drawing, then lays everything out at the current DPI again,
 * which it leaves unchanged.
 */
#include "runtime/win32/window_scale.h"

#include "model/export_target.h"
#include "runtime/core/dpi_scale.h"
#include "runtime/core/font_faces.h"
#include "runtime/core/window_geometry.h"
#include "runtime/win32/dpi.h"

namespace qqam {
namespace {

// Windows 10 1703 and later ask it before WM_DPICHANGED; older headers lack it.
constexpr UINT kGetDpiScaledSize = 0x02E4;

// RECT holds edges rather than a size: left 10 and width 50 give right 60.
RECT toRect(const Rect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

// Kinds of control without a font of their own give nothing, which fontAt passes to the font store
// just as windowFont does.
std::optional<LogFont> describedFont(const ControlDescription& element)
{
    if (const auto* caption = std::get_if<CaptionFields>(&element.own))
        return caption->font;
    if (const auto* edit = std::get_if<EditBoxFields>(&element.own))
        return edit->font;
    if (const auto* group = std::get_if<GroupBoxFields>(&element.own))
        return group->font;
    return std::nullopt;
}

void setFont(HWND window, HFONT font, bool redraw)
{
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

} // namespace

// The description and the font store are kept by reference, so both must outlive this object.
WindowScale::WindowScale(const WindowDescription& description, FontStore& fonts, Avatars avatars)
    : description_(description), fonts_(fonts), avatars_(avatars), dpi_(dpiOfMonitorAt(toRect(description.ownElement().rect)))
{
}

RECT WindowScale::outerRectAt(UINT dpi) const
{
    const Rect& described = description_.ownElement().rect;
    const ClientSize client = describedClientSize(described);
    const auto scaled = [dpi](std::int32_t pixels) { return scaleToDpi(pixels, std::int32_t(dpi)); };
    // The client area is placed at the origin, so the frame's left and top edges come out negative
    // and the size is the difference of the edges: a 300 pixel client between 8 pixel borders has
    // edges -8 and 308, thus a width of 316. The described left and top are used unscaled.
    const RECT outer = outerAroundClient({0, 0, scaled(client.width), scaled(client.height)}, kWindowStyle,
                                         kWindowExtendedStyle, dpi);
    return {described.left, described.top, described.left + (outer.right - outer.left),
            described.top + (outer.bottom - outer.top)};
}

RECT WindowScale::placeOf(const ControlDescription& element) const
{
    return toRect(scaleToDpi(element.rect, std::int32_t(dpi_)));
}

HFONT WindowScale::fontAt(const ControlDescription& element, UINT dpi) const
{
    std::optional<LogFont> font = describedFont(element);
    // Only a font the control names itself can be switched to grey smoothing, and only where the
    // control draws the avatar's text.
    if (font && drawsAvatarText(avatars_, description_.id, element))
        font = smoothedInGrey(*font);
    return fonts_.font(font, dpi);
}

void WindowScale::scale(LiveControl& control, const ControlDescription& element) const
{
    control.setDpi(dpi_);
    setFont(control.handle(), fontAt(element, dpi_), false);
}

void WindowScale::layOut(const WindowControls& controls, UINT dpi, bool drawn) const
{
    // For a snapshot, nothing is repainted and the old pixels are not carried along to the new
    // place.
    const UINT quiet = drawn ? 0 : SWP_NOREDRAW | SWP_NOCOPYBITS;
    // The first element is skipped; subspan(1) requires that there is at least one.
    for (const ControlDescription& element : description_.elements.subspan(1)) {
        LiveControl* live = controls.find(element.id);
        HWND handle = live ? live->handle() : nullptr;
        if (!handle)
            continue;
        const Rect place = scaleToDpi(element.rect, std::int32_t(dpi));
        SetWindowPos(handle, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | quiet);
        // The DPI goes in before the font, whose message may redraw the control, so that painting
        // already follows the new scale.
        live->setDpi(dpi);
        setFont(handle, fontAt(element, dpi), drawn);
    }
}

void WindowScale::moveToNewDpi(HWND window, const WindowControls& controls, UINT dpi, const RECT& suggested)
{
    // Set before anything else, since windowFont() and the layout below read it.
    dpi_ = dpi;
    // Windows suggests this rectangle; where it asked for the scaled size beforehand, the answer
    // given in handle() determines its size.
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    setFont(window, windowFont(), false);
    layOut(controls, dpi_, true);
}

std::optional<LRESULT> WindowScale::handle(HWND window, const WindowControls& controls, UINT message, WPARAM wParam,
                                           LPARAM lParam)
{
    switch (message) {
    // wParam is the DPI asked about and lParam points to the SIZE to fill in; returning TRUE makes
    // Windows use it.
    case kGetDpiScaledSize: {
        // The described client area at the new DPI, rather than the whole
        // window scaled, whose frame does not scale by the same ratio.
        const RECT outer = outerRectAt(UINT(wParam));
        *reinterpret_cast<SIZE*>(lParam) = {outer.right - outer.left, outer.bottom - outer.top};
        return TRUE;
    }
    case WM_DPICHANGED:
        // The high word is the vertical DPI, which on Windows equals the horizontal one in the low
        // word.
        moveToNewDpi(window, controls, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        // Nothing means the message was not handled, which differs from an answer of 0.
        return std::nullopt;
    }
}

std::optional<ByteString> WindowScale::snapshotAt(HWND window, const WindowControls& controls, LiveControl& control,
                                                 UINT dpi) const
{
    // At the window's own DPI the controls are already in place, so no layout is needed.
    if (dpi == dpi_)
        return control.snapshot();
    layOut(controls, dpi, false);
    auto picture = control.snapshot();
    // The picture is taken before this, while the controls still have the other size; dpi_ was not
    // touched, so it still names the layout to return to.
    layOut(controls, dpi_, false);
    // Back at the window's own DPI, every control is drawn again as it was.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return picture;
}

} // namespace qqam
