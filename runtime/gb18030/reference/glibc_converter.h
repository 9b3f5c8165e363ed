#pragma once

#include <iconv.h>

#include <bit>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// glibc's iconv, the converter that the program's GB18030 table is made from
// and checked against. Only for the generator and the tests: Windows has no
// iconv.
namespace qqam::reference {

static_assert(std::endian::native == std::endian::little, "code points pass as UTF-32LE");

class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from))
    {
        if (handle_ == iconv_t(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~Iconv() { iconv_close(handle_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // The whole input converted, or nothing if iconv rejects any of it.
    std::optional<std::string> convert(std::string_view input)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        if (iconv(handle_, &in, &inLeft, &out, &outLeft) == std::size_t(-1))
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

private:
    iconv_t handle_;
};

class GlibcGb18030 {
public:
    std::optional<std::u32string> decode(std::string_view bytes)
    {
        const std::optional<std::string> utf32 = decoder_.convert(bytes);
        if (!utf32)
            return std::nullopt;
        std::u32string result(utf32->size() / sizeof(char32_t), U'\0');
        utf32->copy(reinterpret_cast<char*>(result.data()), utf32->size());
        return result;
    }

    // The code point alone, if the bytes are exactly one character.
    std::optional<char32_t> decodeOne(std::string_view bytes)
    {
        const std::optional<std::u32string> text = decode(bytes);
        if (!text || text->size() != 1)
            return std::nullopt;
        return text->front();
    }

    std::optional<std::string> encode(char32_t codePoint)
    {
        return encoder_.convert(std::string_view(reinterpret_cast<const char*>(&codePoint), sizeof codePoint));
    }

private:
    Iconv decoder_{"UTF-32LE", "GB18030"};
    Iconv encoder_{"GB18030", "UTF-32LE"};
};

} // namespace qqam::reference
