// The answers of respondsToSelector:, from the method cache and the platform's filter. See
// RespondsFilter.h.

#include "platform/objc/RespondsFilter.h"

#include "platform/objc/detail/MethodCache.h"

namespace objc {

namespace {

std::atomic<RespondsFilter> s_filter { nullptr };
std::atomic<ClassFilter> s_classFilter { nullptr };
// Cached answers of an older generation are asked again.
std::atomic<std::uint64_t> s_generation { 1 };

// The generation is read before the filter runs, so an answer computed while the filter's rules change
// is stored as already stale.
bool passesFilter(objc_method* method, SEL selector) {
    RespondsFilter filter = s_filter.load(std::memory_order_acquire);
    if (!filter)
        return true;
    std::uint64_t generation = s_generation.load(std::memory_order_acquire);
    std::uint64_t cached = method->respondsAnswer.load(std::memory_order_acquire);
    if (cached >> 1 == generation)
        return cached & 1;
    bool answer = filter(method->owner, selector);
    method->respondsAnswer.store(generation << 1 | (answer ? 1 : 0), std::memory_order_release);
    return answer;
}

} // namespace

void setRespondsFilter(RespondsFilter filter) {
    s_filter.store(filter, std::memory_order_release);
    respondsFilterChanged();
}

void respondsFilterChanged() {
    s_generation.fetch_add(1, std::memory_order_acq_rel);
}

void setClassFilter(ClassFilter filter) {
    s_classFilter.store(filter, std::memory_order_release);
}

bool passesClassFilter(const char* className) {
    ClassFilter filter = s_classFilter.load(std::memory_order_acquire);
    return !filter || filter(className);
}

BOOL instancesRespond(Class cls, SEL selector) {
    if (!cls || !selector)
        return NO;
    objc_method* method = detail::lookUpMethod(cls, selector);
    return method && passesFilter(method, selector) ? YES : NO;
}

} // namespace objc
