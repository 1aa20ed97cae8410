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
    return objc::send<id>(classNamed("NSMutableArray"), "array");
}

NSUInteger count(id collection) {
    return objc::send<NSUInteger>(collection, "count");
}

id at(id array, NSUInteger index) {
    return objc::send<id>(array, "objectAtIndex:", index);
}

// An object nothing else retains, to watch what collections do to its count.
id newObject() {
    return objc::send<id>(classNamed("NSObject"), "new");
}

TEST_F(Arrays, IndexesOutsideTheArrayRaiseWithBounds) {
    id three = arrayOf({ ns("a"), ns("b"), ns("c") });
    id empty = objc::send<id>(classNamed("NSArray"), "array");
    id growing = newMutableArray();
    struct Case {
        std::function<void()> send;
        const char* reason;
    };
    const Case cases[] = {
        { [&] { at(three, 5); }, "*** -[NSArray objectAtIndex:]: index 5 beyond bounds [0 .. 2]" },
        { [&] { at(empty, 0); }, "*** -[NSArray objectAtIndex:]: index 0 beyond bounds for empty array" },
        { [&] { objc::send<void>(growing, "insertObject:atIndex:", ns("x"), NSUInteger(1)); },
          "*** -[NSMutableArray insertObject:atIndex:]: index 1 beyond bounds [0 .. 0]" },
        { [&] { objc::send<void>(growing, "removeObjectAtIndex:", NSUInteger(0)); },
          "*** -[NSMutableArray removeObjectAtIndex:]: index 0 beyond bounds for empty array" },
        { [&] { objc::send<void>(growing, "replaceObjectAtIndex:withObject:", NSUInteger(0), ns("x")); },
          "*** -[NSMutableArray replaceObjectAtIndex:withObject:]: index 0 beyond bounds for empty array" },
    };
    for (const Case& c : cases) {
        Raised error = raised(c.send);
        EXPECT_EQ(error.name, "NSRangeException");
        EXPECT_EQ(error.reason, c.reason);
    }
    EXPECT_EQ(objc::send<id>(empty, "firstObject"), nil);
    EXPECT_EQ(text(objc::send<id>(three, "lastObject")), "c");
}

TEST_F(Arrays, NilIsNeverAnElement) {
    id objects[] = { ns("a"), nil };
    EXPECT_EQ(raised([&] {
                  objc::send<id>(classNamed("NSArray"),
                                 "arrayWithObjects:count:", static_cast<const id*>(objects), NSUInteger(2));
              }).reason,
              "*** -[NSArray initWithObjects:count:]: attempt to insert nil object from objects[1]");
    id growing = newMutableArray();
    EXPECT_EQ(raised([&] { objc::send<void>(growing, "addObject:", nil); }).reason,
              "*** -[NSMutableArray addObject:]: object cannot be nil");
    EXPECT_EQ(count(growing), 0u);
}

TEST_F(Arrays, ElementsAreRetainedAndReleasedExactlyOnce) {
    id element = newObject();
    id array = objc::send<id>(classNamed("NSMutableArray"), "new");
    objc::send<void>(array, "addObject:", element);
    objc::send<void>(array, "addObject:", element);
    EXPECT_EQ(retainCount(element), 3u);

    id frozen = objc::send<id>(array, "copy");
    EXPECT_EQ(retainCount(element), 5u);
    EXPECT_EQ(objc::send<id>(frozen, "copy"), frozen); // an immutable array is its own copy
    objc_release(frozen);

    objc::send<void>(array, "removeObjectAtIndex:", NSUInteger(0));
    EXPECT_EQ(retainCount(element), 4u);
    objc_release(frozen);
    EXPECT_EQ(retainCount(element), 2u);
    objc::send<void>(array, "replaceObjectAtIndex:withObject:", NSUInteger(0), ns("other"));
    EXPECT_EQ(retainCount(element), 1u);
    objc::send<void>(array, "addObject:", element);
    objc_release(array);
    EXPECT_EQ(retainCount(element), 1u);
    objc_release(element);
}

