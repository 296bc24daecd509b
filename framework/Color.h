#pragma once
// A colour: red, green and blue in the low three bytes, transparency in the
// high byte (0 opaque, 255 invisible).
#include <QColor>
#include <algorithm>
#include <cmath>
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

    // Hue, saturation and value on the scale 0 to 1. Values outside it are
    // brought into it the one way every caller gets: the hue wraps round, the
    // others are clamped; a value that is not a number counts as 0.
    static Color HSV(double hue, double saturation, double value, int transparency = 0) {
        const auto unit = [](double v) { return v != v ? 0.0 : std::clamp(v, 0.0, 1.0); };
        const double h = std::isfinite(hue) ? (hue - std::floor(hue)) * 6 : 0;
        const double s = unit(saturation);
        const double v = unit(value);
        const int sector = std::min(5, static_cast<int>(h));
        const double f = h - sector;
        const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
        const auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
        return RGB(byte(rgb[sector][0]), byte(rgb[sector][1]), byte(rgb[sector][2]), transparency);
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

// The colour as Qt holds it, and back: Qt's alpha is the opposite of the transparency.
inline QColor ToQColor(Color color) {
    return QColor(color.Red(), color.Green(), color.Blue(), 255 - color.Alpha());
}
inline Color FromQColor(const QColor& color) {
    return Color::RGB(color.red(), color.green(), color.blue(), 255 - color.alpha());
}

} // namespace framework
