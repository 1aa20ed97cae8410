#include "tests/cocoa/FoundationTest.h"

#include <vector>

namespace kivo::test {
namespace {

using Arrays = FoundationTest;
using Dictionaries = FoundationTest;

id arrayOf(std::initializer_list<id> objects) {
    return cocoa::makeNSArray(objects);
}

id newMutableArray() {
    return objc::send<id>(classNamed("NSMutableArray"), "array"_sel);
}

NSUInteger count(id collection) {
    return objc::send<NSUInteger>(collection, "count"_sel);
}

id at(id array, NSUInteger index) {
    return objc::send<id>(array, "objectAtIndex:"_sel, index);
}

// An object nothing else retains, to watch what collections do to its count.
id newObject() {
    return objc::send<id>(classNamed("NSObject"), "new"_sel);
}

TEST_F(Arrays, IndexesOutsideTheArrayRaiseWithBounds) {
    id three = arrayOf({ ns("a"), ns("b"), ns("c") });
    id empty = objc::send<id>(classNamed("NSArray"), "array"_sel);
    id growing = newMutableArray();
    struct Case {
        std::function<void()> send;
        const char* reason;
    };
    const Case cases[] = {
        { [&] { at(three, 5); }, "*** -[NSArray objectAtIndex:]: index 5 beyond bounds [0 .. 2]" },
        { [&] { at(empty, 0); }, "*** -[NSArray objectAtIndex:]: index 0 beyond bounds for empty array" },
        { [&] { objc::send<void>(growing, "insertObject:atIndex:"_sel, ns("x"), NSUInteger(1)); },
          "*** -[NSMutableArray insertObject:atIndex:]: index 1 beyond bounds [0 .. 0]" },
        { [&] { objc::send<void>(growing, "removeObjectAtIndex:"_sel, NSUInteger(0)); },
          "*** -[NSMutableArray removeObjectAtIndex:]: index 0 beyond bounds for empty array" },
        { [&] { objc::send<void>(growing, "replaceObjectAtIndex:withObject:"_sel, NSUInteger(0), ns("x")); },
          "*** -[NSMutableArray replaceObjectAtIndex:withObject:]: index 0 beyond bounds for empty array" },
    };
    for (const Case& c : cases) {
        Raised error = raised(c.send);
        EXPECT_EQ(error.name, "NSRangeException");
        EXPECT_EQ(error.reason, c.reason);
    }
    EXPECT_EQ(objc::send<id>(empty, "firstObject"_sel), nil);
    EXPECT_EQ(text(objc::send<id>(three, "lastObject"_sel)), "c");
}

TEST_F(Arrays, NilIsNeverAnElement) {
    id objects[] = { ns("a"), nil };
    EXPECT_EQ(raised([&] {
                  objc::send<id>(classNamed("NSArray"), "arrayWithObjects:count:"_sel,
                                 static_cast<const id*>(objects), NSUInteger(2));
              }).reason,
              "*** -[NSArray initWithObjects:count:]: attempt to insert nil object from objects[1]");
    id growing = newMutableArray();
    EXPECT_EQ(raised([&] { objc::send<void>(growing, "addObject:"_sel, nil); }).reason,
              "*** -[NSMutableArray addObject:]: object cannot be nil");
    EXPECT_EQ(count(growing), 0u);
}

TEST_F(Arrays, ElementsAreRetainedAndReleasedExactlyOnce) {
    id element = newObject();
    id array = objc::send<id>(classNamed("NSMutableArray"), "new"_sel);
    objc::send<void>(array, "addObject:"_sel, element);
    objc::send<void>(array, "addObject:"_sel, element);
    EXPECT_EQ(retainCount(element), 3u);

    id frozen = objc::send<id>(array, "copy"_sel);
    EXPECT_EQ(retainCount(element), 5u);
    EXPECT_EQ(objc::send<id>(frozen, "copy"_sel), frozen); // an immutable array is its own copy
    objc_release(frozen);

    objc::send<void>(array, "removeObjectAtIndex:"_sel, NSUInteger(0));
    EXPECT_EQ(retainCount(element), 4u);
    objc_release(frozen);
    EXPECT_EQ(retainCount(element), 2u);
    objc::send<void>(array, "replaceObjectAtIndex:withObject:"_sel, NSUInteger(0), ns("other"));
    EXPECT_EQ(retainCount(element), 1u);
    objc::send<void>(array, "addObject:"_sel, element);
    objc_release(array);
    EXPECT_EQ(retainCount(element), 1u);
    objc_release(element);
}

TEST_F(Arrays, CopiesFollowMutability) {
    id fixed = arrayOf({ ns("a") });
    id editable = objc::send<id>(fixed, "mutableCopy"_sel);
    EXPECT_TRUE(isKindOf(editable, "NSMutableArray"));
    objc::send<void>(editable, "addObject:"_sel, ns("b"));
    EXPECT_EQ(count(fixed), 1u);
    id snapshot = objc::send<id>(editable, "copy"_sel);
    EXPECT_FALSE(isKindOf(snapshot, "NSMutableArray"));
    EXPECT_TRUE(isKindOf(snapshot, "NSArray"));
    objc::send<void>(editable, "removeAllObjects"_sel);
    EXPECT_EQ(count(snapshot), 2u);
    EXPECT_EQ(raised([&] { objc::send<void>(snapshot, "addObject:"_sel, ns("c")); }).name,
              "NSInvalidArgumentException");
    objc_release(snapshot);
    objc_release(editable);
}

TEST_F(Arrays, SearchesUseIsEqual) {
    id list = arrayOf({ ns("a"), cocoa::makeNSNumber(2), ns("a"), ns("b") });
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:"_sel, ns("b")), 3u);
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:"_sel, cocoa::makeNSNumber(2.0)), 1u);
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:"_sel, ns("z")), NSNotFound);
    EXPECT_TRUE(objc::send<BOOL>(list, "containsObject:"_sel, ns("a")));
    EXPECT_TRUE(objc::send<BOOL>(list, "isEqualToArray:"_sel,
                                 arrayOf({ ns("a"), cocoa::makeNSNumber(2), ns("a"), ns("b") })));
    EXPECT_FALSE(objc::send<BOOL>(list, "isEqual:"_sel, arrayOf({ ns("a") })));

    id editable = objc::send<id>(list, "mutableCopy"_sel);
    objc::send<void>(editable, "removeObject:"_sel, ns("a"));
    EXPECT_EQ(text(objc::send<id>(editable, "componentsJoinedByString:"_sel, ns(", "))), "2, b");
    objc::send<void>(editable, "addObjectsFromArray:"_sel, arrayOf({ ns("c"), ns("d") }));
    objc::send<void>(editable, "insertObject:atIndex:"_sel, ns("first"), NSUInteger(0));
    EXPECT_EQ(text(objc::send<id>(editable, "componentsJoinedByString:"_sel, ns(""))), "first2bcd");
    objc_release(editable);
}

TEST_F(Arrays, DescriptionNestsCollections) {
    id inner = cocoa::makeNSDictionary({ { ns("key"), ns("two words") } });
    id list = arrayOf({ ns("plain"), cocoa::makeNSNumber(1.5), inner, arrayOf({}) });
    EXPECT_EQ(describe(list), "(\n"
                              "    plain,\n"
                              "    1.5,\n"
                              "    {\n"
                              "        key = \"two words\";\n"
                              "    },\n"
                              "    (\n"
                              "    )\n"
                              ")");
}

TEST_F(Arrays, KeyValueCodingMapsOverElements) {
    id list = arrayOf({ ns("abc"), ns("d") });
    id lengths = objc::send<id>(list, "valueForKey:"_sel, ns("length"));
    EXPECT_EQ(describe(lengths), "(\n    3,\n    1\n)");
    EXPECT_EQ(objc::send<int>(objc::send<id>(list, "valueForKey:"_sel, ns("@count")), "intValue"_sel), 2);
}

TEST_F(Dictionaries, KeysAreCopiedAndValuesRetained) {
    id key = objc::send<id>(classNamed("NSMutableString"), "stringWithString:"_sel, ns("key"));
    id value = newObject();
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "new"_sel);
    objc::send<void>(table, "setObject:forKey:"_sel, value, key);
    EXPECT_EQ(retainCount(value), 2u);

