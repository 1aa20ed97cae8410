#include "platform/cocoa/appkit/text/detail/OwnText.h"

#include <algorithm>

namespace cocoa::appkit {

OwnText::OwnText(const QString& shown, int from, const std::vector<int>& inserted)
    : m_from(from)
    , m_shownLength(int(shown.size()))
    , m_inserted(inserted) {
    m_text.reserve(shown.size() - qsizetype(inserted.size()));
    m_ownAfter.reserve(inserted.size());
    qsizetype copied = 0;
    for (const int position : inserted) {
        m_text += QStringView(shown).sliced(copied, position - from - copied);
        copied = position - from + 1;
        m_ownAfter.push_back(m_text.size());
    }
    m_text += QStringView(shown).sliced(copied);
}

// Each inserted character before the own one at `index` puts it one place further on.
int OwnText::position(qsizetype index) const {
    if (index >= m_text.size())
        return m_from + m_shownLength;
    const auto before = std::upper_bound(m_ownAfter.begin(), m_ownAfter.end(), index);
    return m_from + int(index) + int(before - m_ownAfter.begin());
}

std::pair<int, int> OwnText::range(qsizetype start, qsizetype end) const {
    return { position(start), end > start ? position(end - 1) + 1 : position(start) };
}

qsizetype OwnText::indexAt(int position) const {
    const auto before = std::lower_bound(m_inserted.begin(), m_inserted.end(), position);
    return position - m_from - (before - m_inserted.begin());
}

} // namespace cocoa::appkit
