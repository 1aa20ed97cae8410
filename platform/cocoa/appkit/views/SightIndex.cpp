#include "platform/cocoa/appkit/views/SightIndex.h"

#include "platform/cocoa/appkit/detail/ViewStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace cocoa::appkit {

namespace {

// Fewer subviews than this are looked at one by one.
constexpr std::size_t kIndexedSubviews = 256;

// A subview's vertical extent, widened to the floats around it: an index of a hundred thousand
// subviews takes 16 bytes for each rather than 24, and finds a few more at most.
struct SightEntry {
    float minY;
    float maxY;
    id view;
};

// Entries whose reach one value of `reach` gives: the search starts at most this many entries
// early, each of which the step then looks at.
constexpr std::size_t kReachStep = 16;

float floatBelow(double value) {
    const auto near = float(value);
    return double(near) > value ? std::nextafter(near, -std::numeric_limits<float>::infinity()) : near;
}

float floatAbove(double value) {
    const auto near = float(value);
    return double(near) < value ? std::nextafter(near, std::numeric_limits<float>::infinity()) : near;
}

struct SightIndexData {
    // The subviews stamp the entries were built at.
    std::uint64_t stamp { 0 };
    // False when a subview does not clip: it has its subviews' widgets in the host wherever its own
    // frame lies, so every subview must be looked at.
    bool usable { false };
    // By minY; `reach[i]` is the largest maxY of the entries before (i + 1) × kReachStep, so a
    // search can skip every run of entries ending above the area.
    std::vector<SightEntry> entries;
    std::vector<float> reach;
    // Subviews moved or added since the entries were built, looked at one by one: their entries, if
    // they have any, are stale.
    std::vector<id> moved;
};

std::unordered_map<id, SightIndexData> s_sightIndexes;

// Runs of subviews in order of their place merged one by one, at most; more are sorted.
constexpr int kMergedRuns = 8;
// Subviews moved since the index was built that are looked at one by one, at most; after more,
// the index is built again when next asked.
constexpr std::size_t kMovedAtMost = 32;

bool lowerFirst(const SightEntry& a, const SightEntry& b) {
    return a.minY < b.minY;
}

bool higherFirst(const SightEntry& a, const SightEntry& b) {
    return a.minY > b.minY;
}

using SightEntries = std::vector<SightEntry>::iterator;

// The run that starts at `from`, in order when it ends: in a view that is not flipped, rows laid
// out from the top come highest first, a run backwards, which is turned round.
SightEntries nextRun(SightEntries from, SightEntries end) {
    const auto rising = std::is_sorted_until(from, end, lowerFirst);
    const auto falling = std::is_sorted_until(from, end, higherFirst);
    if (falling <= rising)
        return rising;
    std::reverse(from, falling);
    return falling;
}

// Subviews stacked in the order of their place (a list's rows, with a few views elsewhere) come in
// a few sorted runs, merged in a pass each rather than sorted.
void sortByTop(std::vector<SightEntry>& entries) {
    auto sorted = nextRun(entries.begin(), entries.end());
    for (int runs = 1; sorted != entries.end() && runs < kMergedRuns; ++runs) {
        const auto next = nextRun(sorted, entries.end());
        std::inplace_merge(entries.begin(), sorted, next, lowerFirst);
        sorted = next;
    }
    if (sorted != entries.end())
        std::sort(entries.begin(), entries.end(), lowerFirst);
}

bool collectEntries(id view, std::vector<SightEntry>& entries) {
    const SubviewList& subviews = viewData(view).subviews;
    entries.clear();
    entries.reserve(subviews.size());
    for (std::size_t at = 0; at < subviews.size(); ++at) {
        if (at + kPrefetchAhead < subviews.size())
            __builtin_prefetch(&viewData(subviews[at + kPrefetchAhead].get()).frame);
        const ViewIvars& data = viewData(subviews[at].get());
        if (!data.clipsSubviews)
            return false;
        entries.push_back(
            { floatBelow(NSMinY(data.frame)), floatAbove(NSMaxY(data.frame)), subviews[at].get() });
    }
    return true;
}

void buildSightIndex(id view, SightIndexData& index) {
    index.stamp = viewData(view).subviewsStamp;
    index.moved.clear();
    index.usable = collectEntries(view, index.entries);
    if (!index.usable) {
        index.entries = {};
        index.reach = {};
        return;
    }
    sortByTop(index.entries);
    index.reach.resize((index.entries.size() + kReachStep - 1) / kReachStep);
    float reach = -std::numeric_limits<float>::infinity();
    for (std::size_t at = 0; at < index.entries.size(); ++at) {
        reach = std::max(reach, index.entries[at].maxY);
        index.reach[at / kReachStep] = reach;
    }
}

} // namespace

std::optional<std::vector<id>> subviewsMeeting(id view, NSRect area) {
    const ViewIvars& data = viewData(view);
    if (data.subviews.size() < kIndexedSubviews)
        return std::nullopt;
    SightIndexData& index = s_sightIndexes[view];
    if (index.stamp != data.subviewsStamp)
        buildSightIndex(view, index);
    if (!index.usable)
        return std::nullopt;
    // A point of slack on each side: widgets' edges are rounded.
    const double top = NSMinY(area) - 1;
    const double bottom = NSMaxY(area) + 1;
    const auto first =
        std::size_t(std::ranges::upper_bound(index.reach, top) - index.reach.begin()) * kReachStep;
    const auto moved = [&index](id subview) {
        return std::ranges::find(index.moved, subview) != index.moved.end();
    };
    std::vector<id> meeting;
    for (std::size_t at = first; at < index.entries.size() && index.entries[at].minY <= bottom; ++at)
        if (index.entries[at].maxY >= top && !moved(index.entries[at].view))
            meeting.push_back(index.entries[at].view);
    for (id subview : index.moved)
        if (const NSRect& frame = viewData(subview).frame; NSMaxY(frame) >= top && NSMinY(frame) <= bottom)
            meeting.push_back(subview);
    return meeting;
}

void noteSubviewMoved(id view, id subview, std::uint64_t stamp) {
    if (s_sightIndexes.empty())
        return;
    const auto found = s_sightIndexes.find(view);
    if (found == s_sightIndexes.end())
        return;
    SightIndexData& index = found->second;
    // An index already behind, or one that would look at too many one by one, is built again.
    if (!index.usable || index.stamp != viewData(view).subviewsStamp || index.moved.size() >= kMovedAtMost ||
        !viewData(subview).clipsSubviews)
        return;
    if (std::ranges::find(index.moved, subview) == index.moved.end())
        index.moved.push_back(subview);
    index.stamp = stamp;
}

void forgetSightIndex(id view) {
    s_sightIndexes.erase(view);
}

} // namespace cocoa::appkit
