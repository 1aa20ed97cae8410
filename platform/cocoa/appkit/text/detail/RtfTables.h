#pragma once

// The font and colour tables of an RTF being written: the families and colours the text's runs name,
// in the order first named, as the header lists them. Each run finds its entry through a hash keyed
// once a process (KeyedHash.h), so a text of many distinct families or colours is written in time
// linear in its runs: a search of the table at each run grew with the square of them.

#include <QColor>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cocoa::appkit {

class RtfTables {
public:
    // The family's number in the font table.
    int font(const QString& family);
    // The colour's number in the colour table, from 1: 0 is the automatic colour. The table holds
    // the red, green and blue the file writes, so colours that differ otherwise share an entry.
    int color(const QColor& color);

    const std::vector<QString>& fonts() const { return m_fonts; }
    const std::vector<QRgb>& colors() const { return m_colors; }

    // The entries compared with a family or colour looked up on this thread so far: what the tests
    // bound, as it is the work the hash saves.
    static std::uint64_t entriesCompared() { return t_entriesCompared; }

private:
    struct KeyedHasher {
        std::size_t operator()(const QString& family) const noexcept;
        std::size_t operator()(QRgb color) const noexcept;
    };
    struct CountedEqual {
        template <class Key> bool operator()(const Key& a, const Key& b) const noexcept {
            ++t_entriesCompared;
            return a == b;
        }
    };
    template <class Key> using Places = std::unordered_map<Key, int, KeyedHasher, CountedEqual>;

    std::vector<QString> m_fonts;
    std::vector<QRgb> m_colors;
    Places<QString> m_fontPlaces;
    Places<QRgb> m_colorPlaces;
    inline static thread_local std::uint64_t t_entriesCompared = 0;
};

} // namespace cocoa::appkit
