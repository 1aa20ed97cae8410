#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <regex>
#include <string>

using kivo::test::answer42;
using kivo::test::makeTestClass;
using kivo::test::newInstance;
using kivo::test::Quad;

namespace {

std::string raisedReason(const std::function<void()>& send) {
    try {
        send();
    } catch (const objc::Exception& e) {
        return e.reason();
    }
    return "nothing raised";
}

NSInteger answer7(id, SEL) {
    return 7;
}

// One send as code writes it, alone in a section of its own so that its size can be read.
[[maybe_unused, gnu::noipa, gnu::section("kivo_send_site")]] NSInteger sendAtASite(id receiver, SEL selector,
                                                                                   NSInteger value) {
    return objc_msgSend<NSInteger>(receiver, selector, value);
}

} // namespace

extern "C" const char __start_kivo_send_site[];
extern "C" const char __stop_kivo_send_site[];

namespace {

// Every call site carries a send's inline code: the check of the selector's first cache slot and the
// call, everything else out of line. A send in a loop then fits one 64-byte fetch line with the loop,
// and the program carries half the code a send (91 bytes here; 186 with the probe past the first
// slot inline, which cost a send in a loop a cycle more than a virtual call).
TEST(MessageSend, ASendSiteCarriesOnlyTheFirstSlotsCheck) {
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__) && defined(__x86_64__)
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("plusOne:"), +[](id, SEL, NSInteger value) { return value + 1; }, "q@:q");
    id object = newInstance(cls);
    EXPECT_EQ(sendAtASite(object, sel_registerName("plusOne:"), 1), 2);
    EXPECT_LE(__stop_kivo_send_site - __start_kivo_send_site, 128);
    objc_release(object);
#else
    GTEST_SKIP() << "a send site's size is what an optimised x86-64 build without sanitizers makes";
#endif
}

TEST(MessageSend, CallsTypedMethodWithScalarArgumentsAndResult) {
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("scale:by:"),
        +[](id, SEL, NSInteger value, double factor) { return static_cast<double>(value) * factor; },
        "d@:qd");
    id object = newInstance(cls);
    EXPECT_DOUBLE_EQ(objc_msgSend<double>(object, sel_registerName("scale:by:"), NSInteger(4), 2.5), 10.0);
    objc_release(object);
}

TEST(MessageSend, PassesAndReturnsStructuresByValue) {
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("grow:"),
        +[](id, SEL, Quad quad) {
            return Quad { quad.a - 1, quad.b - 1, quad.c + 2, quad.d + 2 };
        },
        "{Quad=dddd}@:{Quad=dddd}");
    id object = newInstance(cls);
    Quad grown = objc_msgSend_stret<Quad>(object, sel_registerName("grow:"), Quad { 10, 20, 30, 40 });
    EXPECT_EQ(grown, (Quad { 9, 19, 32, 42 }));
    objc_release(object);
}

TEST(MessageSend, MessageToNilAnswersZero) {
    id nothing = nil;
    EXPECT_EQ(objc_msgSend<NSInteger>(nothing, sel_registerName("count")), 0);
    EXPECT_EQ(objc_msgSend<id>(nothing, sel_registerName("anything")), nil);
    EXPECT_EQ(objc_msgSend<double>(nothing, sel_registerName("doubleValue")), 0.0);
    EXPECT_EQ(objc_msgSend<Quad>(nothing, sel_registerName("frame")), (Quad { 0, 0, 0, 0 }));
    objc_msgSend<void>(nothing, sel_registerName("release"));
}

TEST(MessageSend, UnrecognizedSelectorRaisesWithObjectiveCText) {
    Class cls = makeTestClass();
    id object = newInstance(cls);
    std::string name = class_getName(cls);
    EXPECT_TRUE(std::regex_match(
        raisedReason([&] { objc_msgSend<void>(object, sel_registerName("bar:"), nil); }),
        std::regex("-\\[" + name + " bar:\\]: unrecognized selector sent to instance 0x[0-9a-f]+")));
    EXPECT_TRUE(std::regex_match(
        raisedReason([&] { objc_msgSend<void>(cls, sel_registerName("bar")); }),
        std::regex("\\+\\[" + name + " bar\\]: unrecognized selector sent to class 0x[0-9a-f]+")));
    objc_release(object);
}

