#pragma once

#include "model/model.h"
#include "runtime/core/property_numbers.h"
#include "runtime/core/services.h"

#include <optional>
#include <string>

namespace qqam {

// What a caption kind (label, transparent label) holds under its property
// numbers: the caption, its colour and, where the kind has one, its background.
class CaptionValues {
public:
    CaptionValues(const CaptionFields& fields, CaptionProperties numbers);

    std::optional<Value> read(int number) const;
    // False for a number the kind lacks: nothing changed.
    bool write(int number, const Value& value);

    Text caption() const { return caption_; }
    Colour textColour() const { return textColour_; }
    // The default mark where the kind has no background.
    Colour background() const { return background_; }
    bool isCaption(int number) const { return number == numbers_.caption; }

private:
    CaptionProperties numbers_;
    std::string caption_;
    Colour textColour_;
    Colour background_;
};

} // namespace qqam
