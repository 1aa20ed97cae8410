#include "platform/rendo/core/Color.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace rendo {

namespace {

// Made on first use: the platform installs providers from static initialisers of other files.
struct ColorProviders {
    std::mutex lock;
    std::function<Color()> text;         // guarded by lock
    std::function<Color()> disabledText; // guarded by lock
};

ColorProviders& colorProviders() {
    static ColorProviders providers;
    return providers;
}

Color providedColor(std::function<Color()> ColorProviders::*slot, Color fallback) {
    ColorProviders& providers = colorProviders();
    std::function<Color()> provider;
    {
        std::lock_guard lock(providers.lock);
        provider = providers.*slot;
    }
    return provider ? provider() : fallback;
}

void installColorProvider(std::function<Color()> ColorProviders::*slot, std::function<Color()> provider) {
    ColorProviders& providers = colorProviders();
    std::lock_guard lock(providers.lock);
    providers.*slot = std::move(provider);
}

std::uint32_t channel(int value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
}

} // namespace

String Color::ToString() const {
    char text[11];
    std::snprintf(text, sizeof text, "&h%08X", static_cast<unsigned>(m_value));
    return String(text);
}

Color Color::TextColor() {
    return providedColor(&ColorProviders::text, Color());
}

void Color::setTextColorProvider(std::function<Color()> provider) {
    installColorProvider(&ColorProviders::text, std::move(provider));
}

Color Color::DisabledTextColor() {
    return providedColor(&ColorProviders::disabledText, RGB(128, 128, 128));
}

void Color::setDisabledTextColorProvider(std::function<Color()> provider) {
    installColorProvider(&ColorProviders::disabledText, std::move(provider));
}

Color RGB(int red, int green, int blue, int transparency) {
    return Color::fromValue(channel(transparency) << 24 | channel(red) << 16 | channel(green) << 8 |
                            channel(blue));
}

} // namespace rendo