// A proxy that forwards what it lacks to its target, and answers its own methods itself; a target
// that lacks the method too raises in the target's name.
TEST(MessageSend, ForwardingTargetTakesMessagesTheReceiverLacks) {
    Class targetClass = makeTestClass("Target");
    class_addMethod(
        targetClass, sel_registerName("scaled:"), +[](id self, SEL, double value) { return value * 2; },
        "d@:d");
    Class proxyClass = makeTestClass("Proxy");
    static id s_forwardTarget = nil;
    class_addMethod(
        proxyClass, sel_registerName("forwardingTargetForSelector:"),
        +[](id, SEL, SEL) { return s_forwardTarget; }, "@@::");
    class_addMethod(proxyClass, sel_registerName("answer"), &answer42, "q@:");
    id target = newInstance(targetClass);
    id proxy = newInstance(proxyClass);
    s_forwardTarget = target;
    for (int pass = 0; pass < 2; ++pass) // the second send finds the miss in the cache
        EXPECT_DOUBLE_EQ(objc_msgSend<double>(proxy, sel_registerName("scaled:"), 1.5), 3.0);
    EXPECT_EQ(objc_msgSend<NSInteger>(proxy, sel_registerName("answer")), 42);
    EXPECT_TRUE(std::regex_search(raisedReason([&] { objc_msgSend<void>(proxy, sel_registerName("bar")); }),
                                  std::regex("-\\[" + std::string(class_getName(targetClass)) + " bar\\]")));
    s_forwardTarget = nil;
    EXPECT_TRUE(std::regex_search(raisedReason([&] { objc_msgSend<void>(proxy, sel_registerName("bar")); }),
                                  std::regex("-\\[" + std::string(class_getName(proxyClass)) + " bar\\]")));
    objc_release(proxy);
    objc_release(target);
}

TEST(MessageSend, SendThatDoesNotFitTheMethodRaisesNamingBothSignatures) {
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("setWidth:"), +[](id, SEL, NSInteger) {}, "v@:q");
    id object = newInstance(cls);
    std::string name = class_getName(cls);
    EXPECT_EQ(raisedReason([&] { objc_msgSend<void>(object, sel_registerName("setWidth:"), 3.0); }),
              "-[" + name + " setWidth:] called as \"v@:d\" but implemented as \"v@:q\"");
    EXPECT_EQ(raisedReason([&] { objc_msgSend<id>(object, sel_registerName("setWidth:"), NSInteger(3)); }),
              "-[" + name + " setWidth:] called as \"@@:q\" but implemented as \"v@:q\"");
    objc_msgSend<void>(object, sel_registerName("setWidth:"), NSInteger(3));
    objc_release(object);
}

TEST(MessageSend, ObjectIdsAndSixtyFourBitIntegersAreTheSameKind) {
    // The system's callbacks take every object as a pointer-sized integer.
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("echo:"), +[](std::int64_t, std::int64_t, std::int64_t value) { return value; },
        "@@:@");
    id object = newInstance(cls);
    EXPECT_EQ(objc_msgSend<id>(object, sel_registerName("echo:"), object), object);
    objc_release(object);
}

TEST(MessageSend, RegisteredEncodingIsKeptAsGivenAndNeverRefusesACall) {
    Class cls = makeTestClass();
    SEL rect = sel_registerName("rect");
    SEL flag = sel_registerName("flag:");
    class_addMethod(
        cls, rect,
        +[](id, SEL) {
            return Quad { 1, 2, 3, 4 };
        },
        "ffff");
    class_addMethod(
        cls, flag, +[](id, SEL, NSUInteger value) { return value + 1; }, "v@:L");
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(cls, rect)), "ffff");
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(cls, flag)), "v@:L");
    id object = newInstance(cls);
    EXPECT_EQ(objc_msgSend<Quad>(object, rect), (Quad { 1, 2, 3, 4 }));
    EXPECT_EQ(objc_msgSend<NSUInteger>(object, flag, NSUInteger(1)), 2u);
    objc_release(object);
}

// A builder's method is described by its function unless given types; given types outlive the text
// they were read from.
TEST(MessageSend, BuilderMethodsKeepTheirFunctionsEncodingOrTheTypesGiven) {
    const std::string name = class_getName(makeTestClass("Encodings"));
    auto given = std::make_unique<std::string>("v@:{Quad=ffff}");
    objc::ClassBuilder::extend(name.c_str())
        .method("quadAt:", [](id, SEL, NSInteger) { return Quad {}; })
        .method(
            "takeQuad:", [](id, SEL, Quad) {}, given->c_str())
        .classMethod("flag", [](id, SEL) -> BOOL { return YES; });
    given.reset();
    Class cls = NSClassFromString(name);
    Method quadAt = class_getInstanceMethod(cls, sel_registerName("quadAt:"));
    Method takeQuad = class_getInstanceMethod(cls, sel_registerName("takeQuad:"));
    EXPECT_STREQ(method_getTypeEncoding(quadAt), "{Quad=dddd}@:q");
    EXPECT_STREQ(method_getTypeEncoding(takeQuad), "v@:{Quad=ffff}");
    EXPECT_EQ(objc::methodSignature(takeQuad), "v@:{Quad=dddd}");
    EXPECT_STREQ(method_getTypeEncoding(class_getClassMethod(cls, sel_registerName("flag"))), "c@:");
    EXPECT_TRUE(objc_msgSend<BOOL>(reinterpret_cast<id>(cls), sel_registerName("flag")));
}

TEST(MessageSend, UntypedMethodsAreCalledAsTheSendSays) {
    Class cls = makeTestClass();
    SEL selector = sel_registerName("answer");
    EXPECT_TRUE(class_addMethod(cls, selector, reinterpret_cast<IMP>(&answer42), "q@:"));
    id object = newInstance(cls);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 42);
    objc_release(object);
}

