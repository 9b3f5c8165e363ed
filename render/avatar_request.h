#pragma once

#include "render/editor_layout.h"
#include "render/image_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qqam::render {

// A value, or the one-line problem that kept it from being made.
template <typename T>
using Checked = std::variant<T, std::string>;

// How the fields are called in messages: options on the command line,
// columns in a batch.
struct FieldNames {
    std::string_view kind;
    std::string_view colour;
    std::string_view background;
    std::string_view output;
};

inline constexpr FieldNames kOptionNames{"the kind", "--colour", "--background", "-o"};
inline constexpr FieldNames kColumnNames{"kind", "colour", "background", "output path"};

// What one avatar is asked for, as the user typed it; absent fields keep
// the editor's opening ones, an absent size its described size.
struct AvatarRequest {
    std::string_view kind;
    std::optional<std::string_view> text;
    std::optional<std::string_view> colour;
    std::optional<std::string_view> background;
    std::optional<int> size;
};

Checked<Avatar> makeAvatar(const AvatarRequest& request, const FieldNames& names);

// "-" is standard output, BMP unless another format is forced.
Checked<ImageFormat> outputFormat(std::string_view path, std::optional<ImageFormat> forced, const FieldNames& names);

} // namespace qqam::render
