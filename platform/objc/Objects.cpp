// Instances: allocation with their C++ storage, destruction, the zombie quarantine that turns a
// message to a deallocated object into the runtime's exception, and autorelease pools.

#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/LoopPools.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/ObjectHeap.h"
#include "platform/objc/ZombieQuarantine.h"
#include "platform/objc/detail/ClassData.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace objc::detail {

namespace {

constexpr std::size_t alignedSize(std::size_t size) {
    return (size + 15) & ~std::size_t(15);
}

// The storage `cls` and its superclasses declare, from the subclass up: the reverse of construction.
void destroyStorage(Class cls, id object) {
    for (; cls; cls = cls->superclass)
        if (const auto& storage = cls->data->storage)
            storage->destroy(reinterpret_cast<char*>(object) + storage->offset);
}

// From the root down to `cls`, walked without allocating: objects are made by the thousand. What one
// class's storage raises undoes its superclasses'.
void constructStorage(Class cls, id object) {
    if (!cls)
        return;
    constructStorage(cls->superclass, object);
    const auto& storage = cls->data->storage;
    if (!storage)
        return;
    try {
        storage->construct(reinterpret_cast<char*>(object) + storage->offset);
    } catch (...) {
        destroyStorage(cls->superclass, object);
        throw;
    }
}

// Deallocated objects keep their memory for a while, marked as zombies, so that a late message or an
// over-release raises instead of touching freed memory. The oldest are freed once the queue holds
// its most zombies or its most bytes: large objects (a view, an event) would otherwise stay by the
// thousand. The queue is a ring made whole with the first zombie: what it costs stays the same as
// it fills.
class ZombieQuarantine {
public:
    void add(id object, std::size_t size) {
        std::lock_guard guard(m_lock);
        m_ring.resize(kCapacity);
        while (m_count == kCapacity || (m_count > 0 && m_bytes + size > objc::kZombieStorageBound))
            freeOldest();
        m_ring[(m_oldest + m_count) % kCapacity] = { object, size };
        ++m_count;
        m_bytes += size;
    }

    void clear() {
        std::lock_guard guard(m_lock);
        while (m_count > 0)
            freeOldest();
    }

    // The zombies' storage, and the ring that records them.
    std::size_t bytes() {
        std::lock_guard guard(m_lock);
        return m_bytes + m_ring.capacity() * sizeof(Entry);
    }

private:
    using Entry = std::pair<id, std::size_t>;
    static constexpr std::size_t kCapacity = objc::kZombieCountBound;

    void freeOldest() {
        const Entry oldest = m_ring[m_oldest];
        objc::freeObjectStorage(oldest.first, oldest.second);
        m_bytes -= oldest.second;
        m_oldest = (m_oldest + 1) % kCapacity;
        --m_count;
    }

    std::mutex m_lock;
    std::vector<Entry> m_ring;
    std::size_t m_oldest { 0 };
    std::size_t m_count { 0 };
    std::size_t m_bytes { 0 };
};

// The indexed ivars' sizes of the live instances that have any (class_createInstance's extra bytes),
// which the object storage must be told when they go: almost no instance has them, so a count says
// when the table need not be asked.
class ExtraBytes {
public:
    void note(id object, std::size_t bytes) {
        std::lock_guard guard(m_lock);
        m_bytes.emplace(object, bytes);
        m_count.store(m_bytes.size(), std::memory_order_relaxed);
    }

    // The object's extra bytes, forgotten; 0 for an object that had none.
    std::size_t take(id object) {
        if (m_count.load(std::memory_order_relaxed) == 0)
            return 0;
        std::lock_guard guard(m_lock);
        const auto found = m_bytes.find(object);
        if (found == m_bytes.end())
            return 0;
        const std::size_t bytes = found->second;
        m_bytes.erase(found);
        m_count.store(m_bytes.size(), std::memory_order_relaxed);
        return bytes;
    }

private:
    std::mutex m_lock;
    std::unordered_map<id, std::size_t> m_bytes;
    std::atomic<std::size_t> m_count { 0 };
};

ExtraBytes& extraBytes() {
    static auto* instance = new ExtraBytes;
    return *instance;
}

ZombieQuarantine& quarantine() {
    static auto* instance = new ZombieQuarantine;
    return *instance;
}

// Set once the thread's pool stack is gone. Thread-local and static objects destroyed after it (a
// window a global closes at exit) may still autorelease; it stays readable since it needs no
// destructor.
thread_local bool t_poolsEnded = false;

struct PoolStack {
    std::vector<id> objects;
    // Each running loop's level and where its objects start, outermost first.
    std::vector<std::pair<int, std::size_t>> loops;

    void forgetLoopsFrom(int level) {
        while (!loops.empty() && loops.back().first >= level)
            loops.pop_back();
    }

    void popTo(std::size_t mark) {
        // Releasing may autorelease more objects; they are released in the same pass.
        while (objects.size() > mark) {
            id object = objects.back();
            objects.pop_back();
            objc_release(object);
        }
        // A loop that began above the mark begins again there.
        for (auto& loop : loops)
            loop.second = std::min(loop.second, mark);
    }

