/*
 * Takes the heart window's preview as a BMP snapshot, encodes it as PNG and follows both through
 * the clipboard and through drag and drop. The fixture prepares the two encodings before each of
 * its tests, and small helpers read back what a receiver would get: bytes of a clipboard format,
 * bytes or file names of a data object, and the formats on offer. The PNG is checked by letting
 * the system decode it and comparing it with the BMP pixel by pixel. The drag test acts as a real
 * drop target under the mouse pointer.
 */
#include "support/runtime_fixture.h"

#include "forms/heart_window.h"
#include "runtime/win32/com_apartment.h"
#include "runtime/win32/global_memory.h"
#include "runtime/win32/known_folders.h"
#include "runtime/win32/picture_drag.h"
#include "runtime/win32/picture_transfer.h"
#include "runtime/win32/png_encoder.h"
#include "runtime/win32/snapshot.h"
#include "support/bitmap.h"

#include <shellapi.h>
#include <shlobj.h>
#include <wincodec.h>

#include <filesystem>
#include <vector>

namespace qqam::testing {
namespace {

using PictureTransfer = Win32RuntimeTest;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG decoded by the system's decoder, its pixels top-down in blue, green, red.
struct DecodedPng {
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> pixels;
};

// Gives nothing as soon as one step fails, so the caller can report a PNG that the system cannot
// read.
std::optional<DecodedPng> decodePng(std::string_view png)
{
    joinComApartment();
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IStream> stream;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    HGLOBAL memory = globalCopy(png);
    // The chain runs left to right and stops at the first failure, so a call can rely on the
    // pointers filled by those before it. TRUE makes the stream own the memory block and free it
    // on its last release, which is why no GlobalFree follows.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.put())) ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.putVoid())) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())) ||
        FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(converter.put())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    DecodedPng decoded;
    converter->GetSize(&decoded.width, &decoded.height);
    // Rows are packed at three bytes a pixel without padding: a row of 5 pixels takes 15 bytes,
    // where a BMP would use 16.
    decoded.pixels.resize(std::size_t(decoded.width) * decoded.height * 3);
    if (FAILED(converter->CopyPixels(nullptr, decoded.width * 3, UINT(decoded.pixels.size()), decoded.pixels.data())))
        return std::nullopt;
    return decoded;
}

// Every pixel of the PNG equals the BMP's.
void expectSamePicture(std::string_view png, const std::string& bmp)
{
    const auto decoded = decodePng(png);
    const auto original = Bitmap::parse(bmp);
    ASSERT_TRUE(decoded) << "the system decodes the PNG";
    ASSERT_TRUE(original);
    ASSERT_EQ(int(decoded->width), original->width());
    ASSERT_EQ(int(decoded->height), original->height());
    // Differences are counted and checked once, so a wrong picture gives one failure and not one
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < original->height(); ++y)
        for (int x = 0; x < original->width(); ++x) {
            // With a width of 200, pixel (2, 1) starts at byte (1 * 200 + 2) * 3 = 606.
            const BYTE* pixel = &decoded->pixels[(std::size_t(y) * decoded->width + std::size_t(x)) * 3];
            // The decoder delivers blue first, so the three bytes are taken in reverse for the Rgb
            // value.
            differing += original->pixel(x, y) == Rgb{pixel[2], pixel[1], pixel[0]} ? 0 : 1;
        }
    EXPECT_EQ(differing, 0);
}

// Global blocks may be rounded up in size: what they hold starts with the bytes put in.
bool startsWith(std::string_view held, std::string_view put)
{
    // An empty text is a prefix of everything, so it counts as a mismatch here; otherwise a
    // missing picture would pass.
    return !put.empty() && held.substr(0, put.size()) == put;
}

class PicturesOfTheHeart : public PictureTransfer {
protected:
    // The window must be loaded before its snapshot can be taken. If the encoding fails, the fatal
    // assertion keeps GoogleTest from running the test body with an empty PNG.
    void SetUp() override
    {
        load(中国心窗口::window);
        picture.bmp = snapshotOf(中国心窗口::window, 中国心窗口::图片框1);
        picture.png = pngFromBmp(picture.bmp).value_or("");
        ASSERT_FALSE(picture.png.empty());
    }

