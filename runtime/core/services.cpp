/*
 * Passes the calls that handlers make as free functions on to the one installed Services object. A
 * file-wide pointer holds that object without owning it, and each forwarded call looks it up
 * afresh. So installServices has to run before the first such call, and the object has to outlive
 * the last. Reading a Value through asInteger or asText needs nothing installed.
 */
#include "runtime/core/services.h"

#include <cassert>
#include <cstdlib>

namespace qqam {
namespace {

Services* installed = nullptr;

Services& services()
{
    assert(installed && "no runtime services installed");
    return *installed;
}

} // namespace

std::optional<Integer> asInteger(const Value& value)
{
    if (const auto* integer = std::get_if<Integer>(&value))
        return *integer;
    return std::nullopt;
}

// An integer reads as the empty text, so a caller that must tell it from a stored empty text has
// to look at the variant itself.
Text asText(const Value& value)
{
    if (const auto* text = std::get_if<ByteString>(&value))
        return *text;
    return {};
}

void installServices(Services* services) { installed = services; }

bool LoadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal)
{
    return services().loadWindow(window, parent, modal);
}

bool LoadWindow(Identifier window) { return services().loadWindow(window); }

std::optional<Value> ReadProperty(Identifier window, Identifier control, int number)
{
    return services().readProperty(window, control, number);
}

void WriteProperty(Identifier window, Identifier control, int number, const std::optional<Value>& value)
{
    services().writeProperty(window, control, number, value.value_or(ByteString{}));
}

void ReleaseValue(Value value) { services().releaseValue(std::move(value)); }

bool ShowDialog(ElementRef dialog) { return services().showDialog(dialog); }

Integer GetWindowHandle(ElementRef control) { return services().windowHandle(control); }

std::optional<ByteString> TakeSnapshot(Integer handle, std::optional<Integer>, std::optional<Integer>)
{
    return services().takeSnapshot(handle);
}

bool WriteToFile(Text fileName, Bytes data) { return services().writeToFile(fileName, data); }

bool OpenWebAddress(Text address) { return services().openWebAddress(address); }

bool EnableXpStyle(Integer style) { return services().enableXpStyle(style); }

void RunMessageLoop() { services().runMessageLoop(); }

void ExitProgram(int code)
{
    services().exitProgram(code);
    // Ends the process even under services that let the call return.
    std::exit(code);
}

} // namespace qqam
