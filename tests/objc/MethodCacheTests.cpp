#include "tests/objc/TestClasses.h"

#include "platform/objc/detail/MethodCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using kivo::test::answer42;
using kivo::test::makeTestClass;
using kivo::test::newInstance;

namespace {

BOOL responds(id object, SEL selector) {
    return objc_msgSend<BOOL>(object, sel_registerName("respondsToSelector:"), selector);
}

NSInteger answer9(id, SEL) {
    return 9;
}

// Where a method appears after its selector was cached as missing: every receiver below must see it
// at once, by send and by respondsToSelector:.
struct AddedLater {
    const char* name;
    int classIndex; // 0 the root of the test's hierarchy, 1 its subclass, 2 the sub-subclass
    bool onMetaclass;
};

class CachedMissTest : public ::testing::TestWithParam<AddedLater> {};

TEST_P(CachedMissTest, MethodAddedAfterACachedMissIsSeenByEveryClassBelow) {
    const AddedLater& row = GetParam();
    Class chain[3] = { makeTestClass("A") };
    chain[1] = makeTestClass("B", class_getName(chain[0]));
    chain[2] = makeTestClass("C", class_getName(chain[1]));
    SEL selector = sel_registerName((std::string("late_") + row.name).c_str());
    id objects[3];
    for (int i = 0; i < 3; ++i)
        objects[i] = row.onMetaclass ? reinterpret_cast<id>(chain[i]) : newInstance(chain[i]);

    for (id object : objects) {
        EXPECT_FALSE(responds(object, selector));
        EXPECT_THROW(objc_msgSend<NSInteger>(object, selector), objc::Exception); // now a cached miss
        EXPECT_FALSE(responds(object, selector));
    }
    Class target = row.onMetaclass ? object_getClass(chain[row.classIndex]) : chain[row.classIndex];
    ASSERT_TRUE(class_addMethod(target, selector, &answer42, "q@:"));
    for (int i = 0; i < 3; ++i) {
        bool inherits = i >= row.classIndex;
        EXPECT_EQ(responds(objects[i], selector), inherits ? YES : NO) << "class " << i;
        if (inherits)
            EXPECT_EQ(objc_msgSend<NSInteger>(objects[i], selector), 42) << "class " << i;
        else
            EXPECT_THROW(objc_msgSend<NSInteger>(objects[i], selector), objc::Exception) << "class " << i;
    }
    // Every cache below now holds the method: a new implementation reaches them all at once.
    method_setImplementation(class_getInstanceMethod(target, selector), &answer9);
    for (int i = row.classIndex; i < 3; ++i)
        EXPECT_EQ(objc_msgSend<NSInteger>(objects[i], selector), 9) << "class " << i;
    class_replaceMethod(target, selector, &answer42, "q@:");
    for (int i = row.classIndex; i < 3; ++i)
        EXPECT_EQ(objc_msgSend<NSInteger>(objects[i], selector), 42) << "class " << i;
    if (!row.onMetaclass)
        for (id object : objects)
            objc_release(object);
}

INSTANTIATE_TEST_SUITE_P(Runtime, CachedMissTest,
                         ::testing::Values(AddedLater { "onTheClassItself", 2, false },
                                           AddedLater { "onTheRootOfTheChain", 0, false },
                                           AddedLater { "inTheMiddle", 1, false },
                                           AddedLater { "asAClassMethod", 0, true }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MethodCache, InstanceMethodOfTheRootClassAnswersForClassObjectsToo) {
    Class root = objc_allocateClassPair(nullptr, kivo::test::testClassName("SecondRoot").c_str(), 0);
    objc_registerClassPair(root);
    Class sub = makeTestClass("Sub", class_getName(root));
    SEL selector = sel_registerName("rootOnlyAnswer");
    EXPECT_EQ(class_getInstanceMethod(object_getClass(sub), selector), nullptr); // cached as missing
    class_addMethod(root, selector, &answer42, "q@:");
    EXPECT_EQ(objc_msgSend<NSInteger>(sub, selector), 42); // a metaclass's chain ends at the root class
}

TEST(MethodCache, ManySelectorsGrowTheCacheAndEveryAnswerStays) {
    Class cls = makeTestClass();
    id object = newInstance(cls);
    std::vector<SEL> selectors;
    for (int i = 0; i < 300; ++i) {
        selectors.push_back(sel_registerName(("grow" + std::to_string(i)).c_str()));
        if (i % 2 == 0)
            class_addMethod(cls, selectors.back(), &answer42, "q@:");
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(responds(object, selectors[i]), i % 2 == 0 ? YES : NO) << i;
    objc_release(object);
}

// Two selectors whose first slots are the same in the smallest cache (eight entries), but not in one
// twice as large, found where the runtime's own probes start.
std::pair<SEL, SEL> selectorsSharingAHome() {
    const auto slot = [](SEL selector, std::uintptr_t entries) {
        return objc::detail::firstOffset((entries - 1) * sizeof(objc::detail::CacheEntry), selector);
    };
    std::vector<SEL> made;
    for (int i = 0;; ++i) {
        SEL selector = sel_registerName(("home" + std::to_string(i)).c_str());
        for (SEL other : made)
            if (slot(other, 8) == slot(selector, 8) && slot(other, 16) != slot(selector, 16))
                return { other, selector };
        made.push_back(selector);
    }
}

bool isAtHome(Class cls, SEL selector) {
    const objc::detail::ClassCache cache = objc::detail::classCache(cls);
    const auto* home =
        objc::detail::entryAt(cache.entries, objc::detail::firstOffset(cache.firstMask, selector));
    return home->selector.load() == selector;
}

// A class that answers a few selectors keeps each in its first slot, where a send reads one slot:
// a selector whose first slot is taken grows the small cache rather than go past it, a miss too,
// and what the larger cache copies stays at home as well. Made without a send, the instance's class
// holds nothing else.
TEST(MethodCache, ASelectorWhoseFirstSlotIsTakenGrowsASmallCache) {
    const auto [first, second] = selectorsSharingAHome();
    for (const bool secondImplemented : { true, false }) {
        Class cls = makeTestClass(secondImplemented ? "Implemented" : "Missing");
        class_addMethod(cls, first, &answer42, "q@:");
        if (secondImplemented)
            class_addMethod(cls, second, &answer9, "q@:");
        id object = class_createInstance(cls, 0);
        EXPECT_EQ(objc_msgSend<NSInteger>(object, first), 42);
        if (secondImplemented)
            EXPECT_EQ(objc_msgSend<NSInteger>(object, second), 9);
        else
            EXPECT_THROW(objc_msgSend<NSInteger>(object, second), objc::Exception);
        EXPECT_TRUE(isAtHome(cls, first)) << secondImplemented;
        EXPECT_TRUE(isAtHome(cls, second)) << secondImplemented;
        EXPECT_EQ(objc_msgSend<NSInteger>(object, first), 42);
        objc_release(object);
    }
}

// A selector, not yet in `cls`'s cache, whose first slot there holds `occupant`.
SEL selectorHomedAt(Class cls, SEL occupant, const std::string& prefix) {
    const objc::detail::ClassCache cache = objc::detail::classCache(cls);
    for (int i = 0;; ++i) {
        SEL selector = sel_registerName((prefix + std::to_string(i) + ":").c_str());
        if (objc::detail::firstOffset(cache.firstMask, selector) ==
                objc::detail::firstOffset(cache.firstMask, occupant) &&
            !class_getInstanceMethod(cls, selector))
            return selector;
    }
}

NSInteger plusOne(id, SEL, NSInteger value) {
    return value + 1;
}

// A send reads only its selector's first slot inline: a class that answers many selectors puts one
// whose first slot is taken past it, where the send's out-of-line path finds it, typed or untyped,
// and still refuses a send that does not fit.
TEST(MethodCache, SendsFindSelectorsPastTheirFirstSlot) {
    Class cls = makeTestClass();
    id object = newInstance(cls);
    // Enough selectors that the cache is past the size that grows rather than share a first slot.
    std::vector<SEL> fillers;
    for (int i = 0; i < 24; ++i) {
        fillers.push_back(sel_registerName(("filler" + std::to_string(i)).c_str()));
        class_addMethod(cls, fillers.back(), &answer42, "q@:");
        ASSERT_EQ(objc_msgSend<NSInteger>(object, fillers.back()), 42);
    }
    const SEL typed = selectorHomedAt(cls, fillers[0], "pastTyped");
    class_addMethod(cls, typed, &plusOne, "q@:q");
    const SEL untyped = selectorHomedAt(cls, fillers[1], "pastUntyped");
    class_addMethod(cls, untyped, reinterpret_cast<IMP>(&plusOne), "q@:q");
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(objc_msgSend<NSInteger>(object, typed, NSInteger(4)), 5);
        EXPECT_EQ(objc_msgSend<NSInteger>(object, untyped, NSInteger(6)), 7);
        EXPECT_THROW(objc_msgSend<NSInteger>(object, typed, 4.0), objc::Exception);
    }
    EXPECT_FALSE(isAtHome(cls, typed));
    EXPECT_FALSE(isAtHome(cls, untyped));
    objc_release(object);
}

// A filter that lets nothing through for one selector, and counts how often it is asked.
std::atomic<int> s_filterCalls { 0 };
SEL s_hidden = nullptr;
Class s_implementerSeen = nullptr;

bool hideOneSelector(Class implementer, SEL selector) {
    ++s_filterCalls;
    if (selector == s_hidden)
        s_implementerSeen = implementer;
    return selector != s_hidden;
}

TEST(MethodCache, RespondsFilterIsAskedOncePerMethodUntilItChanges) {
    Class base = makeTestClass("Base");
    Class derived = makeTestClass("Derived", class_getName(base));
    s_hidden = sel_registerName("filteredAnswer");
    class_addMethod(base, s_hidden, &answer42, "q@:");
    id object = newInstance(derived);
    objc::setRespondsFilter(&hideOneSelector);
    s_filterCalls = 0;
    EXPECT_FALSE(responds(object, s_hidden));
    EXPECT_EQ(s_implementerSeen, base); // the class that implements it decides
    EXPECT_FALSE(objc_msgSend<BOOL>(derived, sel_registerName("instancesRespondToSelector:"), s_hidden));
    EXPECT_EQ(s_filterCalls, 1);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, s_hidden), 42); // the filter narrows answers, not sends

