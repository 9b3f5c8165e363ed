#pragma once

#include <string>

namespace qqam::server {

// What the page needs to offer what the editors offer, as JSON: the forum's
// address, the colour picker's standard colours with their names, and each
// editor's size, longest text, opening colours and file name. Taken from the
// same descriptions and tables as the desktop program.
std::string editorData();

} // namespace qqam::server
