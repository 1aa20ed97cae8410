#include "platform/cocoa/appkit/text/detail/ShownPositions.h"

#include <algorithm>
#include <iterator>

namespace cocoa::appkit {

std::vector<int> ShownPositions::all() const {
    std::vector<int> positions;
    positions.reserve(m_size);
    for (const Run& run : m_runs)
        for (const int stored : run.stored)
            positions.push_back(run.offset + stored);
    return positions;
}

std::vector<int> ShownPositions::within(int from, int to) const {
    std::vector<int> positions;
    for (auto run = runFrom(from); run != m_runs.end() && run->first() < to; ++run) {
        const auto first = std::ranges::lower_bound(run->stored, from - run->offset);
        const auto last = std::lower_bound(first, run->stored.end(), to - run->offset);
        std::transform(first, last, std::back_inserter(positions),
                       [&](int stored) { return run->offset + stored; });
    }
    return positions;
}

bool ShownPositions::contains(int position) const {
    const auto run = runFrom(position);
    return run != m_runs.end() && std::ranges::binary_search(run->stored, position - run->offset);
}

void ShownPositions::clear() {
    m_runs.clear();
    m_size = 0;
}

void ShownPositions::splice(int from, int removed, int added, const std::vector<int>& placed) {
    const int end = from + removed;
    const int moved = added - removed;
    auto run = runFrom(from);
    // The runs the extent reaches: what lies within it goes, what lies after it moves.
    for (; run != m_runs.end() && run->first() < end; ++run) {
        auto& stored = run->stored;
        const auto first = std::ranges::lower_bound(stored, from - run->offset);
        const auto last = std::lower_bound(first, stored.end(), end - run->offset);
        m_size -= std::size_t(last - first);
        m_written += std::size_t(last - first);
        for (auto after = stored.erase(first, last); after != stored.end(); ++after, ++m_written)
            *after += moved;
    }
    for (; run != m_runs.end(); ++run)
        run->offset += moved;
    dropEmptyRuns();
    if (placed.size() > kRunLength) {
        std::vector<int> merged;
        std::ranges::set_union(all(), placed, std::back_inserter(merged));
        rebuild(merged);
        return;
    }
    for (const int position : placed)
        insert(position);
}

void ShownPositions::remove(const std::vector<int>& gone) {
    for (const int position : gone) {
        const auto run = runFrom(position);
        if (run == m_runs.end())
            continue;
        const auto at = std::ranges::lower_bound(run->stored, position - run->offset);
        if (at != run->stored.end() && run->offset + *at == position) {
            run->stored.erase(at);
            --m_size;
            ++m_written;
        }
    }
    dropEmptyRuns();
}

std::vector<ShownPositions::Run>::iterator ShownPositions::runFrom(int position) {
    return std::ranges::partition_point(m_runs, [position](const Run& run) { return run.last() < position; });
}

std::vector<ShownPositions::Run>::const_iterator ShownPositions::runFrom(int position) const {
    return std::ranges::partition_point(m_runs, [position](const Run& run) { return run.last() < position; });
}

// Into the run it falls in, or the last; a run grown to twice the length is split in two.
void ShownPositions::insert(int position) {
    ++m_written;
    if (m_runs.empty()) {
        m_runs.push_back({ 0, { position } });
        ++m_size;
        return;
    }
    auto run = runFrom(position);
    if (run == m_runs.end())
        --run;
    auto& stored = run->stored;
    const auto at = std::ranges::lower_bound(stored, position - run->offset);
    if (at != stored.end() && run->offset + *at == position)
        return;
    stored.insert(at, position - run->offset);
    ++m_size;
    if (stored.size() < 2 * kRunLength)
        return;
    Run second { run->offset, { stored.begin() + std::ptrdiff_t(kRunLength), stored.end() } };
    stored.resize(kRunLength);
    m_written += second.stored.size();
    m_runs.insert(run + 1, std::move(second));
}

void ShownPositions::rebuild(const std::vector<int>& positions) {
    m_runs.clear();
    for (std::size_t start = 0; start < positions.size(); start += kRunLength) {
        const auto first = positions.begin() + std::ptrdiff_t(start);
        const auto last = positions.begin() + std::ptrdiff_t(std::min(start + kRunLength, positions.size()));
        m_runs.push_back({ 0, { first, last } });
    }
    m_size = positions.size();
    m_written += positions.size();
}

void ShownPositions::dropEmptyRuns() {
    std::erase_if(m_runs, [](const Run& run) { return run.stored.empty(); });
}

} // namespace cocoa::appkit