    s_hidden = nullptr;
    objc::respondsFilterChanged();
    EXPECT_TRUE(responds(object, sel_registerName("filteredAnswer")));
    EXPECT_EQ(s_filterCalls, 2);
    objc::setRespondsFilter(nullptr);
    objc_release(object);
}

// Hides one selector where one class implements it, as an availability mark does.
Class s_markedClass = nullptr;

bool hideInMarkedClass(Class implementer, SEL selector) {
    return !(implementer == s_markedClass && selector == s_hidden);
}

// A class's cache keeps the answer the filter gave for the method it inherits; when the class, or a
// class between, implements the selector itself, that answer must give way at once.
TEST(MethodCache, FilteredAnswerGivesWayToAnOverrideAddedLater) {
    for (int overrideAt : { 1, 2 }) {
        Class chain[3] = { makeTestClass("Marked" + std::to_string(overrideAt)) };
        chain[1] = makeTestClass("Middle" + std::to_string(overrideAt), class_getName(chain[0]));
        chain[2] = makeTestClass("Leaf" + std::to_string(overrideAt), class_getName(chain[1]));
        s_hidden = sel_registerName("markedInTheRoot");
        s_markedClass = chain[0];
        class_addMethod(chain[0], s_hidden, &answer42, "q@:");
        id object = newInstance(chain[2]);
        objc::setRespondsFilter(&hideInMarkedClass);
        EXPECT_FALSE(responds(object, s_hidden));
        EXPECT_FALSE(objc_msgSend<BOOL>(chain[2], sel_registerName("instancesRespondToSelector:"), s_hidden));

        class_addMethod(chain[overrideAt], s_hidden, &answer9, "q@:");
        EXPECT_TRUE(responds(object, s_hidden)) << "override in class " << overrideAt;
        EXPECT_TRUE(objc_msgSend<BOOL>(chain[2], sel_registerName("instancesRespondToSelector:"), s_hidden));
        EXPECT_FALSE(objc_msgSend<BOOL>(chain[0], sel_registerName("instancesRespondToSelector:"), s_hidden));
        objc::setRespondsFilter(nullptr);
        s_hidden = nullptr;
        objc_release(object);
    }
}

