// Arbitrary bytes through the GB18030 conversions at the Qt boundary, checking
// what must hold whatever the bytes are.
#include "runtime/qt/gb18030.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// The bytes as GB18030 text: whatever they decode to encodes to bytes that
// decode to it again.
void checkBytes(const std::string& bytes)
{
    const QString decoded = qqam::fromGb18030(bytes);
    require(!hasLoneSurrogate(decoded));
    const std::string encoded = qqam::toGb18030(decoded);
    require(qqam::fromGb18030(encoded) == decoded);
    require(qqam::toGb18030(qqam::fromGb18030(encoded)) == encoded);

    const QString shown = qqam::displayText(bytes);
    require(!shown.contains(QLatin1Char('\r')) && !shown.contains(QLatin1Char('\n')));
    require(shown.size() <= decoded.size());
}

// The bytes as UTF-16 text: any text without lone surrogates comes back whole.
void checkText(const std::uint8_t* data, std::size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    if (hasLoneSurrogate(text))
        return;
    const std::string encoded = qqam::toGb18030(text);
    require(qqam::fromGb18030(encoded) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkBytes(std::string(reinterpret_cast<const char*>(data), size));
    checkText(data, size);
    return 0;
}
