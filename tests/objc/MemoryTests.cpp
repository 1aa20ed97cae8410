#include "platform/objc/LoopPools.h"
#include "platform/objc/ObjectHeap.h"
#include "platform/objc/ZombieQuarantine.h"
#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

using kivo::test::makeTestClass;

namespace {

struct Tracked {
    std::shared_ptr<int> alive = std::make_shared<int>(1);
};

objc::Ivars<Tracked> s_tracked;

Class trackedClass() {
    static Class cls = objc::ClassBuilder("MemoryTests_Tracked", "NSObject")
                           .storage(s_tracked)
                           .method("alive", [](id self, SEL) { return s_tracked(self).alive.get(); })
                           .registerClass();
    return cls;
}

NSUInteger retainCount(id object) {
    return objc_msgSend<NSUInteger>(object, sel_registerName("retainCount"));
}

TEST(Memory, RetainReleaseAndDeallocDestroyTheStorage) {
    id object = objc_msgSend<id>(trackedClass(), sel_registerName("new"));
    std::weak_ptr<int> watch = s_tracked(object).alive;
    EXPECT_EQ(retainCount(object), 1u);
    EXPECT_EQ(objc_retain(object), object);
    EXPECT_EQ(retainCount(object), 2u);
    objc_release(object);
    EXPECT_FALSE(watch.expired());
    objc_release(object);
    EXPECT_TRUE(watch.expired());
}

TEST(Memory, OverReleaseRaisesInsteadOfCorruptingMemory) {
    id object = objc_msgSend<id>(trackedClass(), sel_registerName("new"));
    objc_release(object);
    try {
        objc_release(object);
        FAIL() << "over-release was not caught";
    } catch (const objc::Exception& e) {
        EXPECT_TRUE(
            std::regex_match(e.reason(), std::regex("\\*\\*\\* -\\[MemoryTests_Tracked release\\]: "
                                                    "message sent to deallocated instance 0x[0-9a-f]+")));
    }
    EXPECT_THROW(objc_msgSend<void*>(object, sel_registerName("alive")), objc::Exception);
}

// The object storage is told each block's size as it takes it back (the sanitizer build checks
// it): an instance's indexed ivars count too, once it leaves the zombie quarantine.
TEST(Memory, InstancesWithIndexedIvarsGoBackWhole) {
    std::vector<std::weak_ptr<int>> watches;
    for (std::size_t extra : { 8, 40, 1000 }) {
        id object = class_createInstance(trackedClass(), extra);
        auto* bytes = static_cast<unsigned char*>(object_getIndexedIvars(object));
        std::fill(bytes, bytes + extra, 0xAB);
        watches.push_back(s_tracked(object).alive);
        objc_release(object);
    }
    // Enough deallocations to push them out of the quarantine (16384 objects).
    for (int churn = 0; churn < (1 << 14) + 8; ++churn)
        objc_release(objc_msgSend<id>(trackedClass(), sel_registerName("new")));
    for (const auto& watch : watches)
        EXPECT_TRUE(watch.expired());
}

// Large objects dying by the dozen keep no more storage than the quarantine's bound (64 of 64 KB
// would keep 4 MB), and the latest of them still raises at a late message.
TEST(Memory, TheQuarantineKeepsItsBoundOfLargeObjects) {
    id latest = nullptr;
    for (int i = 0; i < 64; ++i) {
        latest = class_createInstance(trackedClass(), 64 * 1024);
        objc_release(latest);
    }
    EXPECT_LT(objc::zombieBytes(), 2 * objc::kZombieStorageBound);
    EXPECT_THROW(objc_msgSend<void*>(latest, sel_registerName("alive")), objc::Exception);
}

TEST(Memory, SubclassMadeAtRunTimeInheritsStorageAndDeallocChain) {
    Class sub = objc_allocateClassPair(trackedClass(), kivo::test::testClassName().c_str(), 8);
    static bool s_subclassDealloc;
    s_subclassDealloc = false;
    class_addMethod(
        sub, sel_registerName("dealloc"),
        +[](id self, SEL selector) {
            s_subclassDealloc = true;
            objc_super super { self, class_getSuperclass(object_getClass(self)) };
            objc_msgSendSuper<void>(&super, selector);
        },
        "v@:");
    objc_registerClassPair(sub);
    id object = objc_msgSend<id>(sub, sel_registerName("new"));
    std::weak_ptr<int> watch = s_tracked(object).alive;
    EXPECT_EQ(objc_msgSend<int*>(object, sel_registerName("alive")), watch.lock().get());
    objc_release(object);
    EXPECT_TRUE(s_subclassDealloc);
    EXPECT_TRUE(watch.expired());
}

TEST(Memory, AutoreleasePoolsNest) {
    Class cls = makeTestClass();
    id outer = objc_msgSend<id>(cls, sel_registerName("new"));
    id inner = objc_msgSend<id>(cls, sel_registerName("new"));
    objc_retain(outer);
    objc_retain(inner);
    {
        objc::AutoreleasePool outerPool;
        objc_autorelease(outer);
        {
            objc::AutoreleasePool innerPool;
            objc_autorelease(inner);
            EXPECT_EQ(retainCount(inner), 2u);
        }
        EXPECT_EQ(retainCount(inner), 1u);
        EXPECT_EQ(retainCount(outer), 2u);
        outerPool.drain();
        EXPECT_EQ(retainCount(outer), 1u);
    }
    objc_release(outer);
    objc_release(inner);
}

// As the run loop keeps them: a loop nested in a turn (a modal dialog's) releases at its waits only
// what it autoreleased, the turn's objects stay until the outer loop waits; a pool that ends below a
// loop's start leaves the loop what is autoreleased after it.
TEST(Memory, ALoopReleasesOnlyWhatItAutoreleased) {
    Class cls = makeTestClass();
    id turns = objc_msgSend<id>(cls, sel_registerName("new"));
    id modals = objc_msgSend<id>(cls, sel_registerName("new"));
    const auto autoreleaseOnce = [](id object) { objc_autorelease(objc_retain(object)); };
    static int level = 1; // the loop running now
    objc::setLoopLevelSource([] { return level; });
    objc::AutoreleasePool pool;
    objc::loopBegins(1);
    autoreleaseOnce(turns);
    level = 2;
    objc::loopWillWait(2); // the modal loop's first wait
    autoreleaseOnce(modals);
    objc::loopWillWait(2);
    EXPECT_EQ(retainCount(modals), 1u);
    EXPECT_EQ(retainCount(turns), 2u);
    autoreleaseOnce(modals);
    level = 1;
    objc::loopWillWait(1); // the modal loop ended: its last turn's objects go with the outer turn's
    EXPECT_EQ(retainCount(modals), 1u);
    EXPECT_EQ(retainCount(turns), 1u);
    {
        objc::AutoreleasePool inner;
        autoreleaseOnce(turns);
        objc::loopBegins(1);
    }
    EXPECT_EQ(retainCount(turns), 1u);
    autoreleaseOnce(modals);
    objc::loopWillWait(1);
    EXPECT_EQ(retainCount(modals), 1u);

    // Two modal loops in one turn: what the turn autoreleases between them ends the first, so the
    // second's waits leave it alone.
    level = 2;
    objc::loopWillWait(2);
    level = 1;
    autoreleaseOnce(turns);
    level = 2;
    objc::loopWillWait(2);
    EXPECT_EQ(retainCount(turns), 2u);
    level = 1;
    objc::loopWillWait(1);
    EXPECT_EQ(retainCount(turns), 1u);
    objc::setLoopLevelSource(nullptr);
    objc::loopEnds(1);
    objc_release(turns);
    objc_release(modals);
}

// A thread-local made before the thread's first autorelease is destroyed after its pools: what its
// destructor autoreleases then stays alive instead of landing in a freed pool.
TEST(Memory, AnAutoreleaseAfterTheThreadsPoolsEndedKeepsTheObject) {
    struct ReleasesLate {
        id object = nullptr;
        ~ReleasesLate() { objc_autorelease(object); }
    };
    id late = objc_msgSend<id>(trackedClass(), sel_registerName("new"));
    std::weak_ptr<int> alive = s_tracked(late).alive;
    std::thread([late] {
        thread_local ReleasesLate holder;
        holder.object = late;
        objc::AutoreleasePool pool;
        objc_autorelease(objc_msgSend<id>(trackedClass(), sel_registerName("new")));
    }).join();
    EXPECT_FALSE(alive.expired());
    EXPECT_EQ(retainCount(late), 1u);
}

TEST(Memory, ClassObjectsIgnoreReferenceCounting) {
    Class cls = makeTestClass();
    objc_retain(cls);
    objc_release(cls);
    objc_release(cls);
    EXPECT_EQ(objc_msgSend<Class>(cls, sel_registerName("class")), cls);
}

} // namespace
