#include "runtime/win32/png_encoder.h"

#include "runtime/win32/com_apartment.h"
#include "runtime/win32/com_pointer.h"
#include "runtime/win32/snapshot.h"

#include <objidl.h>
#include <wincodec.h>

#include <cstring>

namespace qqam {
namespace {

// The BMP's rows run bottom-up; WIC takes them top-down, one at a time.
bool writeRows(IWICBitmapFrameEncode& frame, const BmpView& bmp)
{
    auto* pixels = reinterpret_cast<BYTE*>(const_cast<char*>(bmp.pixels.data()));
    for (int row = bmp.height - 1; row >= 0; --row) {
        BYTE* line = pixels + std::size_t(row) * bmp.stride;
        if (FAILED(frame.WritePixels(1, UINT(bmp.stride), UINT(bmp.stride), line)))
            return false;
    }
    return true;
}

// Up for every row: the avatar's rows mostly repeat the row above, and the
// encoder's default, trying every filter on every row, took half again as
// long on the 640-pixel heart (under Wine 8: 72-79 ms against 46-55 ms).
// An encoder that knows no such option keeps its default.
void chooseUpFilter(IPropertyBag2& options)
{
    PROPBAG2 name{};
    name.pstrName = const_cast<LPOLESTR>(L"FilterOption");
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UI1;
    value.bVal = WICPngFilterUp;
    options.Write(1, &name, &value);
}

bool encodeInto(IStream& stream, const BmpView& bmp)
{
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    ComPointer<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.putVoid())) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(&stream, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), options.put())))
        return false;
    chooseUpFilter(*options);
    return SUCCEEDED(frame->Initialize(options.get())) &&
           SUCCEEDED(frame->SetSize(UINT(bmp.width), UINT(bmp.height))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           writeRows(*frame, bmp) && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

std::optional<std::string> bytesOf(IStream& stream)
{
    HGLOBAL memory = nullptr;
    if (FAILED(GetHGlobalFromStream(&stream, &memory)))
        return std::nullopt;
    STATSTG stat{};
    if (FAILED(stream.Stat(&stat, STATFLAG_NONAME)))
        return std::nullopt;
    const auto* data = static_cast<const char*>(GlobalLock(memory));
    if (!data)
        return std::nullopt;
    std::string file(data, std::size_t(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return file;
}

} // namespace

std::optional<std::string> pngFromBmp(std::string_view bmpFile)
{
    const auto bmp = viewBmp(bmpFile);
    if (!bmp)
        return std::nullopt;
    joinComApartment();
    ComPointer<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) || !encodeInto(*stream, *bmp))
        return std::nullopt;
    return bytesOf(*stream);
}

} // namespace qqam
