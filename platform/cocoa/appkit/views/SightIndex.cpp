#include "platform/cocoa/appkit/views/SightIndex.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"

#include <algorithm>
#include <unordered_map>

namespace cocoa::appkit {

namespace {

// Fewer subviews than this are looked at one by one.
constexpr std::size_t kIndexedSubviews = 256;

struct SightEntry {
    double minY;
    double maxY;
    id view;
};

struct SightIndexData {
    // The subviews stamp the entries were built at (or, before they are, last seen at).
    std::uint64_t stamp { 0 };
    bool built { false };
    // By minY; `reach[i]` is the largest maxY of entries 0..i, so a search can skip every entry
    // ending above the area.
    std::vector<SightEntry> entries;
    std::vector<double> reach;
};

std::unordered_map<id, SightIndexData> s_sightIndexes;

void buildSightIndex(id view, SightIndexData& index) {
    index.entries.clear();
    for (const auto& subview : viewData(view).subviews) {
        const NSRect& frame = viewData(subview.get()).frame;
        index.entries.push_back({ NSMinY(frame), NSMaxY(frame), subview.get() });
    }
    std::ranges::sort(index.entries, {}, &SightEntry::minY);
    index.reach.resize(index.entries.size());
    double reach = -std::numeric_limits<double>::infinity();
    for (std::size_t at = 0; at < index.entries.size(); ++at)
        index.reach[at] = reach = std::max(reach, index.entries[at].maxY);
    index.built = true;
}

// Whether every subview clips: one that does not has its subviews' widgets in the host wherever
// its own frame lies, so it must always be placed.
bool allSubviewsClip(id view) {
    return std::ranges::all_of(viewData(view).subviews,
                               [](const auto& subview) { return viewData(subview.get()).clipsSubviews; });
}

} // namespace

std::optional<std::vector<id>> subviewsMeeting(id view, NSRect area) {
    const ViewIvars& data = viewData(view);
    if (data.subviews.size() < kIndexedSubviews)
        return std::nullopt;
    SightIndexData& index = s_sightIndexes[view];
    if (index.stamp != data.subviewsStamp) {
        index = SightIndexData { data.subviewsStamp, false, {}, {} };
        return std::nullopt;
    }
    if (!index.built) {
        if (!allSubviewsClip(view))
            return std::nullopt;
        buildSightIndex(view, index);
    }
    // A point of slack on each side: widgets' edges are rounded.
    const double top = NSMinY(area) - 1;
    const double bottom = NSMaxY(area) + 1;
    const auto first = std::ranges::upper_bound(index.reach, top) - index.reach.begin();
    std::vector<id> meeting;
    for (auto at = std::size_t(first); at < index.entries.size() && index.entries[at].minY <= bottom; ++at)
        if (index.entries[at].maxY >= top)
            meeting.push_back(index.entries[at].view);
    return meeting;
}

void forgetSightIndex(id view) {
    s_sightIndexes.erase(view);
}

} // namespace cocoa::appkit
