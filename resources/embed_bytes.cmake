# Writes the bytes of INPUT as a constant string view NAME into the header OUTPUT.
file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
# Short literal pieces keep every compiler's limit on one literal.
string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f]){64})" "\\1\"\n    \"" escaped "${escaped}")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "#pragma once\n\n#include <string_view>\n\nnamespace qqam {\n\ninline constexpr std::string_view ${NAME}{\n    \"${escaped}\",\n    ${size}};\n\n} // namespace qqam\n")
