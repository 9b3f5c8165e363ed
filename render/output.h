#pragma once

#include <string>
#include <string_view>

namespace qqam::render {

// Replaces the file whole or leaves it as it was; "-" is standard output.
bool writeOutput(std::string_view path, const std::string& bytes);

} // namespace qqam::render
