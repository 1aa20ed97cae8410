#include "bridge/wrappers/NSMutableArray.h"
#include "bridge/wrappers/NSMutableDictionary.h"
#include "tests/bridge/BridgeTest.h"

#include <functional>
#include <typeinfo>

namespace kivo::test {
namespace {

using CollectionTest = BridgeTest;
using bridge::NSArray;
using bridge::NSDictionary;
using bridge::NSMutableArray;
using bridge::NSMutableDictionary;
using bridge::OSObject;

id mutableDictionary(std::initializer_list<std::pair<const char*, id>> entries) {
    id dictionary =
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "dictionary"_sel);
    for (const auto& [key, value] : entries)
        objc::send<void>(dictionary, "setObject:forKey:"_sel, value, ns(key));
    return dictionary;
}

id mutableArray(std::initializer_list<id> elements) {
    id array = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableArray")), "array"_sel);
    for (id element : elements)
        objc::send<void>(array, "addObject:"_sel, element);
    return array;
}

id immutableCopy(id object) {
    return objc_autorelease(objc::send<id>(object, "copy"_sel));
}

id nsNull() {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNull")), "null"_sel);
}

id number(int value) {
    return objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNumber")), "numberWithInt:"_sel, value);
}

id plainObject() {
    return objc_autorelease(make("NSObject"));
}

template <typename T> bool isExactly(const rendo::Variant& value) {
    auto object = value.ObjectValue();
    return object && typeid(*object) == typeid(T);
}

TEST_F(CollectionTest, ToRendoValueTestsMutableCollectionsFirst) {
    id object = plainObject();
    NSUInteger references = retainCount(object);
    const std::pair<const char*, id> rows[] = {
        { "mutable dictionary", mutableDictionary({ { "a", number(1) } }) },
        { "dictionary", immutableCopy(mutableDictionary({ { "a", number(1) } })) },
        { "mutable array", mutableArray({ number(1) }) },
        { "array", immutableCopy(mutableArray({ number(1) })) },
    };
    EXPECT_TRUE(isExactly<NSMutableDictionary>(NSMutableDictionary::toRendoValue(rows[0].second)));
    EXPECT_TRUE(isExactly<NSDictionary>(NSMutableDictionary::toRendoValue(rows[1].second)));
    EXPECT_TRUE(isExactly<NSMutableArray>(NSMutableDictionary::toRendoValue(rows[2].second)));
    EXPECT_TRUE(isExactly<NSArray>(NSMutableDictionary::toRendoValue(rows[3].second)));
    for (const auto& [name, collection] : rows)
        EXPECT_EQ(rendo::Cast<OSObject>(NSMutableDictionary::toRendoValue(collection))->Handle(), collection)
            << name;
    EXPECT_TRUE(NSMutableDictionary::toRendoValue(nil).IsNull());
    EXPECT_EQ(NSMutableDictionary::toRendoValue(number(7)).IntegerValue(), 7);

    rendo::Variant wrapped = NSMutableDictionary::toRendoValue(object);
    ASSERT_TRUE(isExactly<OSObject>(wrapped)) << "an object no framework value stands for";
    EXPECT_EQ(rendo::Cast<OSObject>(wrapped)->Handle(), object);
    EXPECT_EQ(retainCount(object), references + 1);
}

TEST_F(CollectionTest, ArraysConvertElementsByTheirOwnRules) {
    id array = mutableArray({ mutableDictionary({ { "a", number(1) } }), plainObject(), ns("text") });
    auto immutable = rendo::New<NSArray>(array);
    auto mutableOne = rendo::New<NSMutableArray>(array);
    EXPECT_TRUE(isExactly<NSDictionary>(immutable->objectAtIndex(0)));
    EXPECT_TRUE(isExactly<NSMutableDictionary>(mutableOne->objectAtIndex(0)));
    EXPECT_TRUE(immutable->objectAtIndex(1).IsNull());
    EXPECT_TRUE(isExactly<OSObject>(mutableOne->objectAtIndex(1)));
    EXPECT_EQ(immutable->objectAtIndex(2).StringValue(), "text");
    EXPECT_EQ(immutable->stringAtIndex(2), "text");
    EXPECT_EQ(immutable->count(), 3u);
    EXPECT_EQ(immutable->indexOfObject(objc::send<id>(array, "objectAtIndex:"_sel, NSUInteger(2))), 2u);
}

TEST_F(CollectionTest, IndexOfStringFindsTheFirstEqualText) {
    struct Case {
        std::vector<const char*> elements;
        const char* text;
        std::int64_t index;
    };
    const Case cases[] = {
        { {}, "a", -1 },
        { { "x", "abc", "abc" }, "abc", 1 },
        { { "x", "abc" }, "ABC", 1 },
        { { "x", "abc" }, "ab", -1 },
    };
    for (const Case& c : cases) {
        id array = mutableArray({});
        for (const char* element : c.elements)
            objc::send<void>(array, "addObject:"_sel, ns(element));
        EXPECT_EQ(rendo::New<NSArray>(array)->indexOfString(c.text), c.index) << c.text;
    }
}

TEST_F(CollectionTest, DictionaryReadsKeysOnlyAMissingKeyLacks) {
    id nested = mutableDictionary({ { "c", number(3) } });
    auto dictionary = rendo::New<NSDictionary>(
        mutableDictionary({ { "null", nsNull() }, { "text", ns("x") }, { "nested", nested } }));
    EXPECT_TRUE(dictionary->hasKey("null"));
    EXPECT_FALSE(dictionary->hasKey("missing"));
    EXPECT_EQ(dictionary->objectForKey("missing"), nil);
    EXPECT_TRUE(dictionary->value("missing").IsNull());
    EXPECT_EQ(dictionary->objectForKey("nested"), nested);
    EXPECT_EQ(dictionary->value("text").StringValue(), "x");
    EXPECT_EQ(dictionary->count(), 3);
    EXPECT_EQ(dictionary->allKeys()->count(), 3u);
    auto inner = rendo::Cast<NSMutableDictionary>(dictionary->value("nested"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->value("c").IntegerValue(), 3);
}

// A subclass that vetoes every change it is asked about while `veto` holds, and keeps the cancel
// events from its owner.
class VetoingDictionary : public NSMutableDictionary {
public:
    explicit VetoingDictionary(id handle)
        : NSMutableDictionary(handle) {
        cancelRemove.keep();
        cancelValueSet.keep();
        cancelMergeIn.keep();
    }
    bool onCancelRemove(rendo::String key) override { return ask("remove " + key.str()); }
    bool onCancelValueSet(rendo::String key, id) override { return ask("set " + key.str()); }
    bool onCancelMergeIn(rendo::Ref<NSDictionary>) override { return ask("merge"); }
    bool ask(std::string what) {
        asked.push_back(std::move(what));
        return veto;
    }
    std::vector<std::string> asked;
    bool veto { true };
};

class VetoingArray : public NSMutableArray {
public:
    explicit VetoingArray(id handle)
        : NSMutableArray(handle) {}
    bool onCancelRemove(std::uint64_t index) override { return ask("remove " + std::to_string(index)); }
    bool onCancelAdd(id) override { return ask("add"); }
    bool onCancelReplace(std::uint64_t index, id) override { return ask("replace " + std::to_string(index)); }
    bool ask(std::string what) {
        asked.push_back(std::move(what));
        return veto;
    }
    std::vector<std::string> asked;
    bool veto { true };
};

TEST_F(CollectionTest, CancelEventsStopDictionaryChangesBeforeAnythingIsSent) {
    struct Case {
        const char* asked;
        std::function<void(VetoingDictionary&)> change;
    };
    const Case cases[] = {
        { "set b", [](VetoingDictionary& d) { d.setValue("b", ns("2")); } },
        { "remove a", [](VetoingDictionary& d) { d.remove("a"); } },
        { "remove ", [](VetoingDictionary& d) { d.removeAll(); } },
        { "merge",
          [](VetoingDictionary& d) {
              d.mergeIn(rendo::New<NSDictionary>(mutableDictionary({ { "c", ns("3") } })));
          } },
    };
    for (const Case& c : cases) {
        for (bool veto : { true, false }) {
            id contents = mutableDictionary({ { "a", ns("1") } });
            id before = immutableCopy(contents);
            auto dictionary = rendo::New<VetoingDictionary>(contents);
            dictionary->veto = veto;
            c.change(*dictionary);
            EXPECT_EQ(dictionary->asked, std::vector<std::string> { c.asked });
            EXPECT_EQ(bool(objc::send<BOOL>(contents, "isEqualToDictionary:"_sel, before)), veto) << c.asked;
        }
    }
    auto plain = NSMutableDictionary::createWithCapacity(1);
    EXPECT_FALSE(plain->IsEventImplemented("cancelRemove"));
    auto vetoing = rendo::New<VetoingDictionary>(nil);
    EXPECT_FALSE(vetoing->IsEventImplemented("cancelMergeIn")) << "a kept event is not the owner's";
    EXPECT_THROW(
        vetoing->cancelMergeIn = [](rendo::Ref<NSDictionary>) { return false; },
        rendo::UnsupportedOperationException);
    EXPECT_THROW(plain->mergeIn(nullptr), rendo::NilObjectException);
}

TEST_F(CollectionTest, CancelEventsStopArrayChangesBeforeAnythingIsSent) {
    struct Case {
        const char* asked;
        std::function<void(VetoingArray&)> change;
    };
    const Case cases[] = {
        { "add", [](VetoingArray& a) { a.addObject(ns("new")); } },
        { "remove 0", [](VetoingArray& a) { a.removeObjectAtIndex(0); } },
        { "replace 1", [](VetoingArray& a) { a.replaceObjectAtIndex(1, ns("other")); } },
    };
    for (const Case& c : cases) {
        for (bool veto : { true, false }) {
            id contents = mutableArray({ ns("first"), ns("second") });
            id before = immutableCopy(contents);
            auto array = rendo::New<VetoingArray>(contents);
            array->veto = veto;
            c.change(*array);
            EXPECT_EQ(array->asked, std::vector<std::string> { c.asked });
            EXPECT_EQ(bool(objc::send<BOOL>(contents, "isEqualToArray:"_sel, before)), veto) << c.asked;
        }
    }
}

} // namespace
} // namespace kivo::test
