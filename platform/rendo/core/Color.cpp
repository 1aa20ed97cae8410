#include "platform/rendo/core/Color.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace rendo {

namespace {

std::mutex s_providerLock;
std::function<Color()> s_textColorProvider; // guarded by s_providerLock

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
    std::function<Color()> provider;
    {
        std::lock_guard lock(s_providerLock);
        provider = s_textColorProvider;
    }
    return provider ? provider() : Color();
}

void Color::setTextColorProvider(std::function<Color()> provider) {
    std::lock_guard lock(s_providerLock);
    s_textColorProvider = std::move(provider);
}

Color RGB(int red, int green, int blue, int transparency) {
    return Color::fromValue(channel(transparency) << 24 | channel(red) << 16 | channel(green) << 8 |
                            channel(blue));
}

} // namespace rendo
