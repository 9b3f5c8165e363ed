/*
 * Copies bytes into and out of global memory blocks, each locked just for the copy.
 */
#include "runtime/win32/global_memory.h"

#include <cstring>

namespace qqam {

HGLOBAL globalCopy(std::string_view bytes)
{
    // A movable block of size zero comes out discarded and cannot be locked.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!memory)
        return nullptr;
    void* data = GlobalLock(memory);
    if (!data) {
        GlobalFree(memory);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

std::optional<std::string> globalBytes(HGLOBAL memory)
{
    const auto* data = memory ? static_cast<const char*>(GlobalLock(memory)) : nullptr;
    if (!data)
        return std::nullopt;
    // GlobalSize may exceed the size asked for, so extra bytes can follow the data.
    std::string bytes(data, GlobalSize(memory));
    GlobalUnlock(memory);
    return bytes;
}

UINT registeredFormat(const wchar_t* name) { return RegisterClipboardFormatW(name); }

} // namespace qqam
