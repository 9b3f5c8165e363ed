// Arbitrary bytes and arbitrary UTF-16 through the GB18030 conversions,
// checking what must hold whatever the input is.
#include "runtime/gb18030/gb18030_codec.h"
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

bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with each lone surrogate as '?', the one loss the encoding allows.
std::u16string withoutLoneSurrogates(std::u16string text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (isHigh(text[at]) && at + 1 < text.size() && isLow(text[at + 1]))
            ++at;
        else if (isHigh(text[at]) || isLow(text[at]))
            text[at] = u'?';
    }
    return text;
}

// The bytes as GB18030 text: whatever they decode to is well-formed UTF-16,
// no longer than the bytes, and encodes to bytes that decode to it again.
void checkBytes(const std::string& bytes)
{
    const std::u16string decoded = qqam::decodeGb18030(bytes);
    require(decoded.size() <= bytes.size());
    require(withoutLoneSurrogates(decoded) == decoded);
    const std::string encoded = qqam::encodeGb18030(decoded);
    require(qqam::decodeGb18030(encoded) == decoded);
    require(qqam::encodeGb18030(qqam::decodeGb18030(encoded)) == encoded);

    const QString shown = qqam::displayText(bytes);
    require(!shown.contains(QLatin1Char('\r')) && !shown.contains(QLatin1Char('\n')));
    require(shown.size() <= qsizetype(decoded.size()));
}

// The bytes as UTF-16 text: it comes back whole but for its lone surrogates,
// the same through the Qt layer.
void checkText(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, size / 2 * 2);
    const std::string encoded = qqam::encodeGb18030(text);
    require(qqam::decodeGb18030(encoded) == withoutLoneSurrogates(text));
    const QString qtText(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
    require(qqam::toGb18030(qtText) == encoded);
    require(qqam::fromGb18030(encoded).toStdU16String() == withoutLoneSurrogates(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkBytes(std::string(reinterpret_cast<const char*>(data), size));
    checkText(data, size);
    return 0;
}
