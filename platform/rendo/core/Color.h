#pragma once

// The framework's colour: 32 bits, transparency in bits 24-31 (0 opaque, 255 fully transparent),
// then red, green and blue.

#include "platform/rendo/core/String.h"

#include <cstdint>
#include <functional>

namespace rendo {

class Color {
public:
    // Opaque black.
    constexpr Color() = default;
    static constexpr Color fromValue(std::uint32_t value) { return Color(value); }

    constexpr std::uint32_t Value() const { return m_value; }
    constexpr int Red() const { return (m_value >> 16) & 0xFF; }
    constexpr int Green() const { return (m_value >> 8) & 0xFF; }
    constexpr int Blue() const { return m_value & 0xFF; }
    constexpr int Transparency() const { return (m_value >> 24) & 0xFF; }

    // "&h" and eight hexadecimal digits, transparency first ("&h00FF0000" for opaque red).
    String ToString() const;

    friend constexpr bool operator==(Color, Color) = default;

    // The text colour of the appearance code draws in now (the drawing view's, else the application's).
    // Black until the platform installs a provider; safe to call from any thread.
    static Color TextColor();
    static void setTextColorProvider(std::function<Color()> provider);
    // The system's colour of disabled text; mid grey until the platform installs a provider.
    static Color DisabledTextColor();
    static void setDisabledTextColorProvider(std::function<Color()> provider);

private:
    constexpr explicit Color(std::uint32_t value)
        : m_value(value) {}

    std::uint32_t m_value { 0 };
};

// Channels outside 0..255 are clamped.
Color RGB(int red, int green, int blue, int transparency = 0);

} // namespace rendo
