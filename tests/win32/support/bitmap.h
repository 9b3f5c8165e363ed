#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qqam::testing {

struct Rgb {
    int red;
    int green;
    int blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A 24-bit bottom-up BMP file as the snapshots make them, read back.
class Bitmap {
public:
    // Nothing unless the file is exactly such a BMP.
    static std::optional<Bitmap> parse(const std::string& file);

    int width() const { return width_; }
    int height() const { return height_; }
    // (0, 0) is the top left corner, as on screen.
    Rgb pixel(int x, int y) const;
    // How many pixels in the area pass the test.
    template <typename Test>
    int count(int left, int top, int right, int bottom, Test test) const
    {
        int passing = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                passing += test(pixel(x, y)) ? 1 : 0;
        return passing;
    }

private:
    std::string file_;
    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::size_t offset_ = 0;
};

bool isHeartRed(const Rgb& pixel);
bool isViolet(const Rgb& pixel);
bool isWhite(const Rgb& pixel);
bool isPureRed(const Rgb& pixel);

} // namespace qqam::testing