TEST_F(Arrays, CopiesFollowMutability) {
    id fixed = arrayOf({ ns("a") });
    id editable = objc::send<id>(fixed, "mutableCopy");
    EXPECT_TRUE(isKindOf(editable, "NSMutableArray"));
    objc::send<void>(editable, "addObject:", ns("b"));
    EXPECT_EQ(count(fixed), 1u);
    id snapshot = objc::send<id>(editable, "copy");
    EXPECT_FALSE(isKindOf(snapshot, "NSMutableArray"));
    EXPECT_TRUE(isKindOf(snapshot, "NSArray"));
    objc::send<void>(editable, "removeAllObjects");
    EXPECT_EQ(count(snapshot), 2u);
    EXPECT_EQ(raised([&] { objc::send<void>(snapshot, "addObject:", ns("c")); }).name,
              "NSInvalidArgumentException");
    objc_release(snapshot);
    objc_release(editable);
}

TEST_F(Arrays, SearchesUseIsEqual) {
    id list = arrayOf({ ns("a"), cocoa::makeNSNumber(2), ns("a"), ns("b") });
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:", ns("b")), 3u);
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:", cocoa::makeNSNumber(2.0)), 1u);
    EXPECT_EQ(objc::send<NSUInteger>(list, "indexOfObject:", ns("z")), NSNotFound);
    EXPECT_TRUE(objc::send<BOOL>(list, "containsObject:", ns("a")));
    EXPECT_TRUE(objc::send<BOOL>(
        list, "isEqualToArray:", arrayOf({ ns("a"), cocoa::makeNSNumber(2), ns("a"), ns("b") })));
    EXPECT_FALSE(objc::send<BOOL>(list, "isEqual:", arrayOf({ ns("a") })));

    id editable = objc::send<id>(list, "mutableCopy");
    objc::send<void>(editable, "removeObject:", ns("a"));
    EXPECT_EQ(text(objc::send<id>(editable, "componentsJoinedByString:", ns(", "))), "2, b");
    objc::send<void>(editable, "addObjectsFromArray:", arrayOf({ ns("c"), ns("d") }));
    objc::send<void>(editable, "insertObject:atIndex:", ns("first"), NSUInteger(0));
    EXPECT_EQ(text(objc::send<id>(editable, "componentsJoinedByString:", ns(""))), "first2bcd");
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
    id lengths = objc::send<id>(list, "valueForKey:", ns("length"));
    EXPECT_EQ(describe(lengths), "(\n    3,\n    1\n)");
    EXPECT_EQ(objc::send<int>(objc::send<id>(list, "valueForKey:", ns("@count")), "intValue"), 2);
}

TEST_F(Dictionaries, KeysAreCopiedAndValuesRetained) {
    id key = objc::send<id>(classNamed("NSMutableString"), "stringWithString:", ns("key"));
    id value = newObject();
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "new");
    objc::send<void>(table, "setObject:forKey:", value, key);
    EXPECT_EQ(retainCount(value), 2u);

    // Changing the caller's key changes nothing in the table.
    objc::send<void>(key, "setString:", ns("changed"));
    EXPECT_EQ(objc::send<id>(table, "objectForKey:", ns("key")), value);
    EXPECT_EQ(objc::send<id>(table, "objectForKey:", key), nil);
    id stored = at(objc::send<id>(table, "allKeys"), 0);
    EXPECT_NE(stored, key);
    EXPECT_FALSE(isKindOf(stored, "NSMutableString"));

    objc::send<void>(table, "setObject:forKey:", ns("replacement"), ns("key"));
    EXPECT_EQ(retainCount(value), 1u);
    objc::send<void>(table, "setObject:forKey:", value, ns("again"));
    EXPECT_EQ(retainCount(value), 2u);
    objc_release(table);
    EXPECT_EQ(retainCount(value), 1u);
    objc_release(value);
}

