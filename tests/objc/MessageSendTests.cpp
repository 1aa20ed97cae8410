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

// A send site's code is what an optimised x86-64 build without sanitizers makes.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__) && defined(__x86_64__)
#define KIVO_READS_SEND_SITE 1
#endif

namespace {

#ifdef KIVO_READS_SEND_SITE
// The bytes of an instruction's ModRM operand that start at `code`: the ModRM byte, a SIB byte and a
// displacement.
std::size_t operandLength(const unsigned char* code) {
    const unsigned mod = code[0] >> 6;
    const unsigned rm = code[0] & 7;
    if (mod == 3)
        return 1;
    const bool sib = rm == 4;
    if (mod == 0)
        return (rm == 5 || (sib && (code[1] & 7) == 5)) ? 1 + sib + 4 : 1 + sib;
    return 1 + sib + (mod == 1 ? 1 : 4);
}

struct Instruction {
    std::size_t length; // 0 for an opcode outside what a compiled send carries
    bool call = false;
    bool indirectJump = false;
    bool conditional = false;
};

// An instruction of the 0x0F page, `code` at the byte past 0x0F; `prefixed` bytes come before.
Instruction decodeTwoByte(const unsigned char* code, std::size_t prefixed) {
    const unsigned op = code[0];
    const auto with = [&](std::size_t operand) { return Instruction { prefixed + 1 + operand }; };
    if (op == 0x05 || op == 0x0B || (op >= 0xC8 && op <= 0xCF))
        return with(0);
    if (op >= 0x80 && op <= 0x8F)
        return { prefixed + 5, false, false, true };
    if (op == 0xBA || op == 0xA4 || op == 0xAC)
        return with(operandLength(code + 1) + 1);
    const bool hasOperand = op == 0x1F || (op >= 0x10 && op <= 0x17) || (op >= 0x28 && op <= 0x2F) ||
                            (op >= 0x40 && op <= 0x4F) || (op >= 0x90 && op <= 0x9F) || op == 0xAF ||
                            op == 0xA3 || op == 0xAB || op == 0xB6 || op == 0xB7 || op == 0xBE ||
                            op == 0xBF || op == 0x57 || op == 0xEF || op == 0x6E || op == 0x7E || op == 0xD6;
    return hasOperand ? with(operandLength(code + 1)) : Instruction { 0 };
}

// Decodes the x86-64 instruction at `start`: its length, and whether it calls or jumps indirectly.
Instruction decode(const unsigned char* start) {
    const unsigned char* code = start;
    bool narrow = false;
    while (*code == 0x66 || *code == 0xF2 || *code == 0xF3 || *code == 0x2E || *code == 0x3E ||
           *code == 0x64 || *code == 0x65)
        narrow |= *code++ == 0x66;
    bool wide = false;
    if ((*code & 0xF0) == 0x40)
        wide = (*code++ & 8) != 0;
    const unsigned op = *code++;
    const std::size_t prefixed = std::size_t(code - start);
    const std::size_t word = narrow ? 2 : 4;
    const auto with = [&](std::size_t operand, std::size_t immediate) {
        return Instruction { prefixed + operand + immediate };
    };
    const auto operand = [&](std::size_t immediate) { return with(operandLength(code), immediate); };
    const auto reg = [&] { return (code[0] >> 3) & 7; };
    if (op == 0x0F)
        return decodeTwoByte(code, prefixed);
    if (op < 0x40 && (op & 7) < 6)
        return (op & 7) < 4 ? operand(0) : with(0, (op & 7) == 4 ? 1 : word);
    if ((op >= 0x50 && op <= 0x5F) || op == 0x90 || op == 0x98 || op == 0x99 || op == 0xC3 || op == 0xCC)
        return with(0, 0);
    if (op >= 0x70 && op <= 0x7F)
        return { prefixed + 1, false, false, true };
    if (op == 0xEB || op == 0x6A || op == 0xA8 || (op >= 0xB0 && op <= 0xB7))
        return with(0, 1);
    if (op == 0x68 || op == 0xE9 || op == 0xA9)
        return with(0, op == 0xA9 ? word : 4);
    if (op >= 0xB8 && op <= 0xBF)
        return with(0, wide ? 8 : word);
    if (op == 0xE8)
        return Instruction { prefixed + 4, true };
    if (op == 0x63 || (op >= 0x84 && op <= 0x8B) || op == 0x8D || (op >= 0xD0 && op <= 0xD3) || op == 0xFE)
        return operand(0);
    if (op == 0x80 || op == 0x83 || op == 0x6B || op == 0xC0 || op == 0xC1 || op == 0xC6)
        return operand(1);
    if (op == 0x81 || op == 0x69 || op == 0xC7)
        return operand(word);
    if (op == 0xF6 || op == 0xF7)
        return operand(reg() < 2 ? (op == 0xF6 ? 1 : word) : 0);
    if (op == 0xFF)
        return Instruction { prefixed + operandLength(code), reg() == 2 || reg() == 3,
                             reg() == 4 || reg() == 5 };
    return Instruction { 0 };
}

// Whether the code from `first` to `last`, walked in order, reaches an indirect jump with no call
// and at most `branches` conditional branches before it.
testing::AssertionResult jumpsWithoutACall(const char* first, const char* last, int branches) {
    for (const char* at = first; at < last;) {
        const Instruction instruction = decode(reinterpret_cast<const unsigned char*>(at));
        const auto offset = [&] { return std::to_string(at - first); };
        if (instruction.length == 0)
            return testing::AssertionFailure() << "an instruction the walk does not know at +" << offset();
        if (instruction.call)
            return testing::AssertionFailure() << "a call at +" << offset() << " before the indirect jump";
        if (instruction.conditional && --branches < 0)
            return testing::AssertionFailure() << "one conditional branch too many at +" << offset();
        if (instruction.indirectJump)
            return testing::AssertionSuccess();
        at += instruction.length;
    }
    return testing::AssertionFailure() << "no indirect jump";
}
#endif

// Every call site carries a send's inline code: the check of the selector's first cache slot and the
// call, everything else out of line. A send in a loop then fits one 64-byte fetch line with the loop,
// and the program carries less than half the code a send (73 bytes here; 186 with the probe past the first
// slot inline, which cost a send in a loop a cycle more than a virtual call). The check is inline
// too: a site that called it out of line would be small yet pay a call before every send. Before the
// jump to the method the site tests the receiver for nil and compares one word, which holds selector
// and signature together: with a compare of each, a send's loop fitted one 64-byte fetch line at no
// placement.
TEST(MessageSend, ASendSiteCarriesOnlyTheFirstSlotsCheck) {
#ifdef KIVO_READS_SEND_SITE
    Class cls = makeTestClass();
    class_addMethod(
        cls, sel_registerName("plusOne:"), +[](id, SEL, NSInteger value) { return value + 1; }, "q@:q");
    id object = newInstance(cls);
    EXPECT_EQ(sendAtASite(object, sel_registerName("plusOne:"), 1), 2);
    EXPECT_LE(__stop_kivo_send_site - __start_kivo_send_site, 128);
    EXPECT_TRUE(jumpsWithoutACall(__start_kivo_send_site, __stop_kivo_send_site, 2));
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
