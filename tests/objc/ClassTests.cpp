#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using kivo::test::makeTestClass;

namespace {

TEST(Classes, LookUpByNameAndWalkTheHierarchy) {
    Class root = NSClassFromString("NSObject");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(objc_getClass("NSObject"), root);
    EXPECT_EQ(NSClassFromString("NoSuchClass"), nullptr);
    EXPECT_EQ(class_getSuperclass(root), nullptr);

    Class cls = makeTestClass();
    EXPECT_EQ(class_getSuperclass(cls), root);
    EXPECT_EQ(NSClassFromString(class_getName(cls)), cls);
    // The metaclass chain ends at the root metaclass, whose superclass is the root class.
    Class rootMeta = object_getClass(root);
    EXPECT_EQ(class_getSuperclass(object_getClass(cls)), rootMeta);
    EXPECT_EQ(object_getClass(rootMeta), rootMeta);
    EXPECT_EQ(class_getSuperclass(rootMeta), root);
}

TEST(Classes, AllocatedPairIsInvisibleUntilRegisteredAndNamesAreUnique) {
    const std::string pairName = kivo::test::testClassName("PendingPair");
    const char* name = pairName.c_str();
    Class cls = objc_allocateClassPair(NSClassFromString("NSObject"), name, 0);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(NSClassFromString(name), nullptr);
    EXPECT_EQ(objc_allocateClassPair(NSClassFromString("NSObject"), name, 0), nullptr);
    objc_registerClassPair(cls);
    EXPECT_EQ(NSClassFromString(name), cls);
}

TEST(Classes, ExtraBytesOfAClassPairAreItsIndexedIvars) {
    Class cls = objc_allocateClassPair(NSClassFromString("NSObject"),
                                       kivo::test::testClassName("WithExtraBytes").c_str(), 16);
    objc_registerClassPair(cls);
    auto* bytes = static_cast<unsigned char*>(object_getIndexedIvars(cls));
    ASSERT_NE(bytes, nullptr);
    bytes[15] = 0xAB;
    EXPECT_EQ(static_cast<unsigned char*>(object_getIndexedIvars(cls))[15], 0xAB);
}

TEST(Classes, IntrospectionMessages) {
    Class base = makeTestClass("Base");
    Class derived = makeTestClass("Derived", class_getName(base));
    id object = objc_msgSend<id>(derived, sel_registerName("new"));
    SEL isKind = sel_registerName("isKindOfClass:");
    SEL isMember = sel_registerName("isMemberOfClass:");
    EXPECT_TRUE(objc_msgSend<BOOL>(object, isKind, base));
    EXPECT_TRUE(objc_msgSend<BOOL>(object, isKind, NSClassFromString("NSObject")));
    EXPECT_FALSE(objc_msgSend<BOOL>(object, isMember, base));
    EXPECT_TRUE(objc_msgSend<BOOL>(object, isMember, derived));
    EXPECT_EQ(objc_msgSend<Class>(object, sel_registerName("class")), derived);
    EXPECT_EQ(objc_msgSend<Class>(object, sel_registerName("superclass")), base);
    EXPECT_EQ(objc_msgSend<Class>(derived, sel_registerName("class")), derived);
    EXPECT_TRUE(objc_msgSend<BOOL>(derived, sel_registerName("isSubclassOfClass:"), base));
    EXPECT_TRUE(
        objc_msgSend<BOOL>(object, sel_registerName("respondsToSelector:"), sel_registerName("retain")));
    EXPECT_FALSE(
        objc_msgSend<BOOL>(object, sel_registerName("respondsToSelector:"), sel_registerName("fly")));
    EXPECT_TRUE(class_respondsToSelector(derived, sel_registerName("init")));
    EXPECT_TRUE(objc_msgSend<BOOL>(object, sel_registerName("isEqual:"), object));
    objc_release(object);
}

TEST(Selectors, InternedByNameAndSafeFromManyThreads) {
    EXPECT_EQ(sel_registerName("windowWillMove:"), NSSelectorFromString("windowWillMove:"));
    EXPECT_STREQ(sel_getName(sel_registerName("windowWillMove:")), "windowWillMove:");
    EXPECT_EQ(NSSelectorFromString(""), nullptr);

    // Enough new names that the table grows while threads read it; every thread gets the same record.
    std::vector<std::thread> threads;
    std::vector<std::vector<SEL>> seen(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < 6000; ++i)
                seen[t].push_back(
                    sel_registerName(("threaded" + std::to_string((i + t * 750) % 6000)).c_str()));
            std::rotate(seen[t].begin(), seen[t].begin() + (6000 - t * 750) % 6000, seen[t].end());
        });
    for (auto& thread : threads)
        thread.join();
    for (const auto& selectors : seen)
        EXPECT_EQ(selectors, seen.front());
    EXPECT_STREQ(sel_getName(seen.front()[4321]), "threaded4321");
}

TEST(Classes, SendsRetainsAndLookUpsFromWorkerThreads) {
    Class cls = makeTestClass();
    SEL add = sel_registerName("add:");
    class_addMethod(
        cls, add, +[](id, SEL, NSInteger value) { return value + 1; }, "q@:q");
    id shared = objc_msgSend<id>(cls, sel_registerName("new"));
    std::vector<std::thread> threads;
    std::atomic<NSInteger> total { 0 };
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                objc_retain(shared);
                total += objc_msgSend<NSInteger>(shared, add, NSInteger(0));
                EXPECT_EQ(NSClassFromString(class_getName(cls)), cls);
                objc_release(shared);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(total.load(), 8 * 5000);
    EXPECT_EQ(objc_msgSend<NSUInteger>(shared, sel_registerName("retainCount")), 1u);
    objc_release(shared);
}

TEST(Protocols, ConformanceThroughSuperclassesAndAdoptedProtocols) {
    Protocol* base = objc::declareProtocol("ProtocolsTest_Base");
    Protocol* derived = objc::declareProtocol("ProtocolsTest_Derived", { "ProtocolsTest_Base" });
    EXPECT_EQ(objc_getProtocol("ProtocolsTest_Derived"), derived);
    EXPECT_EQ(objc_getProtocol("ProtocolsTest_Missing"), nullptr);
    EXPECT_TRUE(protocol_conformsToProtocol(derived, base));
    EXPECT_FALSE(protocol_conformsToProtocol(base, derived));

    Class parent = makeTestClass("Parent");
    Class child = makeTestClass("Child", class_getName(parent));
    EXPECT_TRUE(class_addProtocol(parent, derived));
    EXPECT_FALSE(class_addProtocol(parent, derived));
    EXPECT_TRUE(class_conformsToProtocol(parent, base));
    EXPECT_FALSE(class_conformsToProtocol(child, derived)); // the class itself only
    id object = objc_msgSend<id>(child, sel_registerName("new"));
    EXPECT_TRUE(objc_msgSend<BOOL>(object, sel_registerName("conformsToProtocol:"), base));
    EXPECT_TRUE(objc_msgSend<BOOL>(child, sel_registerName("conformsToProtocol:"), derived));
    objc_release(object);
}

} // namespace
