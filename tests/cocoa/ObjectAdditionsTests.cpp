#include "tests/cocoa/FoundationTest.h"

#include <regex>

namespace kivo::test {
namespace {

using ObjectAdditions = FoundationTest;

// Accessors of every result kind key-value coding boxes.
Class accessorClass() {
    static Class cls = objc::ClassBuilder("ObjectAdditionsTests_Accessors", "NSObject")
                           .method("title", [](id, SEL) { return cocoa::makeNSString("A title"); })
                           .method("isHidden", [](id, SEL) { return YES; })
                           .method("enabled", [](id, SEL) { return false; })
                           .method("count", [](id, SEL) { return NSInteger(-12); })
                           .method("capacity", [](id, SEL) { return NSUInteger(40); })
                           .method("small", [](id, SEL) { return 7; })
                           .method("tiny", [](id, SEL) { return static_cast<unsigned char>(200); })
                           .method("ratio", [](id, SEL) { return 0.25; })
                           .method("scale", [](id, SEL) { return 2.5f; })
                           .method("frame", [](id, SEL) { return NSMakeRect(1, 2, 3, 4); })
                           .method("origin", [](id, SEL) { return NSMakePoint(5, 6); })
                           .method("size", [](id, SEL) { return NSMakeSize(7, 8); })
                           .method("selection", [](id, SEL) { return NSMakeRange(2, 3); })
                           .method("getWidth", [](id, SEL) { return 10; })
                           .method("width", [](id, SEL) { return 20; })
                           .method("_secret", [](id, SEL) { return 99; })
                           .method("name", [](id, SEL) { return "raw"; })
                           .registerClass();
    return cls;
}

id newAccessors() {
    return objc::send<id>(accessorClass(), "new"_sel);
}

TEST_F(ObjectAdditions, ValueForKeyBoxesByTheAccessorsRealSignature) {
    id object = objc_autorelease(newAccessors());
    struct Case {
        const char* key;
        const char* boxClass;
        const char* type;
        const char* description;
    };
    const Case cases[] = {
        { "title", "NSString", nullptr, "A title" },
        { "hidden", "__NSCFBoolean", "c", "1" },
        { "enabled", "__NSCFBoolean", "c", "0" },
        { "count", "NSNumber", "q", "-12" },
        { "capacity", "NSNumber", "Q", "40" },
        { "small", "NSNumber", "i", "7" },
        { "tiny", "NSNumber", "C", "200" },
        { "ratio", "NSNumber", "d", "0.25" },
        { "scale", "NSNumber", "f", "2.5" },
        { "frame", "NSValue", "{CGRect={CGPoint=dd}{CGSize=dd}}", "NSRect: {{1, 2}, {3, 4}}" },
        { "origin", "NSValue", "{CGPoint=dd}", "NSPoint: {5, 6}" },
        { "size", "NSValue", "{CGSize=dd}", "NSSize: {7, 8}" },
        { "selection", "NSValue", "{_NSRange=QQ}", "NSRange: {2, 3}" },
        { "width", "NSNumber", "i", "10" }, // getWidth comes first
        { "secret", "NSNumber", "i", "99" },
    };
    for (const Case& c : cases) {
        id value = objc::send<id>(object, "valueForKey:"_sel, ns(c.key));
        ASSERT_NE(value, nil) << c.key;
        EXPECT_TRUE(isKindOf(value, c.boxClass)) << c.key << " gave " << object_getClassName(value);
        if (c.type) {
            EXPECT_STREQ(objc::send<const char*>(value, "objCType"_sel), c.type) << c.key;
        }
        EXPECT_EQ(describe(value), c.description) << c.key;
    }
}

TEST_F(ObjectAdditions, UntypedAccessorsAreReadByTheirEncoding) {
    static Class cls = [] {
        Class made = objc_allocateClassPair(objc_lookUpClass("NSObject"), "ObjectAdditionsTests_Untyped", 0);
        class_addMethod(made, "level"_sel, reinterpret_cast<IMP>(+[](id, SEL) { return 1.5; }), "d@:");
        objc_registerClassPair(made);
        return made;
    }();
    id object = objc_autorelease(objc::send<id>(reinterpret_cast<id>(cls), "new"_sel));
    EXPECT_EQ(describe(objc::send<id>(object, "valueForKey:"_sel, ns("level"))), "1.5");
}

TEST_F(ObjectAdditions, UndefinedKeysRaiseUnlessTheClassAnswersThem) {
    id object = objc_autorelease(newAccessors());
    Raised error = raised([&] { objc::send<id>(object, "valueForKey:"_sel, ns("missing")); });
    EXPECT_EQ(error.name, "NSUnknownKeyException");
    EXPECT_TRUE(std::regex_match(
        error.reason, std::regex("\\[<ObjectAdditionsTests_Accessors 0x[0-9a-f]+> valueForUndefinedKey:\\]: "
                                 "this class is not key value coding-compliant for the key missing\\.")))
        << error.reason;

    static Class forgiving =
        objc::ClassBuilder("ObjectAdditionsTests_Forgiving", "ObjectAdditionsTests_Accessors")
            .method("valueForUndefinedKey:", [](id, SEL, id key) { return key; })
            .registerClass();
    id lenient = objc_autorelease(objc::send<id>(reinterpret_cast<id>(forgiving), "new"_sel));
    EXPECT_EQ(text(objc::send<id>(lenient, "valueForKey:"_sel, ns("missing"))), "missing");

    // A result key-value coding cannot box is an error, not a made-up value.
    Raised unboxable = raised([&] { objc::send<id>(object, "valueForKey:"_sel, ns("name")); });
    EXPECT_EQ(unboxable.name, "NSInvalidArgumentException");
    EXPECT_NE(unboxable.reason.find("\"*@:\""), std::string::npos) << unboxable.reason;
}

TEST_F(ObjectAdditions, DescriptionsAndClassNames) {
    id object = objc_autorelease(newAccessors());
    std::string expected = "<ObjectAdditionsTests_Accessors: 0x[0-9a-f]+>";
    EXPECT_TRUE(std::regex_match(describe(object), std::regex(expected))) << describe(object);
    EXPECT_EQ(text(objc::send<id>(object, "debugDescription"_sel)), describe(object));
    EXPECT_EQ(text(objc::send<id>(object, "className"_sel)), "ObjectAdditionsTests_Accessors");
    EXPECT_EQ(describe(classNamed("NSMutableArray")), "NSMutableArray");
    EXPECT_EQ(text(objc::send<id>(classNamed("NSString"), "className"_sel)), "NSString");
    // debugDescription follows an overridden description.
    EXPECT_EQ(text(objc::send<id>(cocoa::makeNSNumber(3), "debugDescription"_sel)), "3");
}

} // namespace
} // namespace kivo::test
