#include "resources/heart/drawn_grounds.h"
#include "runtime/win32/com_apartment.h"
#include "runtime/win32/com_pointer.h"
#include "runtime/win32/gdi.h"
#include "runtime/win32/global_memory.h"
#include "runtime/win32/kinds/builders.h"
#include "runtime/win32/kinds/painted_window.h"
#include "runtime/win32/png_decoder.h"

#include <map>
#include <objidl.h>
#include <ocidl.h>
#include <olectl.h>

namespace qqam {
namespace {

constexpr wchar_t kPictureClass[] = L"QqamPicture";

ComPointer<IPicture> decodePicture(Bytes file)
{
    joinComApartment();
    HGLOBAL memory = globalCopy(file);
    if (!memory)
        return nullptr;
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    const ComPointer<IStream> ownedStream(stream);
    IPicture* picture = nullptr;
    if (FAILED(OleLoadPicture(stream, LONG(file.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture))))
        return nullptr;
    return ComPointer<IPicture>(picture);
}

// The picture scaled once to fill the box, smoothly, rather than at every paint.
UniqueBitmap scaledPicture(IPicture* picture, SIZE box)
{
    if (!picture || box.cx <= 0 || box.cy <= 0)
        return nullptr;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    ScreenDc screen;
    UniqueBitmap scaled(CreateCompatibleBitmap(screen.get(), box.cx, box.cy));
    const MemoryDc dc(CreateCompatibleDC(screen.get()));
    const Selection selected(dc.get(), scaled.get());
    SetStretchBltMode(dc.get(), HALFTONE);
    SetBrushOrgEx(dc.get(), 0, 0, nullptr);
    // Picture units run upwards: the source starts at its bottom edge.
    picture->Render(dc.get(), 0, 0, box.cx, box.cy, 0, height, width, -height, nullptr);
    return scaled;
}

// The picture scaled to each size the box takes, kept for a few sizes: a
// snapshot at another size lays the box out at that size and back again.
class ScaledPictures {
public:
    explicit ScaledPictures(Bytes file) : file_(file), picture_(file.empty() ? nullptr : decodePicture(file)) {}

    HBITMAP at(SIZE box)
    {
        const auto key = std::pair(box.cx, box.cy);
        if (const auto kept = scaled_.find(key); kept != scaled_.end())
            return kept->second.get();
        if (scaled_.size() >= kSizesKept)
            scaled_.clear();
        return scaled_.try_emplace(key, pictureAt(box)).first->second.get();
    }

private:
    // A picture the program carries drawn at this size is as crisp as the
    // renderer's; any other is the picture enlarged.
    UniqueBitmap pictureAt(SIZE box) const
    {
        if (const std::optional<std::string_view> drawn = drawnGround(file_, box.cx, box.cy))
            if (UniqueBitmap ground = bitmapFromPng(*drawn))
                return ground;
        return scaledPicture(picture_.get(), box);
    }

    // The described size at two DPIs and the three sizes of 另存为… at most.
    static constexpr std::size_t kSizesKept = 5;
    Bytes file_;
    ComPointer<IPicture> picture_;
    std::map<std::pair<LONG, LONG>, UniqueBitmap> scaled_;
};

// Shows its picture scaled to fill the whole box, with no frame.
class PictureBox final : public LiveControl, public PaintedWindow {
public:
    PictureBox(const PictureBoxFields& fields, const ControlSite& site)
        : background_(isDescribed(fields.background) ? CreateSolidBrush(fields.background) : nullptr),
          pictures_(fields.picture),
          picture_(pictures_.at({site.place.right - site.place.left, site.place.bottom - site.place.top}))
    {
        window_ = createOwnWindow(kPictureClass, {.style = site.style}, L"", site.place, site.parent, site.id, *this);
    }

    HWND handle() const override { return window_; }

private:
    std::optional<LRESULT> handleOwn(HWND, UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            picture_ = pictures_.at({LOWORD(lParam), HIWORD(lParam)});
        return std::nullopt;
    }

    void paint(HWND window, HDC dc) const override
    {
        RECT box{};
        GetClientRect(window, &box);
        FillRect(dc, &box, background_ ? background_.get() : GetSysColorBrush(COLOR_BTNFACE));
        if (!picture_)
            return;
        const MemoryDc source(CreateCompatibleDC(dc));
        const Selection selected(source.get(), picture_);
        BitBlt(dc, 0, 0, box.right, box.bottom, source.get(), 0, 0, SRCCOPY);
    }

    UniqueBrush background_;
    ScaledPictures pictures_;
    HBITMAP picture_;
};

} // namespace

ControlPointer buildPictureBox(const ControlDescription& description, const ControlSite& site, RaiseEvent)
{
    return std::make_unique<PictureBox>(ownFields<PictureBoxFields>(description), site);
}

} // namespace qqam
