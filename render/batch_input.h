#pragma once

#include "render/avatar_request.h"
#include "render/text_encoding.h"

#include <QStringConverter>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace qqam::render {

struct BatchText {
    int number = 0;
    std::string bytes; // without the line's end, UTF-16 turned into UTF-8
    bool tooLong = false; // past kLongestBatchLine: its bytes are not kept
};

// Longer lines are refused, and read past without being held.
inline constexpr std::size_t kLongestBatchLine = 64 * 1024;

// A batch's lines, one at a time, so that memory stays the same however long
// the batch is. UTF-8, with or without a byte order mark; UTF-16 with one;
// else GB18030 where its lines are that and not UTF-8. A file is read
// through once beforehand to learn its encoding from every line and to count
// them; a pipe or a FIFO is read as its lines arrive, its encoding that of
// the first line that is in one of the two only.
class BatchInput {
public:
    // "-" is standard input. Once (stop) turns readable, a wait for the
    // next line ends as the input's end does.
    static Checked<BatchInput> open(const std::string& source, int stop = -1);

    std::optional<BatchText> next();

    TextEncoding encoding() const { return encoding_; }
    // Lines that are not blank, where they are known beforehand.
    std::optional<int> avatars() const { return avatars_; }
    // The system's reason where the file could not be read to its end.
    const std::string& readProblem() const { return readProblem_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;

    explicit BatchInput(File file) : file_(std::move(file)) {}
    void survey();
    void learnEncodingFrom(std::string_view line);
    std::optional<std::string> readLine();
    std::optional<std::string> readBytesLine();
    std::optional<std::string> readUtf16Line();
    void skipRestOfLine();

    File file_;
    std::optional<QStringConverter::Encoding> utf16_;
    long start_ = 0; // past the byte order mark
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool encodingKnown_ = false;
    std::optional<int> avatars_;
    int number_ = 0;
    bool tooLong_ = false; // the line last read, whose rest is still to skip
    std::string readProblem_;
};

bool isBlank(std::string_view line);

} // namespace qqam::render
