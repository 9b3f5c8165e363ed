#include "runtime/win32/com_apartment.h"

#include <windows.h>

#include <objbase.h>

namespace qqam {
namespace {

class ComApartment {
public:
    ComApartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment()
    {
        if (joined_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool joined_;
};

} // namespace

void joinComApartment()
{
    thread_local const ComApartment apartment;
}

} // namespace qqam