// Nothing a cache holds for a selector, an empty slot included, lets a send through that no method
// answers: a null selector raises as an unrecognised one does, before and after the cache fills.
TEST(MethodCache, SendWithANullSelectorRaises) {
    id object = newInstance(makeTestClass());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_THROW(objc_msgSend<NSInteger>(object, SEL(nullptr)), objc::Exception);
        EXPECT_THROW(objc_msgSend<void>(object, SEL(nullptr), 1.5), objc::Exception);
        EXPECT_FALSE(responds(object, nullptr));
        objc_msgSend<id>(object, sel_registerName("self")); // the cache now holds entries
    }
    objc_release(object);
}

// A send racing method_setImplementation must call either function with its own argument layout or
// raise the mismatch; never the new function as the old signature says. Each swap also retires the
// old record, so the reclamation runs under the sanitizers while readers are busy.
NSInteger integerTwin(id, SEL, NSInteger value) {
    return value + 1;
}
double doubleTwin(id, SEL, double value) {
    return value * 2;
}

// An instance of a fresh class whose twin: is integerTwin, typed. Made without a send, so that its
// class's cache holds twin: alone, in its first slot, with room for more.
struct TwinObject {
    TwinObject() {
        class_addMethod(cls, selector, &integerTwin, "q@:q");
        method = class_getInstanceMethod(cls, selector);
        object = class_createInstance(cls, 0);
    }
    TwinObject(const TwinObject&) = delete;
    TwinObject& operator=(const TwinObject&) = delete;
    ~TwinObject() { objc_release(object); }

