#pragma once
// A colour: red, green and blue in the low three bytes, transparency in the
// high byte (0 opaque, 255 invisible).
#include <cstdint>

namespace framework {

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t value) : mValue(value) {}

    static constexpr Color RGB(int red, int green, int blue, int transparency = 0) {
        return Color((std::uint32_t(transparency & 0xFF) << 24) | (std::uint32_t(red & 0xFF) << 16) |
                     (std::uint32_t(green & 0xFF) << 8) | std::uint32_t(blue & 0xFF));
    }

    constexpr int Red() const { return (mValue >> 16) & 0xFF; }
    constexpr int Green() const { return (mValue >> 8) & 0xFF; }
    constexpr int Blue() const { return mValue & 0xFF; }
    constexpr int Alpha() const { return (mValue >> 24) & 0xFF; } // transparency
    constexpr std::uint32_t Value() const { return mValue; }

    constexpr bool operator==(const Color& other) const = default;

private:
    std::uint32_t mValue = 0;
};

} // namespace framework