    // The top-level window that holds the preview; the clipboard tests pass it as the owner.
    HWND owner() { return GetAncestor(handleOf(中国心窗口::window, 中国心窗口::图片框1), GA_ROOT); }

    PictureFiles picture;
};

TEST_F(PicturesOfTheHeart, PngHoldsExactlyTheSnapshotsPixels)
{
    EXPECT_EQ(std::string_view(picture.png).substr(0, 8), kPngSignature);
    expectSamePicture(picture.png, picture.bmp);
}

TEST(PngEncoder, RefusesWhatIsNoSnapshotBmp)
{
    EXPECT_FALSE(pngFromBmp(""));
    // Begins with the BMP signature and is long enough for the headers, so a check of those two
    // things alone would let it through.
    EXPECT_FALSE(pngFromBmp("BM not a bitmap at all, though long enough for the two headers of one...."));
}

std::optional<std::string> clipboardBytes(UINT format)
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    // The handle belongs to the clipboard, so its bytes are copied out before the clipboard is
    // closed and the handle is not freed here.
    auto bytes = globalBytes(GetClipboardData(format));
    CloseClipboard();
    return bytes;
}

TEST_F(PicturesOfTheHeart, ClipboardHoldsTheDibAndThePng)
{
    // The result counts as true when the copy fails, so false means success.
    ASSERT_FALSE(copyToClipboard(owner(), picture));
    const auto dib = clipboardBytes(CF_DIB);
    ASSERT_TRUE(dib);
    // CF_DIB is a BMP without its file header, so the expected bytes come straight from the
    // snapshot.
    const std::string_view expected = viewBmp(picture.bmp)->dib;
    EXPECT_TRUE(startsWith(*dib, expected));
    EXPECT_TRUE(startsWith(clipboardBytes(registeredFormat(L"PNG")).value_or(""), picture.png));
}

TEST_F(PicturesOfTheHeart, ClipboardIsLeftAloneForAPictureThatIsNoBmp)
{
    ASSERT_FALSE(copyToClipboard(owner(), picture));
    // Each of the two calls lacks one usable encoding: first the BMP, then the PNG. Both must be
    // refused before the clipboard is emptied, or the copy made above would be lost.
    EXPECT_TRUE(copyToClipboard(owner(), PictureFiles{.bmp = "BM", .png = picture.png}));
    EXPECT_TRUE(copyToClipboard(owner(), PictureFiles{.bmp = picture.bmp, .png = {}}));
    EXPECT_TRUE(clipboardBytes(CF_DIB)) << "the earlier copy stays";
}

std::optional<std::string> dataOf(IDataObject& data, UINT format)
{
    FORMATETC wanted{CLIPFORMAT(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&wanted, &medium)))
        return std::nullopt;
    auto bytes = globalBytes(medium.hGlobal);
    // Frees the medium in the way it asks for itself; the bytes have to be read before this.
    ReleaseStgMedium(&medium);
    return bytes;
}

std::vector<std::wstring> droppedFiles(IDataObject& data)
{
    FORMATETC wanted{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&wanted, &medium)))
        return {};
    auto drop = static_cast<HDROP>(medium.hGlobal);
    // The index 0xFFFFFFFF asks for the number of files, which becomes the size of the vector.
    std::vector<std::wstring> files(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    for (UINT i = 0; i < files.size(); ++i) {
        // The length comes back without the terminating null, but the buffer size below must
        // include it. For a name of 3 characters the string gets size 3 and the call is told 4;
        // the fourth falls on the string's own terminator.
        files[i].resize(DragQueryFileW(drop, i, nullptr, 0));
        DragQueryFileW(drop, i, files[i].data(), UINT(files[i].size() + 1));
    }
    ReleaseStgMedium(&medium);
    return files;
}

