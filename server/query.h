#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qqam::server {

// One name=value of the query, both already percent-decoded by the HTTP
// library; a name without '=' has no value.
struct Parameter {
    std::string name;
    std::optional<std::string> value;
};
using Parameters = std::vector<Parameter>;

// The library decodes a stray '%' as itself: the target as it came is looked
// at first, so that "%zz" or a cut "%e7%88" is refused rather than taken for
// text. Nothing where every '%' starts two hex digits.
std::optional<std::string> percentEncodingProblem(std::string_view target);

} // namespace qqam::server
