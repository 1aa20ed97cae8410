#include "platform/cocoa/appkit/text/detail/DictionaryLoadThreads.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace cocoa::appkit::detail {

namespace {

// Where a file cannot be emptied, its load only ends later.
void empty(int descriptor) {
    [[maybe_unused]] const int failed = ::ftruncate(descriptor, 0);
}

void endLoads() {
    DictionaryLoadThreads::instance().end();
}

} // namespace

// Ended by whichever comes first: the application's end, or the program's exit where the application
// is never destroyed (the fuzzers'). Either way, before the statics made ahead of the first load go.
DictionaryLoadThreads& DictionaryLoadThreads::instance() {
    static auto* s_threads = [] {
        qAddPostRoutine(endLoads);
        std::atexit(endLoads);
        return new DictionaryLoadThreads;
    }();
    return *s_threads;
}

void DictionaryLoadThreads::start(std::function<void()> gate, std::function<void()> work) {
    const std::scoped_lock lock(m_mutex);
    if (m_isEnding)
        return;
    reapLocked();
    auto load = std::make_shared<Load>();
    load->thread =
        std::thread([this, load, gate = std::move(gate), work = std::move(work)] { run(load, gate, work); });
    m_loads.push_back(std::move(load));
}

void DictionaryLoadThreads::run(const std::shared_ptr<Load>& load, const std::function<void()>& gate,
                                const std::function<void()>& work) {
    if (gate)
        gate();
    if (!begin(*load))
        return;
    work();
    finish(*load);
}

bool DictionaryLoadThreads::begin(Load& load) {
    const std::scoped_lock lock(m_mutex);
    if (m_isEnding)
        return false;
    load.stage = Stage::working;
    return true;
}

void DictionaryLoadThreads::finish(Load& load) {
    const std::scoped_lock lock(m_mutex);
    load.stage = Stage::done;
    m_finished.notify_all();
}

void DictionaryLoadThreads::handOver(const std::function<void()>& handOver) {
    const std::scoped_lock lock(m_mutex);
    if (!m_isEnding)
        handOver();
}

bool DictionaryLoadThreads::watch(const std::vector<int>& descriptors) {
    const std::scoped_lock lock(m_mutex);
    if (m_isEnding)
        return false;
    m_watched.insert(m_watched.end(), descriptors.begin(), descriptors.end());
    return true;
}

void DictionaryLoadThreads::unwatch(const std::vector<int>& descriptors) {
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_watched, [&](int descriptor) {
        return std::find(descriptors.begin(), descriptors.end(), descriptor) != descriptors.end();
    });
}

bool DictionaryLoadThreads::isEnding() {
    const std::scoped_lock lock(m_mutex);
    return m_isEnding;
}

// A done load's thread no longer takes the lock, so it is joined under it; the others are let go.
void DictionaryLoadThreads::end() {
    std::unique_lock lock(m_mutex);
    if (std::exchange(m_isEnding, true))
        return;
    std::for_each(m_watched.begin(), m_watched.end(), empty);
    m_finished.wait_for(lock, kLongestWaitForLoadsAtTheEnd, [this] {
        return std::none_of(m_loads.begin(), m_loads.end(),
                            [](const auto& load) { return load->stage == Stage::working; });
    });
    for (const auto& load : m_loads)
        if (load->stage == Stage::done)
            load->thread.join();
        else
            load->thread.detach();
    m_loads.clear();
}

void DictionaryLoadThreads::reapLocked() {
    std::erase_if(m_loads, [](const auto& load) {
        if (load->stage != Stage::done)
            return false;
        load->thread.join();
        return true;
    });
}

} // namespace cocoa::appkit::detail
