/*
 * Initialises COM, or COM and then OLE, at a thread's first call, and undoes it through
 * thread_local objects when the thread ends.
 */
#include "runtime/win32/com_apartment.h"

#include <windows.h>

#include <objbase.h>
#include <ole2.h>

namespace qqam {
namespace {

class ComApartment {
public:
    // Being initialised already counts as success and needs its own CoUninitialize; a failure,
    // such as a thread already in another kind of apartment, must not be matched by one.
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

class OleApartment {
public:
    OleApartment() : joined_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleApartment()
    {
        if (joined_)
            OleUninitialize();
    }
    OleApartment(const OleApartment&) = delete;
    OleApartment& operator=(const OleApartment&) = delete;

private:
    bool joined_;
};

} // namespace

void joinComApartment()
{
    thread_local const ComApartment apartment;
}

void joinOleApartment()
{
    // Joined after COM's, so left before it.
    joinComApartment();
    thread_local const OleApartment apartment;
}

} // namespace qqam
