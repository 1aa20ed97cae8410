// The answers of respondsToSelector:, from the method cache and the platform's filter. See
// RespondsFilter.h.

#include "platform/objc/RespondsFilter.h"

#include "platform/objc/detail/MethodCache.h"

namespace objc {

namespace detail {

std::atomic<std::uint32_t> s_respondsGeneration { 1 };

} // namespace detail

namespace {

constexpr std::uint32_t kLastGeneration = (1u << 31) - 1;

std::atomic<RespondsFilter> s_filter { nullptr };
std::atomic<ClassFilter> s_classFilter { nullptr };

bool passesFilter(objc_method* method, SEL selector) {
    RespondsFilter filter = s_filter.load(std::memory_order_acquire);
    return !filter || filter(method->owner, selector);
}

} // namespace

BOOL detail::respondsSlowly(objc_class* cls, SEL selector, std::uint32_t generation) {
    if (!selector)
        return NO;
    objc_method* method = lookUpMethod(cls, selector);
    const bool answer = method && passesFilter(method, selector);
    // An entry that took another method since the generation was read has moved it on, so this
    // answer, stored under the old one, is asked again.
    if (const CacheEntry * entry; probeCache(cls, selector, entry))
        entry->responds.store(generation << 1 | (answer ? 1 : 0), std::memory_order_relaxed);
    return answer ? YES : NO;
}

void setRespondsFilter(RespondsFilter filter) {
    s_filter.store(filter, std::memory_order_release);
    respondsFilterChanged();
}

void respondsFilterChanged() {
    std::uint32_t current = detail::s_respondsGeneration.load(std::memory_order_relaxed);
    while (!detail::s_respondsGeneration.compare_exchange_weak(
        current, current == kLastGeneration ? 1 : current + 1, std::memory_order_acq_rel))
        ;
}

void setClassFilter(ClassFilter filter) {
    s_classFilter.store(filter, std::memory_order_release);
}

bool passesClassFilter(const char* className) {
    ClassFilter filter = s_classFilter.load(std::memory_order_acquire);
    return !filter || filter(className);
}

} // namespace objc