TEST(MessageSend, ClassMethodsLiveOnTheMetaclass) {
    Class cls = makeTestClass();
    class_addMethod(
        object_getClass(cls), sel_registerName("make"), +[](id, SEL) { return NSInteger(5); }, "q@:");
    EXPECT_TRUE(class_isMetaClass(object_getClass(cls)));
    EXPECT_EQ(objc_msgSend<NSInteger>(cls, sel_registerName("make")), 5);
    EXPECT_NE(class_getClassMethod(cls, sel_registerName("make")), nullptr);
    EXPECT_EQ(class_getInstanceMethod(cls, sel_registerName("make")), nullptr);
    EXPECT_TRUE(objc_msgSend<BOOL>(cls, sel_registerName("respondsToSelector:"), sel_registerName("make")));
    EXPECT_FALSE(
        objc_msgSend<BOOL>(cls, sel_registerName("instancesRespondToSelector:"), sel_registerName("make")));
}

TEST(MessageSend, AddMethodRefusesWhatTheClassAlreadyHasButOverridesInheritedOnes) {
    Class base = makeTestClass("Base");
    Class derived = makeTestClass("Derived", class_getName(base));
    SEL selector = sel_registerName("answer");
    EXPECT_TRUE(class_addMethod(base, selector, &answer42, "q@:"));
    EXPECT_FALSE(class_addMethod(base, selector, &answer7, "q@:"));
    id object = newInstance(derived);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 42); // cached from the superclass
    EXPECT_TRUE(class_addMethod(derived, selector, &answer7, "q@:"));
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 7); // the override replaces the cached entry
    objc_release(object);
}

TEST(MessageSend, ReplaceMethodReturnsTheOldImplementationAndSubclassesSeeTheNewOne) {
    Class base = makeTestClass("Base");
    Class derived = makeTestClass("Derived", class_getName(base));
    SEL selector = sel_registerName("answer");
    EXPECT_EQ(class_replaceMethod(base, selector, &answer42, "q@:"), nullptr); // adds when missing
    id object = newInstance(derived);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 42);

    IMP old = class_replaceMethod(base, selector, &answer7, "q@:");
    EXPECT_EQ(old, reinterpret_cast<IMP>(&answer42));
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 7);

    Method method = class_getInstanceMethod(derived, selector); // found on the superclass
    EXPECT_EQ(method_setImplementation(method, &answer42), reinterpret_cast<IMP>(&answer7));
    EXPECT_EQ(method_getImplementation(method), reinterpret_cast<IMP>(&answer42));
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 42);

    // Replacing on the subclass adds a method there and leaves the superclass alone.
    EXPECT_EQ(class_replaceMethod(derived, selector, &answer7, "q@:"), nullptr);
    id baseObject = newInstance(base);
    EXPECT_EQ(objc_msgSend<NSInteger>(object, selector), 7);
    EXPECT_EQ(objc_msgSend<NSInteger>(baseObject, selector), 42);
    objc_release(object);
    objc_release(baseObject);
}

TEST(MessageSend, SuperSendStartsAtTheGivenClass) {
    Class base = makeTestClass("Base");
    Class derived = makeTestClass("Derived", class_getName(base));
    SEL selector = sel_registerName("answer");
    class_addMethod(base, selector, &answer42, "q@:");
    class_addMethod(derived, selector, &answer7, "q@:");
    id object = newInstance(derived);
    objc_super super { object, base };
    EXPECT_EQ(objc_msgSendSuper<NSInteger>(&super, selector), 42);
    objc_release(object);
}

TEST(MessageSend, PerformSelectorVariants) {
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("first:second:"), +[](id, SEL, id first, id) { return first; }, "@@:@@");
    class_addMethod(
        cls, sel_registerName("touch:"), +[](id self, SEL, id) {}, "v@:@");
    class_addMethod(
        cls, sel_registerName("me"), +[](id self, SEL) { return self; }, "@@:");
    id object = newInstance(cls);
    SEL perform = sel_registerName("performSelector:");
    SEL perform1 = sel_registerName("performSelector:withObject:");
    SEL perform2 = sel_registerName("performSelector:withObject:withObject:");
    EXPECT_EQ(objc_msgSend<id>(object, perform, sel_registerName("me")), object);
    EXPECT_EQ(objc_msgSend<id>(object, perform1, sel_registerName("touch:"), object), nil);
    EXPECT_EQ(objc_msgSend<id>(object, perform2, sel_registerName("first:second:"), object, nil), object);
    EXPECT_THROW(objc_msgSend<id>(object, perform, sel_registerName("missing")), objc::Exception);
    objc_release(object);
}

TEST(MessageSend, RaiseHookLetsTheFrameworkThrowItsOwnType) {
    struct FrameworkError : objc::Exception {
        using objc::Exception::Exception;
    };
    objc::setRaiseHook(
        [](const std::string& name, const std::string& reason) { throw FrameworkError(name, reason); });
    Class cls = makeTestClass();
    EXPECT_THROW(objc_msgSend<void>(cls, sel_registerName("nope")), FrameworkError);
    objc::setRaiseHook(nullptr);
    EXPECT_THROW(objc_msgSend<void>(cls, sel_registerName("nope")), objc::Exception);
}

} // namespace