std::vector<CLIPFORMAT> offeredFormats(IDataObject& data)
{
    ComPointer<IEnumFORMATETC> formats;
    std::vector<CLIPFORMAT> offered;
    if (FAILED(data.EnumFormatEtc(DATADIR_GET, formats.put())))
        return offered;
    FORMATETC format{};
    // Fetches one format at a time, and for a single one the count pointer may be null. At the end
    // of the list the result is no longer S_OK.
    while (formats->Next(1, &format, nullptr) == S_OK)
        offered.push_back(format.cfFormat);
    return offered;
}

TEST_F(PicturesOfTheHeart, DragOffersTheFileTheDibAndThePng)
{
    const FilePath file = L"C:\\users\\头像\\我的中国心.png";
    const auto data = pictureDataObject(picture, file);
    EXPECT_EQ(droppedFiles(*data), std::vector<std::wstring>{file.native()});
    EXPECT_TRUE(startsWith(dataOf(*data, CF_DIB).value_or(""), viewBmp(picture.bmp)->dib));
    EXPECT_TRUE(startsWith(dataOf(*data, registeredFormat(L"PNG")).value_or(""), picture.png));
    // Compared as a list, so the order of the formats is fixed too, with the file first.
    EXPECT_EQ(offeredFormats(*data),
              (std::vector<CLIPFORMAT>{CF_HDROP, CF_DIB, CLIPFORMAT(registeredFormat(L"PNG"))}));
    // A format that is not on offer must be refused and not answered with other data.
    EXPECT_FALSE(dataOf(*data, CF_TEXT));
}

// A window of the test's own that takes drops and keeps what it was given.
class DropRecorder final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        *object = IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The counts are constant because the recorder is a local variable of the test: no release may
    // delete it, and it must outlive its registration as a drop target.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        // Everything needed is copied during the call, since the recorder takes no reference to
        // keep the data object alive afterwards.
        files = droppedFiles(*data);
        png = dataOf(*data, registeredFormat(L"PNG")).value_or("");
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

    std::vector<std::wstring> files;
    std::string png;
};

TEST_F(PicturesOfTheHeart, DragDropsTheFileAndThePictureOnATargetUnderTheMouse)
{
    // RegisterDragDrop fails on a thread where OLE is not initialised, so this comes first.
    joinOleApartment();
    // The window covers 100 to 300 both ways, which puts the pointer position (200, 200) in its
    // middle. Topmost keeps ordinary windows from covering it, and SS_NOTIFY makes a static
    // control count as hit by the mouse instead of letting it through.
    HWND target = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"drop here", WS_POPUP | WS_VISIBLE | SS_NOTIFY, 100, 100, 200, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(target);
    DropRecorder recorder;
    ASSERT_EQ(RegisterDragDrop(target, &recorder), S_OK);
    POINT pointer{};
    GetCursorPos(&pointer);
    SetCursorPos(200, 200);
    pump();
    // No button is held, so the drag drops at once where the mouse is.
    const FilePath file = L"Z:\\tmp\\我的中国心.png";
    // The call returns when the drag is over, so the recorder is already filled for the checks
    // below.
    EXPECT_EQ(dragPicture(picture, file), DragOutcome::Dropped);
    EXPECT_EQ(recorder.files, std::vector<std::wstring>{file.native()});
    EXPECT_TRUE(startsWith(recorder.png, picture.png));
    // Ends the registration while both the window and the recorder still exist.
    RevokeDragDrop(target);
    DestroyWindow(target);
    // Later tests find the pointer where it was.
    SetCursorPos(pointer.x, pointer.y);
}

TEST(KnownFolders, PicturesIsAnExistingFolderOfTheUser)
{
    const std::filesystem::path pictures = picturesFolder();
    EXPECT_TRUE(pictures.is_absolute()) << pictures;
    EXPECT_TRUE(std::filesystem::is_directory(pictures)) << pictures;
}

} // namespace
} // namespace qqam::testing
