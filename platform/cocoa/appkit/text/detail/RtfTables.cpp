#include "platform/cocoa/appkit/text/detail/RtfTables.h"

#include "platform/cocoa/foundation/KeyedHashQt.h"

#include <string_view>

namespace cocoa::appkit {

std::size_t RtfTables::KeyedHasher::operator()(const QString& family) const noexcept {
    return std::size_t(keyedHash(QStringView(family)));
}

std::size_t RtfTables::KeyedHasher::operator()(QRgb color) const noexcept {
    return std::size_t(keyedHash(std::string_view(reinterpret_cast<const char*>(&color), sizeof color)));
}

int RtfTables::font(const QString& family) {
    const auto [place, added] = m_fontPlaces.try_emplace(family, int(m_fonts.size()));
    if (added)
        m_fonts.push_back(family);
    return place->second;
}

int RtfTables::color(const QColor& color) {
    const QRgb written = qRgb(color.red(), color.green(), color.blue());
    const auto [place, added] = m_colorPlaces.try_emplace(written, int(m_colors.size()) + 1);
    if (added)
        m_colors.push_back(written);
    return place->second;
}

} // namespace cocoa::appkit
