#include "platform/objc/Loader.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace objc {

namespace {

struct PendingLoader {
    LoadOrder order;
    std::size_t sequence;
    void (*load)();
};

struct Loaders {
    std::mutex lock;
    std::vector<PendingLoader> pending;
    std::size_t registered = 0;
    std::atomic<std::size_t> waiting { 0 };
};

Loaders& loaders() {
    static auto* instance = new Loaders;
    return *instance;
}

// Set while this thread runs loaders, whose own look-ups must not start loading again.
thread_local bool t_loading = false;

} // namespace

ClassLoader::ClassLoader(LoadOrder order, void (*load)()) {
    Loaders& all = loaders();
    std::lock_guard guard(all.lock);
    all.pending.push_back({ order, all.registered++, load });
    all.waiting.fetch_add(1);
}

void loadClasses() {
    Loaders& all = loaders();
    if (all.waiting.load(std::memory_order_acquire) == 0 || t_loading)
        return;
    std::lock_guard guard(all.lock);
    t_loading = true;
    while (!all.pending.empty()) {
        auto next =
            std::min_element(all.pending.begin(), all.pending.end(), [](const auto& a, const auto& b) {
                return std::pair(a.order, a.sequence) < std::pair(b.order, b.sequence);
            });
        auto load = next->load;
        all.pending.erase(next);
        load();
        all.waiting.fetch_sub(1, std::memory_order_release);
    }
    t_loading = false;
}

bool classesLoaded() {
    return loaders().waiting.load(std::memory_order_acquire) == 0;
}

} // namespace objc
