#pragma once

// The positions of the characters a text view inserted only to show its text (ShownInsertions.h),
// ascending, kept in runs that each move by an offset of their own: a change rewrites the positions
// of the runs it falls in and moves the runs after it by their offsets, so it costs what it touches
// and one addition a run, never a copy of every position (100,000 positions were copied twice at
// each keystroke).

#include <cstddef>
#include <vector>

namespace cocoa::appkit {

class ShownPositions {
public:
    // A run is split once it holds twice this many positions.
    static constexpr std::size_t kRunLength = 512;

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    std::vector<int> all() const;
    // Those within [from, to), ascending.
    std::vector<int> within(int from, int to) const;
    bool contains(int position) const;
    void clear();
    // A change at `from` that removed `removed` characters and added `added`: the positions within
    // its extent go, those after it move by the difference, and `placed`, ascending, join the rest.
    void splice(int from, int removed, int added, const std::vector<int>& placed);
    // Forgets `gone`, ascending.
    void remove(const std::vector<int>& gone);
    // The positions written one by one so far, each run's offset aside: what the changes cost.
    std::size_t written() const { return m_written; }

private:
    struct Run {
        int offset { 0 };
        std::vector<int> stored;
        int first() const { return offset + stored.front(); }
        int last() const { return offset + stored.back(); }
    };

    // The first run that holds a position at or after `position`, or the end.
    std::vector<Run>::iterator runFrom(int position);
    std::vector<Run>::const_iterator runFrom(int position) const;
    void insert(int position);
    void rebuild(const std::vector<int>& positions);
    void dropEmptyRuns();

    std::vector<Run> m_runs;
    std::size_t m_size { 0 };
    std::size_t m_written { 0 };
};

} // namespace cocoa::appkit