    // Changing the caller's key changes nothing in the table.
    objc::send<void>(key, "setString:"_sel, ns("changed"));
    EXPECT_EQ(objc::send<id>(table, "objectForKey:"_sel, ns("key")), value);
    EXPECT_EQ(objc::send<id>(table, "objectForKey:"_sel, key), nil);
    id stored = at(objc::send<id>(table, "allKeys"_sel), 0);
    EXPECT_NE(stored, key);
    EXPECT_FALSE(isKindOf(stored, "NSMutableString"));

    objc::send<void>(table, "setObject:forKey:"_sel, ns("replacement"), ns("key"));
    EXPECT_EQ(retainCount(value), 1u);
    objc::send<void>(table, "setObject:forKey:"_sel, value, ns("again"));
    EXPECT_EQ(retainCount(value), 2u);
    objc_release(table);
    EXPECT_EQ(retainCount(value), 1u);
    objc_release(value);
}

TEST_F(Dictionaries, KeysCompareByHashAndIsEqual) {
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
    objc::send<void>(table, "setObject:forKey:"_sel, ns("int"), cocoa::makeNSNumber(1));
    objc::send<void>(table, "setObject:forKey:"_sel, ns("double"), cocoa::makeNSNumber(1.0));
    objc::send<void>(table, "setObject:forKey:"_sel, ns("lower"), ns("key"));
    objc::send<void>(table, "setObject:forKey:"_sel, ns("upper"), ns("Key"));
    EXPECT_EQ(count(table), 3u);
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:"_sel, cocoa::makeNSNumber(true))), "double");
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:"_sel, ns("key"))), "lower");
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:"_sel, ns("Key"))), "upper");
    EXPECT_EQ(objc::send<id>(table, "objectForKey:"_sel, ns("KEY")), nil);
    EXPECT_EQ(objc::send<id>(table, "objectForKey:"_sel, nil), nil);
}

TEST_F(Dictionaries, NilKeysAndValuesAreRefusedExceptByKeyValueCoding) {
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
    EXPECT_EQ(raised([&] { objc::send<void>(table, "setObject:forKey:"_sel, nil, ns("k")); }).reason,
              "*** -[NSMutableDictionary setObject:forKey:]: object cannot be nil (key: k)");
    EXPECT_EQ(raised([&] { objc::send<void>(table, "setObject:forKey:"_sel, ns("v"), nil); }).reason,
              "*** -[NSMutableDictionary setObject:forKey:]: key cannot be nil");
    id keys[] = { ns("a"), nil };
    id values[] = { ns("1"), ns("2") };
    EXPECT_EQ(raised([&] {
                  objc::send<id>(classNamed("NSDictionary"), "dictionaryWithObjects:forKeys:count:"_sel,
                                 static_cast<const id*>(values), static_cast<const id*>(keys), NSUInteger(2));
              }).reason,
              "*** -[NSDictionary initWithObjects:forKeys:count:]: attempt to insert nil key from keys[1]");

    objc::send<void>(table, "setValue:forKey:"_sel, ns("v"), ns("k"));
    EXPECT_EQ(text(objc::send<id>(table, "valueForKey:"_sel, ns("k"))), "v");
    EXPECT_EQ(objc::send<int>(objc::send<id>(table, "valueForKey:"_sel, ns("@count")), "intValue"_sel), 1);
    objc::send<void>(table, "setValue:forKey:"_sel, nil, ns("k"));
    EXPECT_EQ(count(table), 0u);
    EXPECT_EQ(objc::send<id>(table, "valueForKey:"_sel, ns("k")), nil);
}

TEST_F(Dictionaries, CopiesMergesAndEquality) {
    id base =
        cocoa::makeNSDictionary({ { ns("a"), cocoa::makeNSNumber(1) }, { ns("b"), cocoa::makeNSNumber(2) } });
    EXPECT_EQ(objc::send<id>(base, "copy"_sel), base);
    objc_release(base);
    EXPECT_EQ(raised([&] { objc::send<void>(base, "setObject:forKey:"_sel, ns("x"), ns("y")); }).name,
              "NSInvalidArgumentException");

    id merged = objc::send<id>(classNamed("NSMutableDictionary"), "dictionaryWithDictionary:"_sel, base);
    objc::send<void>(merged, "addEntriesFromDictionary:"_sel,
                     cocoa::makeNSDictionary({ { ns("b"), ns("two") }, { ns("c"), ns("three") } }));
    EXPECT_EQ(count(merged), 3u);
    EXPECT_EQ(count(base), 2u);
    EXPECT_EQ(text(objc::send<id>(merged, "objectForKey:"_sel, ns("b"))), "two");

    id snapshot = objc::send<id>(merged, "copy"_sel);
    EXPECT_FALSE(isKindOf(snapshot, "NSMutableDictionary"));
    EXPECT_TRUE(objc::send<BOOL>(snapshot, "isEqualToDictionary:"_sel, merged));
    objc::send<void>(merged, "removeObjectForKey:"_sel, ns("a"));
    EXPECT_FALSE(objc::send<BOOL>(snapshot, "isEqual:"_sel, merged));
    EXPECT_EQ(count(snapshot), 3u);
    objc_release(snapshot);

    // allKeys and allValues list the entries in the same order.
    id keys = objc::send<id>(merged, "allKeys"_sel);
    id values = objc::send<id>(merged, "allValues"_sel);
    ASSERT_EQ(count(keys), 2u);
    for (NSUInteger i = 0; i < count(keys); ++i)
        EXPECT_EQ(objc::send<id>(merged, "objectForKey:"_sel, at(keys, i)), at(values, i));
    objc::send<void>(merged, "removeAllObjects"_sel);
    EXPECT_EQ(count(merged), 0u);
}

TEST_F(Dictionaries, DescriptionSortsStringKeys) {
    id table = cocoa::makeNSDictionary({ { ns("zeta"), cocoa::makeNSNumber(1) },
                                         { ns("alpha"), arrayOf({ ns("x") }) },
                                         { ns("mid key"), ns("") } });
    EXPECT_EQ(describe(table), "{\n"
                               "    alpha = (\n"
                               "        x\n"
                               "    );\n"
                               "    \"mid key\" = \"\";\n"
                               "    zeta = 1;\n"
                               "}");
}

} // namespace
} // namespace kivo::test
