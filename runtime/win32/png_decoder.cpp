/*
 * Decodes a PNG through WIC into a 32-bit DIB section. decodedFrame only links stream, decoder,
 * frame and converter; the pixels are pulled through that chain when bitmapFromPng calls
 * CopyPixels, so the PNG bytes must stay valid until then.
 */
#include "runtime/win32/png_decoder.h"

#include "runtime/win32/com_apartment.h"
#include "runtime/win32/com_pointer.h"

#include <objidl.h>
#include <wincodec.h>

namespace qqam {
namespace {

ComPointer<IWICFormatConverter> decodedFrame(std::string_view pngFile)
{
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converted;
    // InitializeFromMemory reads the bytes in place and takes a non-const pointer, hence the cast.
    auto* bytes = reinterpret_cast<BYTE*>(const_cast<char*>(pngFile.data()));
    // Evaluation stops at the first failure, so no call uses an interface that an earlier one did
    // not deliver.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.putVoid())) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromMemory(bytes, DWORD(pngFile.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) ||
        FAILED(factory->CreateFormatConverter(converted.put())) ||
        FAILED(converted->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    return converted;
}

} // namespace

UniqueBitmap bitmapFromPng(std::string_view pngFile)
{
    joinComApartment();
    const ComPointer<IWICFormatConverter> source = decodedFrame(pngFile);
    UINT width = 0;
    UINT height = 0;
    if (!source || FAILED(source->GetSize(&width, &height)) || width == 0 || height == 0)
        return nullptr;
    BITMAPINFO format{};
    // The negative height makes the rows run top-down, the order in which CopyPixels writes them.
    format.bmiHeader = {.biSize = sizeof format.bmiHeader, .biWidth = LONG(width), .biHeight = -LONG(height),
                        .biPlanes = 1, .biBitCount = 32, .biCompression = BI_RGB};
    // This memory belongs to the bitmap and is released with it.
    void* pixels = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // At 4 bytes a pixel each row already ends on the DWORD boundary a DIB needs: 5 pixels make 20
    // bytes, without padding.
    const UINT stride = width * 4;
    if (!bitmap || FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels))))
        return nullptr;
    return bitmap;
}

} // namespace qqam