    Class cls = makeTestClass();
    SEL selector = sel_registerName("twin:");
    Method method = nullptr;
    id object = nil;
};

TEST(MethodCache, SendsRacingImplementationSwapsBetweenTwoSignaturesNeverCallWrongly) {
    TwinObject twin;
    const auto& [cls, selector, method, object] = twin;
    std::atomic<bool> done { false };
    std::atomic<long> wrong { 0 }, called { 0 };

    auto sender = [&](bool asInteger) {
        while (!done.load(std::memory_order_relaxed)) {
            try {
                bool right = asInteger ? objc_msgSend<NSInteger>(object, selector, NSInteger(20)) == 21
                                       : objc_msgSend<double>(object, selector, 2.5) == 5.0;
                wrong += !right;
                ++called;
            } catch (const objc::Exception& e) {
                if (e.reason().find("but implemented as") == std::string::npos)
                    ++wrong;
            }
        }
    };
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back(sender, i % 2 == 0);
    for (int swap = 0; swap < 20000 || called.load() < 20000; ++swap) {
        if (swap % 2 == 0)
            method_setImplementation(method, &doubleTwin);
        else
            method_setImplementation(method, &integerTwin);
    }
    done = true;
    for (std::thread& thread : senders)
        thread.join();
    objc::reclaimRetiredMemory();
    EXPECT_EQ(wrong.load(), 0);
}

// A send that found its method at home before a swap to another signature must not find the old
// function there after it: the old signature raises, the new one and an untyped function answer.
TEST(MethodCache, ASwapToAnotherSignatureLeavesNoSendOnTheOldFunction) {
    TwinObject twin;
    const auto& [cls, selector, method, object] = twin;
    const auto sendInteger = [&] { return objc_msgSend<NSInteger>(object, selector, NSInteger(20)); };
    EXPECT_EQ(sendInteger(), 21);
    ASSERT_TRUE(isAtHome(cls, selector));
    method_setImplementation(method, &doubleTwin);
    for (int pass = 0; pass < 2; ++pass) // the second finds what the first left in the cache
        EXPECT_THROW(sendInteger(), objc::Exception);
    EXPECT_EQ(objc_msgSend<double>(object, selector, 2.5), 5.0);
    method_setImplementation(method, reinterpret_cast<IMP>(&integerTwin));
    EXPECT_EQ(sendInteger(), 21);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector, NSInteger(1)), 2);
}

// Caches of one class grow while other threads probe them, and misses are filled concurrently.
TEST(MethodCache, ConcurrentFillsAndGrowthKeepEveryAnswer) {
    Class cls = makeTestClass();
    std::vector<SEL> selectors;
    for (int i = 0; i < 512; ++i) {
        selectors.push_back(sel_registerName(("fill" + std::to_string(i)).c_str()));
        if (i % 3 == 0)
            class_addMethod(cls, selectors.back(), &answer42, "q@:");
    }
    id object = newInstance(cls);
    std::atomic<long> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round)
                for (int i = 0; i < 512; ++i) {
                    int index = (i * 7 + t * 131) % 512;
                    bool expected = index % 3 == 0;
                    wrong += (responds(object, selectors[index]) == YES) != expected;
                }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    objc_release(object);
}

} // namespace