    ~PoolStack() {
        popTo(0);
        t_poolsEnded = true;
    }
};

// The thread's pool stack, or null once the thread is ending and it was drained.
PoolStack* livePools() {
    if (t_poolsEnded)
        return nullptr;
    thread_local PoolStack stack;
    return &stack;
}

// What is autoreleased after its thread's pools ended is kept for good: nothing is left to drain it,
// and releasing it at once would end it under the caller that still uses it.
void keepForGood(id object) {
    static auto* lock = new std::mutex;
    static auto* kept = new std::vector<id>;
    std::lock_guard guard(*lock);
    kept->push_back(object);
}

} // namespace

// Ends an instance whose storage has been destroyed: it becomes a zombie that remembers its class.
void reclaimInstance(id object) {
    Class original = object->isa;
    const std::size_t size = alignedSize(original->data->instanceSize) + extraBytes().take(object);
    object->isa = zombieClass();
    object->refs.store(reinterpret_cast<std::uintptr_t>(original));
    quarantine().add(object, size);
}

} // namespace objc::detail

std::size_t objc::zombieBytes() {
    return objc::detail::quarantine().bytes();
}

void objc::freeZombies() {
    objc::detail::quarantine().clear();
}

namespace objc::detail {

int (*s_loopLevel)() = nullptr;

void addToAutoreleasePool(id object) {
    PoolStack* pools = livePools();
    if (!pools)
        return keepForGood(object);
    if (!pools->loops.empty() && s_loopLevel)
        pools->forgetLoopsFrom(s_loopLevel() + 1);
    pools->objects.push_back(object);
}

} // namespace objc::detail

id class_createInstance(Class cls, std::size_t extraBytes) {
    if (!cls)
        return nullptr;
    const std::size_t size = objc::detail::alignedSize(cls->data->instanceSize) + extraBytes;
    auto* object = static_cast<id>(objc::allocateObjectStorage(size));
    std::memset(static_cast<void*>(object), 0, size);
    object->isa = cls;
    object->refs.store(1);
    try {
        if (extraBytes)
            objc::detail::extraBytes().note(object, extraBytes);
        objc::detail::constructStorage(cls, object);
    } catch (...) {
        objc::detail::extraBytes().take(object);
        objc::freeObjectStorage(object, size);
        throw;
    }
    return object;
}

void* objc_destructInstance(id object) {
    if (!object)
        return nullptr;
    objc::detail::destroyStorage(object->isa, object);
    return object;
}

void* object_getIndexedIvars(id object) {
    if (!object)
        return nullptr;
    if (class_isMetaClass(object->isa))
        return reinterpret_cast<Class>(object)->data->indexedIvars.get();
    return reinterpret_cast<char*>(object) + objc::detail::alignedSize(object->isa->data->instanceSize);
}

id objc_retain(id object) {
    static SEL retain = sel_registerName("retain");
    return objc_msgSend<id>(object, retain);
}

void objc_release(id object) {
    static SEL release = sel_registerName("release");
    objc_msgSend<void>(object, release);
}

id objc_autorelease(id object) {
    static SEL autorelease = sel_registerName("autorelease");
    return objc_msgSend<id>(object, autorelease);
}

// A pool pushed after the thread's pools ended gets the null token, which pops nothing.
void* objc_autoreleasePoolPush() {
    objc::detail::PoolStack* pools = objc::detail::livePools();
    return pools ? reinterpret_cast<void*>(pools->objects.size() + 1) : nullptr;
}

void objc_autoreleasePoolPop(void* token) {
    auto mark = reinterpret_cast<std::uintptr_t>(token);
    if (objc::detail::PoolStack* pools = objc::detail::livePools(); pools && mark > 0)
        pools->popTo(mark - 1);
}

std::size_t objc::autoreleasedCount() {
    objc::detail::PoolStack* pools = objc::detail::livePools();
    return pools ? pools->objects.size() : 0;
}

void objc::loopBegins(int level) {
    objc::detail::PoolStack* pools = objc::detail::livePools();
    if (!pools)
        return;
    pools->forgetLoopsFrom(level);
    pools->loops.emplace_back(level, pools->objects.size());
}

void objc::loopWillWait(int level) {
    objc::detail::PoolStack* pools = objc::detail::livePools();
    if (!pools)
        return;
    pools->forgetLoopsFrom(level + 1);
    if (pools->loops.empty() || pools->loops.back().first < level)
        pools->loops.emplace_back(level, pools->objects.size());
    pools->popTo(pools->loops.back().second);
}

void objc::setLoopLevelSource(int (*source)()) {
    objc::detail::s_loopLevel = source;
}

void objc::loopEnds(int level) {
    loopWillWait(level);
    if (objc::detail::PoolStack* pools = objc::detail::livePools())
        pools->forgetLoopsFrom(level);
}
