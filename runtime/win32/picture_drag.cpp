/*
 * Offers a picture to other programs as an OLE data object and runs the drag that carries it.
 * PictureData builds the bytes of its formats once, on construction; lookups and enumeration then
 * read the same table, where an empty entry means the format is not offered. dragPicture joins the
 * OLE apartment first, because DoDragDrop needs it, and then hands the data and a drop source to
 * the system's modal loop, which asks the source whether to go on, drop or cancel.
 */
#include "runtime/win32/picture_drag.h"

#include "runtime/win32/com_apartment.h"
#include "runtime/win32/global_memory.h"
#include "runtime/win32/snapshot.h"

#include <oleidl.h>
#include <shlobj.h>

#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace qqam {
namespace {

// Reference counting for an object that answers to one interface besides IUnknown.
template <typename Interface>
class ComObject : public Interface {
public:
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (!IsEqualIID(id, IID_IUnknown) && !IsEqualIID(id, __uuidof(Interface))) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        // The caller gets a reference of its own and has to release it.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // Starts at one, so a new object already belongs to its creator and needs no AddRef before its
    // first Release.
    std::atomic<ULONG> references_ = 1;
};

// Nothing without a file; else DROPFILES followed by the one wide path and the empty one that ends the list.
std::string dropFilesOf(const FilePath& file)
{
    if (file.empty())
        return {};
    DROPFILES header{};
    // The offset from the start of the block to the path list, which follows the header directly.
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    const std::wstring& name = file.native();
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    // The extra character is the path's own terminating zero. A path of 10 characters takes 22
    // bytes here, and the ending empty path 2 more.
    block.append(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * sizeof(wchar_t));
    block.append(sizeof(wchar_t), '\0');
    return block;
}

class PictureData final : public ComObject<IDataObject> {
public:
    // A BMP that viewBmp rejects leaves the CF_DIB entry empty, so that format is simply not
    // offered while the others still are.
    PictureData(const PictureFiles& picture, const FilePath& file)
        : formats_{{{CF_HDROP, dropFilesOf(file)},
                    {CF_DIB, std::string(viewBmp(picture.bmp) ? viewBmp(picture.bmp)->dib : std::string_view())},
                    {CLIPFORMAT(registeredFormat(L"PNG")), picture.png}}}
    {
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override
    {
        const Format* format = find(wanted);
        if (!format || !medium)
            return DV_E_FORMATETC;
        // With pUnkForRelease null the receiver frees the memory itself, so each call has to
        // allocate a block of its own.
        HGLOBAL memory = globalCopy(format->bytes);
        if (!memory)
            return E_OUTOFMEMORY;
        *medium = STGMEDIUM{.tymed = TYMED_HGLOBAL, .hGlobal = memory, .pUnkForRelease = nullptr};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override { return find(wanted) ? S_OK : DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override
    {
        if (canonical)
            canonical->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        // Only formats with bytes are listed, which keeps the enumeration in step with what find
        // accepts.
        std::vector<FORMATETC> offered;
        for (const Format& format : formats_)
            if (!format.bytes.empty())
                offered.push_back(etcOf(format.format));
        return SHCreateStdEnumFmtEtc(UINT(offered.size()), offered.data(), formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Format {
        CLIPFORMAT format;
        std::string bytes;
    };

    static FORMATETC etcOf(CLIPFORMAT format)
    {
        return {.cfFormat = format, .ptd = nullptr, .dwAspect = DVASPECT_CONTENT, .lindex = -1, .tymed = TYMED_HGLOBAL};
    }

    const Format* find(const FORMATETC* wanted) const
    {
        // tymed is a bit mask: a target that takes several media matches as long as global memory
        // is among them.
        if (!wanted || !(wanted->tymed & TYMED_HGLOBAL) || wanted->dwAspect != DVASPECT_CONTENT)
            return nullptr;
        for (const Format& format : formats_)
            if (format.format == wanted->cfFormat && !format.bytes.empty())
                return &format;
        return nullptr;
    }

    std::array<Format, 3> formats_;
};

class PictureDropSource final : public ComObject<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        // Either button keeps the drag going, so the drop comes once both are up.
        return keys & (MK_LBUTTON | MK_RBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

ComPointer<IDataObject> pictureDataObject(const PictureFiles& picture, const FilePath& file)
{
    return ComPointer<IDataObject>(new PictureData(picture, file));
}

DragOutcome dragPicture(const PictureFiles& picture, const FilePath& file)
{
    joinOleApartment();
    const auto data = pictureDataObject(picture, file);
    const ComPointer<IDropSource> source(new PictureDropSource);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data.get(), source.get(), DROPEFFECT_COPY, &effect);
    // A target can end the drag with a drop and still take nothing, which leaves the effect at
    // none. Both DRAGDROP_S codes are success codes, so that case and Escape count as Cancelled,
    // and only an error HRESULT counts as Failed.
    if (result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE)
        return DragOutcome::Dropped;
    return SUCCEEDED(result) ? DragOutcome::Cancelled : DragOutcome::Failed;
}

} // namespace qqam
