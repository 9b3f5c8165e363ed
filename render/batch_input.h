#pragma once

#include "render/avatar_request.h"
#include "render/text_encoding.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace qqam::render {

struct BatchText {
    int number = 0;
    std::string bytes; // without the line's end
};

// A batch's lines, one at a time, so that memory stays the same however long
// the batch is. The file is read through once beforehand to learn its
// encoding: UTF-8, with or without a byte order mark; UTF-16 with one; else
// GB18030 where its lines are that and not UTF-8. Standard input and pipes
// are kept in a temporary file for that, UTF-16 is turned into UTF-8 there.
class BatchInput {
public:
    // "-" is standard input.
    static Checked<BatchInput> open(const std::string& source);

    std::optional<BatchText> next();

    TextEncoding encoding() const { return encoding_; }
    // Lines that are not blank.
    int avatars() const { return avatars_; }
    // The system's reason where the file could not be read to its end.
    const std::string& readProblem() const { return readProblem_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, Closer>;

    explicit BatchInput(File file) : file_(std::move(file)) {}
    void survey();
    std::optional<std::string> readLine();

    File file_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    int avatars_ = 0;
    int number_ = 0;
    std::string readProblem_;
};

bool isBlank(std::string_view line);

} // namespace qqam::render
