#pragma once

// The threads that load spelling dictionaries, and their end with the program's. A load's thread
// runs its gate (a test's hold) and then its work; the work never overlaps the program's end. At the
// end (the application's post routines, else the exit of a program whose application outlives main)
// a load still at its gate is let go: its work never runs, and its thread touches nothing of the
// program's once the gate returns. A load at its work is cancelled and waited for: the files its
// library reads are emptied, so the library reaches their end at once. The wait is bounded: a load
// still at its work past it (one preparing its word list reads no file to cancel) is left to end
// alone, its result dropped and no module opened (watch() refuses). A quit 2 s into a hostile
// dictionary's load waited 20 s. A load whose spelling module was opened while the program ended
// took the sanitizer's runtime down with it.
//
// The work's thread takes the lock to begin, to hand its result over and to finish; end() holds it
// while it empties the files and waits.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cocoa::appkit::detail {

// The longest the end waits for loads at their work.
inline constexpr std::chrono::milliseconds kLongestWaitForLoadsAtTheEnd { 1000 };

class DictionaryLoadThreads {
public:
    // The process's one set, never destroyed: a thread let go at its gate or past the wait may still
    // reach it.
    static DictionaryLoadThreads& instance();
    // A set of a test's own, which outlives the threads it starts.
    DictionaryLoadThreads() = default;

    // Runs `gate`, then `work`, on a thread of its own; once the program ends, nothing at all.
    void start(std::function<void()> gate, std::function<void()> work);
    // Runs `handOver` (from a load's work) unless the program is ending.
    void handOver(const std::function<void()>& handOver);
    // While a load's library reads the files of these descriptors (from the load's work, or from a
    // load on the main thread): emptied at the end. Answers false, adding nothing, once it ended.
    bool watch(const std::vector<int>& descriptors);
    void unwatch(const std::vector<int>& descriptors);
    // Whether the program is ending: a load's work stops at its next step.
    bool isEnding();
    // Lets loads at their gate go, cancels those at their work and waits for them, at most
    // kLongestWaitForLoadsAtTheEnd. Main thread (or exit) only; the second call does nothing.
    void end();

private:
    enum class Stage { gated, working, done };
    struct Load {
        std::thread thread;
        Stage stage = Stage::gated;
    };

    void run(const std::shared_ptr<Load>& load, const std::function<void()>& gate,
             const std::function<void()>& work);
    bool begin(Load& load);
    void finish(Load& load);
    // Joins the threads of loads that are done.
    void reapLocked();

    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_isEnding = false;
    std::vector<std::shared_ptr<Load>> m_loads;
    std::vector<int> m_watched;
};

} // namespace cocoa::appkit::detail
