#pragma once

#include "model/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The operations through which handlers act. Handlers name a control by
// (window, control) and a property by its number.
namespace qqam {

using Integer = std::int64_t;
// A text (GB18030) or byte string handed to a caller, who owns it until
// ReleaseValue.
using ByteString = std::string;
using Value = std::variant<Integer, ByteString>;

// Typed access to a property value; a value of the other type reads as nothing.
std::optional<Integer> asInteger(const Value& value);
Text asText(const Value& value);

class Services {
public:
    virtual ~Services() = default;

    virtual bool loadWindow(ElementRef window, std::optional<ElementRef> parent, bool modal) = 0;
    virtual bool loadWindow(Identifier window) = 0;
    virtual std::optional<Value> readProperty(Identifier window, Identifier control, int number) = 0;
    virtual void writeProperty(Identifier window, Identifier control, int number, const Value& value) = 0;
    virtual void releaseValue(Value value) = 0;
    virtual bool showDialog(ElementRef dialog) = 0;
    virtual Integer windowHandle(ElementRef control) = 0;
    virtual std::optional<ByteString> takeSnapshot(Integer handle) = 0;
    virtual bool writeToFile(Text fileName, Bytes data) = 0;
    virtual bool openWebAddress(Text address) = 0;
    virtual bool enableXpStyle(Integer style) = 0;
    virtual void runMessageLoop() = 0;
    [[noreturn]] virtual void exitProgram(int code) = 0;
};

// The services that the free functions below reach; one at a time.
void installServices(Services* services);

bool LoadWindow(ElementRef window, std::optional<ElementRef> parent = std::nullopt, bool modal = false);
bool LoadWindow(Identifier window);
std::optional<Value> ReadProperty(Identifier window, Identifier control, int number);
// No value is taken as the empty text.
void WriteProperty(Identifier window, Identifier control, int number, const std::optional<Value>& value);
void ReleaseValue(Value value);
bool ShowDialog(ElementRef dialog);
Integer GetWindowHandle(ElementRef control);
// The two further arguments select nothing here and are left out by callers.
std::optional<ByteString> TakeSnapshot(Integer handle, std::optional<Integer> = std::nullopt,
                                       std::optional<Integer> = std::nullopt);
bool WriteToFile(Text fileName, Bytes data);
bool OpenWebAddress(Text address);
// The one style EnableXpStyle knows: the system's themed drawing.
inline constexpr Integer kXpStyle = 1;
bool EnableXpStyle(Integer style);
void RunMessageLoop();
[[noreturn]] void ExitProgram(int code);

} // namespace qqam
