#pragma once

#include "runtime/core/services.h"

#include <optional>

namespace qqam {

// The texts and byte strings a runtime has handed to callers and not yet had
// back through ReleaseValue; integers belong to nobody and are not counted.
class HandedValues {
public:
    template <typename T>
    std::optional<T> handOut(std::optional<T> value)
    {
        if (value && owned(*value))
            ++outstanding_;
        return value;
    }
    void takeBack(const Value& value)
    {
        if (owned(value))
            --outstanding_;
    }
    int outstanding() const { return outstanding_; }

private:
    static bool owned(const Value& value) { return std::holds_alternative<ByteString>(value); }
    static bool owned(const ByteString&) { return true; }

    int outstanding_ = 0;
};

} // namespace qqam
