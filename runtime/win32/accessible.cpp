/*
 * Puts an accessible object of the program's own in front of the system's for chosen controls.
 * answerScreenReaders swaps a control's window procedure and records the old one with a source of
 * facts; when WM_GETOBJECT asks for the client area, the new procedure wraps the system's object
 * in an AnsweringObject. That object asks the source again at each question it may answer itself
 * and passes the rest on. The reporting functions raise the events that make listeners ask. The
 * map of windows is shared by all this and has no lock, so it must be used from one thread.
 */
#include "runtime/win32/accessible.h"

#include "runtime/win32/com_apartment.h"

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

namespace qqam {
namespace {

// What stands behind a control whose procedure was swapped: the procedure to pass messages on to,
// and where its facts come from.
struct Answering {
    WNDPROC previous;
    AccessibleFactsSource facts;
};

// Kept in the process, as the reflected notifications are: a window property
// would cost a round trip to Wine's server at every message.
std::unordered_map<HWND, Answering>& answering()
{
    static std::unordered_map<HWND, Answering> windows;
    return windows;
}

// Empty once the window is destroyed: a screen reader may hold its object longer than the window
// lives, and then gets the system's answers.
std::optional<AccessibleFacts> factsOf(HWND window)
{
    const auto found = answering().find(window);
    if (found == answering().end())
        return std::nullopt;
    return found->second.facts();
}

bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The part a child number names, where the control has parts of its own.
const AccessiblePart* partOf(const std::optional<AccessibleFacts>& facts, const VARIANT& child)
{
    // Number 0 is CHILDID_SELF, the control itself, so parts start at 1. With three parts, 3 gives
    // the last, at index 2, while 0 and 4 give null. The pointer reaches into the caller's facts
    // and is good only as long as they are.
    if (!facts || child.vt != VT_I4 || child.lVal < 1 || std::size_t(child.lVal) > facts->parts.size())
        return nullptr;
    return &facts->parts[std::size_t(child.lVal - 1)];
}

bool hasParts(const std::optional<AccessibleFacts>& facts) { return facts && !facts->parts.empty(); }

HRESULT giveText(const std::wstring& text, BSTR* out)
{
    // The string is allocated anew for each answer, since whoever asked frees it. An empty text
    // still gives a string of length zero, and so S_OK.
    if (!out)
        return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's object for the control's client area, with the control's own
// role, name, value and description in front of it; everything else is the
// system's.
class AnsweringObject final : public IAccessible {
public:
    // Takes over the caller's reference to the system's object, given back in the destructor; no
    // AddRef is made here.
    AnsweringObject(HWND window, IAccessible* system) : window_(window), system_(system) {}
    ~AnsweringObject() { system_->Release(); }
    AnsweringObject(const AnsweringObject&) = delete;
    AnsweringObject& operator=(const AnsweringObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The window belongs to the system's object, and so do the children
        // where they are windows; parts are counted one by one.
        if (id == IID_IOleWindow || (id == IID_IEnumVARIANT && !hasParts(factsOf(window_))))
            return system_->QueryInterface(id, out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local, because the member is gone after the delete.
        const auto left = ULONG(InterlockedDecrement(&references_));
        if (left == 0)
            delete this; // the end of a COM object's life is its last Release
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return system_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override
    {
        return system_->Invoke(member, id, locale, flags, parameters, result, exception, badArgument);
    }

    // IAccessible: what the control tells itself
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // The facts are declared in the condition so that they outlive the part pointing into
        // them. A part's name is given even when empty; only the control's own name falls back to
        // the system's.
        if (const auto facts = factsOf(window_); const AccessiblePart* part = partOf(facts, child))
            return giveText(part->name, name);
        return own(child, &AccessibleFacts::name, name, [&] { return system_->get_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return own(child, &AccessibleFacts::value, value, [&] { return system_->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return own(child, &AccessibleFacts::description, description,
                   [&] { return system_->get_accDescription(child, description); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const auto facts = factsOf(window_);
        const AccessiblePart* part = partOf(facts, child);
        // A zero role, whether from a part, from the control's facts or because the child is
        // neither, means that the system is asked.
        const long told = part ? part->role : (isSelf(child) && facts ? facts->role : 0);
        if (!told || !role)
            return system_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = told;
        return S_OK;
    }

    // IAccessible: the system's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        const auto facts = factsOf(window_);
        // The count has to match the numbers partOf accepts, since a client walks the children
        // from 1 up to it.
        if (!hasParts(facts) || !count)
            return system_->get_accChildCount(count);
        *count = long(facts->parts.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        // The temporary facts last until the end of this condition, which is enough as the part is
        // only tested, not used.
        if (!partOf(factsOf(window_), child))
            return system_->get_accChild(child, object);
        *object = nullptr;
        return S_FALSE; // a part has no object of its own
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const auto facts = factsOf(window_);
        const AccessiblePart* part = partOf(facts, child);
        if (!part || !state)
            return system_->get_accState(child, state);
        state->vt = VT_I4;
        // Each part is told as selectable and focusable; the focused one is also told as selected,
        // so the two never differ for a client.
        state->lVal = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE |
                      (part->focused ? STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED : 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return own(child, &AccessibleFacts::shortcut, shortcut,
                   [&] { return system_->get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        const auto facts = factsOf(window_);
        if (!hasParts(facts) || !child)
            return system_->get_accFocus(child);
        const auto focused = std::ranges::find_if(facts->parts, &AccessiblePart::focused);
        // No part has the focus, which Active Accessibility expresses as an empty variant with
        // S_FALSE.
        if (focused == facts->parts.end()) {
            child->vt = VT_EMPTY;
            return S_FALSE;
        }
        child->vt = VT_I4;
        // Back from index to child number: when the second part is focused, at index 1, the answer
        // is 2.
        child->lVal = long(focused - facts->parts.begin()) + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        const auto facts = factsOf(window_);
        const AccessiblePart* part = partOf(facts, child);
        if (!part || !left || !top || !width || !height)
            return system_->accLocation(left, top, width, height, child);
        *left = part->place.left;
        *top = part->place.top;
        *width = part->place.right - part->place.left;
        *height = part->place.bottom - part->place.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return system_->put_accValue(child, value);
    }

private:
    // The control's own text where it has one, else the system's answer.
    template <typename SystemAnswer>
    HRESULT own(const VARIANT& child, std::wstring AccessibleFacts::*field, BSTR* out, SystemAnswer system) const
    {
        const auto facts = isSelf(child) ? factsOf(window_) : std::nullopt;
        if (!facts || ((*facts).*field).empty())
            return system();
        return giveText((*facts).*field, out);
    }

    // Starts with the creator's reference, which answerClientObject releases when it has handed
    // the object over.
    LONG references_ = 1;
    HWND window_;
    IAccessible* system_;
};

// Wraps the system's client object and turns it into the result WM_GETOBJECT expects. An empty
// result means that the system's object could not be made, and the message then takes its usual
// way to the previous procedure.
std::optional<LRESULT> answerClientObject(HWND window, WPARAM wParam)
{
    joinComApartment();
    IAccessible* system = nullptr;
    const HRESULT made =
        CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system));
    if (FAILED(made))
        return std::nullopt;
    // The smart pointer lets go at once, as from here on the reference count alone decides when
    // the object is deleted.
    const auto object = std::make_unique<AnsweringObject>(window, system).release();
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    // LresultFromObject keeps a reference of its own when it succeeds, so this leaves the object
    // to the client; had it failed, this would be the last reference and the object would go now.
    object->Release();
    return result;
}

// Only the low 32 bits carry the object's number, and it is signed: OBJID_CLIENT is -4, which may
// arrive in a 64-bit lParam as 0x00000000FFFFFFFC. Compared without the casts, that would be a
// large positive number.
bool asksForClient(LPARAM lParam) { return LONG(DWORD(lParam)) == OBJID_CLIENT; }

LRESULT CALLBACK answeringProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETOBJECT && asksForClient(lParam))
        if (const auto answer = answerClientObject(window, wParam))
            return *answer;
    // Copied out of the map, because the entry may be erased before the call below needs it.
    const WNDPROC previous = answering().at(window).previous;
    // The last message a window gets. The entry must go now: Windows may give the same handle to a
    // later window, which would then be taken for one already listed.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        answering().erase(window);
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

long systemRole(AccessibleRole role)
{
    // In the order of AccessibleRole.
    constexpr std::array<long, 8> kRoles{0, ROLE_SYSTEM_WINDOW, ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_TEXT,
                                         ROLE_SYSTEM_COMBOBOX, ROLE_SYSTEM_GRAPHIC, ROLE_SYSTEM_STATICTEXT,
                                         ROLE_SYSTEM_GROUPING};
    // A role added to the enumeration needs its entry at the same position here: value 2 gives
    // ROLE_SYSTEM_PUSHBUTTON, and value 8 is past the end and gives 0.
    const auto index = std::size_t(role);
    return index < kRoles.size() ? kRoles[index] : 0;
}

void answerScreenReaders(HWND control, AccessibleFactsSource facts)
{
    // A second call for a control changes nothing, and the first source stays. Swapping again
    // would record answeringProcedure as its own predecessor, and every message passed on would
    // come back to it without end.
    if (!control || answering().contains(control))
        return;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answeringProcedure)));
    // Must follow the swap directly: answeringProcedure looks its window up with at(), which
    // throws when there is no entry.
    answering().emplace(control, Answering{previous, std::move(facts)});
}

// The part is numbered from 1, as in partOf, so that a listener can ask about it with the number
// it is sent.
void reportPartFocus(HWND control, long part) { NotifyWinEvent(EVENT_OBJECT_FOCUS, control, OBJID_CLIENT, part); }

void reportValueChange(HWND control)
{
    // The events carry no text; listeners come back to ask for it. The facts must therefore
    // already give the new value when this is called.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void reportShownChange(HWND control)
{
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, GetParent(control), OBJID_CLIENT, CHILDID_SELF);
}

} // namespace qqam
