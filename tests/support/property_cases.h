#pragma once

#include "runtime/core/services.h"
#include "support/trial_window.h"

#include <gtest/gtest.h>
#include <ostream>

// Every property of every kind of the trial window, with a value to write
// and read back: the same table for each platform's runtime.
namespace qqam {

struct PropertyCase {
    const char* name;
    Identifier control;
    int number;
    Value written;
};

// Names the case in test listings.
inline void PrintTo(const PropertyCase& value, std::ostream* out) { *out << value.name; }

inline const PropertyCase kPropertyCases[] = {
    {"label_caption", trial::label, 8, ByteString("\xC4\xBE\x0D\x0A\xC4\xBE")},
    {"label_text_colour", trial::label, 16, Integer{0x00123456}},
    {"label_background", trial::label, 17, Integer{0x00FF0090}},
    {"transparent_label_caption", trial::overlay, 8, ByteString("\x95\x32\x82\x36")}, // a character outside GBK
    {"transparent_label_text_colour", trial::overlay, 11, Integer{0x000000FF}},
    {"edit_box_content", trial::edit, 8, ByteString("\xC4\xBE\xC4\xBE abc")},
    {"colour_picker_colour", trial::picker, 8, Integer{0x00FF0090}},
    {"common_dialog_kind", trial::dialog, 8, Integer{0}},
    {"common_dialog_file_name", trial::dialog, 10, ByteString("/tmp/x.bmp")},
};

// Writes the case's value through a runtime's services and reads it back.
inline void expectRoundTrip(Services& runtime, const PropertyCase& property)
{
    runtime.writeProperty(trial::window, property.control, property.number, property.written);
    const auto read = runtime.readProperty(trial::window, property.control, property.number);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, property.written);
    runtime.releaseValue(*read);
}

} // namespace qqam