TEST_F(Dictionaries, KeysCompareByHashAndIsEqual) {
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary");
    objc::send<void>(table, "setObject:forKey:", ns("int"), cocoa::makeNSNumber(1));
    objc::send<void>(table, "setObject:forKey:", ns("double"), cocoa::makeNSNumber(1.0));
    objc::send<void>(table, "setObject:forKey:", ns("lower"), ns("key"));
    objc::send<void>(table, "setObject:forKey:", ns("upper"), ns("Key"));
    EXPECT_EQ(count(table), 3u);
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:", cocoa::makeNSNumber(true))), "double");
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:", ns("key"))), "lower");
    EXPECT_EQ(text(objc::send<id>(table, "objectForKey:", ns("Key"))), "upper");
    EXPECT_EQ(objc::send<id>(table, "objectForKey:", ns("KEY")), nil);
    EXPECT_EQ(objc::send<id>(table, "objectForKey:", nil), nil);
}

TEST_F(Dictionaries, NilKeysAndValuesAreRefusedExceptByKeyValueCoding) {
    id table = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary");
    EXPECT_EQ(raised([&] { objc::send<void>(table, "setObject:forKey:", nil, ns("k")); }).reason,
              "*** -[NSMutableDictionary setObject:forKey:]: object cannot be nil (key: k)");
    EXPECT_EQ(raised([&] { objc::send<void>(table, "setObject:forKey:", ns("v"), nil); }).reason,
              "*** -[NSMutableDictionary setObject:forKey:]: key cannot be nil");
    id keys[] = { ns("a"), nil };
    id values[] = { ns("1"), ns("2") };
    EXPECT_EQ(raised([&] {
                  objc::send<id>(classNamed("NSDictionary"),
                                 "dictionaryWithObjects:forKeys:count:", static_cast<const id*>(values),
                                 static_cast<const id*>(keys), NSUInteger(2));
              }).reason,
              "*** -[NSDictionary initWithObjects:forKeys:count:]: attempt to insert nil key from keys[1]");

    objc::send<void>(table, "setValue:forKey:", ns("v"), ns("k"));
    EXPECT_EQ(text(objc::send<id>(table, "valueForKey:", ns("k"))), "v");
    EXPECT_EQ(objc::send<int>(objc::send<id>(table, "valueForKey:", ns("@count")), "intValue"), 1);
    objc::send<void>(table, "setValue:forKey:", nil, ns("k"));
    EXPECT_EQ(count(table), 0u);
    EXPECT_EQ(objc::send<id>(table, "valueForKey:", ns("k")), nil);
}

TEST_F(Dictionaries, CopiesMergesAndEquality) {
    id base =
        cocoa::makeNSDictionary({ { ns("a"), cocoa::makeNSNumber(1) }, { ns("b"), cocoa::makeNSNumber(2) } });
    EXPECT_EQ(objc::send<id>(base, "copy"), base);
    objc_release(base);
    EXPECT_EQ(raised([&] { objc::send<void>(base, "setObject:forKey:", ns("x"), ns("y")); }).name,
              "NSInvalidArgumentException");

    id merged = objc::send<id>(classNamed("NSMutableDictionary"), "dictionaryWithDictionary:", base);
    objc::send<void>(merged, "addEntriesFromDictionary:",
                     cocoa::makeNSDictionary({ { ns("b"), ns("two") }, { ns("c"), ns("three") } }));
    EXPECT_EQ(count(merged), 3u);
    EXPECT_EQ(count(base), 2u);
    EXPECT_EQ(text(objc::send<id>(merged, "objectForKey:", ns("b"))), "two");

    id snapshot = objc::send<id>(merged, "copy");
    EXPECT_FALSE(isKindOf(snapshot, "NSMutableDictionary"));
    EXPECT_TRUE(objc::send<BOOL>(snapshot, "isEqualToDictionary:", merged));
    objc::send<void>(merged, "removeObjectForKey:", ns("a"));
    EXPECT_FALSE(objc::send<BOOL>(snapshot, "isEqual:", merged));
    EXPECT_EQ(count(snapshot), 3u);
    objc_release(snapshot);

    // allKeys and allValues list the entries in the same order.
    id keys = objc::send<id>(merged, "allKeys");
    id values = objc::send<id>(merged, "allValues");
    ASSERT_EQ(count(keys), 2u);
    for (NSUInteger i = 0; i < count(keys); ++i)
        EXPECT_EQ(objc::send<id>(merged, "objectForKey:", at(keys, i)), at(values, i));
    objc::send<void>(merged, "removeAllObjects");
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
