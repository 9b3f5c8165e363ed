/*
 * Keeps a COM object for as long as its holder lives and releases it once. It never calls AddRef:
 * a raw pointer given to it brings its reference along, and a move passes that on.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace qqam {

// Owns one reference to a COM object.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(std::nullptr_t) {}
    explicit ComPointer(Interface* owned) : object_(owned) {}
    ~ComPointer() { reset(); }
    ComPointer(ComPointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPointer& operator=(ComPointer&& other) noexcept
    {
        // Moving onto itself would otherwise release the object and leave null.
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset()
    {
        if (object_)
            object_->Release();
        // Cleared so that a later reset or the destructor does not release it again.
        object_ = nullptr;
    }
    // The slot for a COM call's out-parameter, emptied first.
    Interface** put()
    {
        // The call overwrites the slot, and a reference still in it would never be released.
        reset();
        return &object_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

private:
    Interface* object_ = nullptr;
};

} // namespace qqam
