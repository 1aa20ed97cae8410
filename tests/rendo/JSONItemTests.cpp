#include "platform/rendo/core/Collection.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONElementCounts.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/core/JSONNameIndex.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace rendo {
namespace {

TEST(JSONItem, ParsesAndWritesBackInOrder) {
    const String text =
        R"({"zeta":1,"alpha":[true,null,2.5,"é"],"big":18446744073709551615,"nested":{"x":-3}})";
    const JSONItem item(text);
    EXPECT_FALSE(item.IsArray());
    EXPECT_EQ(item.Count(), 4);
    EXPECT_EQ(item.ToString().bytes(), text.bytes());
    EXPECT_EQ(item.Value("zeta").Type(), Variant::Kind::Int64);
    EXPECT_EQ(item.Value("big").Type(), Variant::Kind::UInt64);
    const auto alpha = item.Child("alpha");
    ASSERT_TRUE(alpha->IsArray());
    EXPECT_EQ(alpha->Value(0), true);
    EXPECT_TRUE(alpha->Value(1).IsNull());
    EXPECT_EQ(alpha->Value(2).Type(), Variant::Kind::Double);
    EXPECT_EQ(alpha->Value(3).StringValue().bytes(), "é");
    EXPECT_EQ(JSONItem(R"(["\u00e9\ud83d\ude00"])").Value(0).StringValue().bytes(), "é😀");
    EXPECT_EQ(item.Child("nested")->Value("x"), -3);

    std::vector<std::string> names;
    for (const String& name : item.Names())
        names.push_back(name.str());
    EXPECT_EQ(names, (std::vector<std::string> { "zeta", "alpha", "big", "nested" }));
}

TEST(JSONItem, ChildrenShareStorageWithTheirParent) {
    JSONItem root;
    root.setValue("settings", New<JSONItem>());
    root.Child("settings")->setValue("wrap", true);
    EXPECT_EQ(root.ToString().bytes(), R"({"settings":{"wrap":true}})");

    auto list = New<JSONItem>();
    root.setValue("list", list);
    list->Append(1);
    list->Append("two");
    EXPECT_EQ(root.ToString().bytes(), R"({"settings":{"wrap":true},"list":[1,"two"]})")
        << "an item stored as a value is shared, not copied";

    auto copy = New<JSONItem>(root.ToString());
    copy->Child("list")->Append(3);
    EXPECT_EQ(list->Count(), 2) << "a parsed item is a tree of its own";
}

TEST(JSONItem, AnItemCannotContainItself) {
    auto outer = New<JSONItem>();
    auto inner = New<JSONItem>();
    outer->setValue("inner", inner);
    EXPECT_THROW(inner->setValue("outer", outer), JSONException);
    EXPECT_THROW(outer->setValue("self", outer), JSONException);
    EXPECT_FALSE(inner->HasName("outer"));
}

TEST(JSONItem, OtherValuesAreCopiedIn) {
    JSONItem item;
    const auto dictionary =
        New<Dictionary>(std::initializer_list<std::pair<Variant, Variant>> { { "k", 1 } });
    item.setValue("dictionary", dictionary);
    item.setValue("array", VariantArray { 1, "x", Variant() });
    item.setValue("date", New<Date>(2024, 5, 6, 7, 8, 9, 0.0));
    item.setValue("single", 0.5f);
    dictionary->setValue("later", 2);
    EXPECT_EQ(item.ToString().bytes(),
              R"({"dictionary":{"k":1},"array":[1,"x",null],"date":"2024-05-06 07:08:09","single":0.5})");
    EXPECT_THROW(item.setValue("colour", RGB(1, 2, 3)), JSONException);
    EXPECT_THROW(item.setValue("nan", std::nan("")), JSONException);
    EXPECT_THROW(item.setValue("object", New<Collection>()), JSONException);
    EXPECT_FALSE(item.HasName("colour"));
}

TEST(JSONItem, ObjectsAndArraysRefuseTheOthersAccess) {
    JSONItem object;
    object.setValue("a", 1);
    EXPECT_THROW(object.Append(2), JSONException);
    EXPECT_THROW(object.Value(0), JSONException);
    EXPECT_THROW(object.Value("A"), KeyNotFoundException) << "names keep their letter case";
    EXPECT_EQ(object.Lookup("missing", "fallback"), "fallback");
    EXPECT_THROW(object.Child("a"), JSONException) << "1 is not an object or array";
    EXPECT_THROW(object.Remove("missing"), KeyNotFoundException);
    object.Remove("a");
    EXPECT_EQ(object.Count(), 0);

    JSONItem array;
    array.Append("x");
    EXPECT_TRUE(array.IsArray());
    EXPECT_THROW(array.setValue("a", 1), JSONException);
    EXPECT_THROW(array.HasName("a"), JSONException);
    EXPECT_THROW(array.Value(1), OutOfBoundsException);
    EXPECT_THROW(array.Remove(-1), OutOfBoundsException);
    array.setValue(0, "y");
    EXPECT_EQ(array.ToString().bytes(), R"(["y"])");
    EXPECT_EQ(JSONItem().ToString().bytes(), "{}");
}

struct BadTextCase {
    const char* name;
    const char* text;
    const char* messagePart;
};

TEST(JSONItem, BadTextRaisesWithPositionAndReason) {
    const BadTextCase cases[] = {
        { "syntax", "{\"a\": tru}", "line 1, column 10" },
        { "truncated", "[1, 2", "unexpected end of input" },
        { "empty", "", "line 1, column 1" },
        { "scalar", "42", "must be an object or an array" },
        { "invalid utf-8", "[\"\xff\"]", "UTF-8" },
        { "too deep", nullptr, "deeper than 512 levels" },
        // Once escaped as the JSON library's own out_of_range exception.
        { "number beyond a double", "[1e999]", "number overflow parsing '1e999'" },
    };
    for (const auto& test : cases) {
        const String text =
            test.text ? String(test.text) : String(std::string(600, '[') + std::string(600, ']'));
        try {
            JSONItem item(text);
            ADD_FAILURE() << test.name << " parsed";
        } catch (const JSONException& error) {
            EXPECT_NE(error.Message().str().find(test.messagePart), std::string::npos)
                << test.name << ": " << error.Message().str();
        }
    }
    EXPECT_THROW(ParseJSON("{\"x\": -1e400}"), JSONException);
}

std::vector<std::string> namesOf(const JSONItem& item) {
    std::vector<std::string> names;
    for (const String& name : item.Names())
        names.push_back(name.str());
    return names;
}

// A name given again keeps its first place and takes the last value, as a name set twice does, at any
// depth; and a record of 100,000 names (a damaged window restoration record) is read whole.
TEST(JSONItem, ANameGivenAgainKeepsItsPlaceAndTakesTheLastValue) {
    const JSONItem item(R"({"b":1,"a":{"x":1,"x":[5]},"b":2,"c":3,"a":{"y":4,"y":null}})");
    EXPECT_EQ(namesOf(item), (std::vector<std::string> { "b", "a", "c" }));
    EXPECT_EQ(item.ToString().bytes(), R"({"b":2,"a":{"y":null},"c":3})");

    constexpr int kNames = 100000;
    std::string text = "{";
    for (int name = 0; name < kNames; ++name)
        text += "\"" + std::to_string(name) + "\":" + std::to_string(name) + ",";
    text += "\"0\":\"last\"}";
    const JSONItem record { String(text) };
    ASSERT_EQ(record.Count(), kNames);
    const std::vector<std::string> names = namesOf(record);
    EXPECT_EQ(names.front(), "0");
    EXPECT_EQ(names[kNames / 2], std::to_string(kNames / 2));
    EXPECT_EQ(names.back(), std::to_string(kNames - 1));
    EXPECT_EQ(record.Value("0").StringValue().str(), "last");
    EXPECT_EQ(record.Value(String(std::to_string(kNames - 1))), kNames - 1);
}

std::vector<std::string> ordinaryNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t name = 0; name < count; ++name)
        names.push_back(std::to_string(name));
    return names;
}

// Names an unseeded std::hash places in the first 8,192 slots of a table of bit_ceil(2n) slots, and
// so of every smaller table from 8,192 slots up: an index probing from there walks a run of all the
// names before each one (50,000 such names took 2.2 s to read, 300,000 took 172 s).
std::vector<std::string> namesGatheredByAnUnseededHash(std::size_t count) {
    const std::size_t mask = std::bit_ceil(2 * count) - 1;
    std::vector<std::string> names;
    for (std::size_t candidate = 0; names.size() < count; ++candidate) {
        std::string name = "k" + std::to_string(candidate);
        if ((std::hash<std::string> {}(name)&mask) < 8192)
            names.push_back(std::move(name));
    }
    return names;
}

std::string objectOf(const std::vector<std::string>& names) {
    std::string text = "{";
    for (const std::string& name : names)
        text += (text.size() > 1 ? ",\"" : "\"") + name + "\":0";
    return text + "}";
}

std::uint64_t looksWhile(const std::function<void()>& work) {
    const std::uint64_t before = JSONNameIndex::namesLookedAt();
    work();
    return JSONNameIndex::namesLookedAt() - before;
}

// Each name costs the name index a few looks however the names were chosen, whether a text is read
// into an item or into plain values, or a Dictionary written out: a search through the names before
// each one (the JSON library's objects, or an index whose hash the names were chosen against) looks
// n^2/2 times, and a reader that bypassed the index would look at none.
TEST(JSONItem, EachNameCostsTheIndexAFewLooksHoweverTheNamesWereChosen) {
    constexpr std::size_t kNames = 100000;
    const struct {
        const char* name;
        std::vector<std::string> names;
    } sets[] = {
        { "ordinary names", ordinaryNames(kNames) },
        { "names gathered by an unseeded hash", namesGatheredByAnUnseededHash(kNames) },
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const String text(objectOf(set.names));
        std::int64_t read = 0;
        EXPECT_LE(looksWhile([&] { read = JSONItem(text).Count(); }), 4 * kNames) << "JSONItem";
        EXPECT_EQ(read, std::int64_t(kNames));
        std::uint64_t looks = looksWhile([&] { read = Cast<Dictionary>(ParseJSON(text))->Count(); });
        EXPECT_GE(looks, kNames) << "ParseJSON";
        EXPECT_LE(looks, 4 * kNames) << "ParseJSON";
        EXPECT_EQ(read, std::int64_t(kNames));

        auto dictionary = New<Dictionary>();
        for (const std::string& name : set.names)
            dictionary->setValue(String(name), 0);
        String written;
        looks = looksWhile([&] { written = GenerateJSON(dictionary); });
        EXPECT_GE(looks, kNames) << "GenerateJSON";
        EXPECT_LE(looks, 4 * kNames) << "GenerateJSON";
        EXPECT_EQ(written.bytes(), text.bytes());
    }
}

// An item's names are found through the index whether they are set, asked for or removed one at a
// time, in an item built or read: a search through the names before each one looks n^2/2 times, and
// one that bypassed the index would look at none. A removal moves the places of the names after it.
TEST(JSONItem, NamesSetAndAskedForOneAtATimeCostAFewLooksEach) {
    constexpr std::size_t kNames = 50000;
    for (const auto& names : { ordinaryNames(kNames), namesGatheredByAnUnseededHash(kNames) }) {
        JSONItem built;
        std::uint64_t looks = looksWhile([&] {
            for (int pass = 0; pass < 2; ++pass)
                for (std::size_t i = 0; i < kNames; ++i)
                    built.setValue(String(names[i]), std::int64_t(i + pass));
        });
        EXPECT_GE(looks, 2 * kNames) << "setValue";
        EXPECT_LE(looks, 8 * kNames) << "setValue";
        EXPECT_EQ(built.Count(), std::int64_t(kNames));

        const JSONItem read { String(objectOf(names)) };
        std::size_t found = 0;
        looks = looksWhile([&] {
            for (const std::string& name : names)
                found += read.HasName(String(name)) && read.Value(String(name)) == 0 &&
                         read.Lookup(String(name), 1) == 0;
        });
        EXPECT_EQ(found, kNames);
        EXPECT_GE(looks, 3 * kNames) << "HasName, Value, Lookup";
        EXPECT_LE(looks, 12 * kNames) << "HasName, Value, Lookup";

        const std::size_t middle = kNames / 2;
        built.Remove(String(names[middle]));
        EXPECT_FALSE(built.HasName(String(names[middle])));
        EXPECT_EQ(built.Value(String(names[middle + 1])), std::int64_t(middle + 2));
        EXPECT_EQ(built.Value(String(names.back())), std::int64_t(kNames));
        built.setValue(String(names[middle]), -1);
        EXPECT_EQ(built.Names().back().str(), names[middle]);
        EXPECT_EQ(built.Value(String(names[middle])), -1);
    }
}

// Keys that differ as values but read as one name (the number 1 and the text "1") are written once,
// in the first one's place, with the last one's value.
TEST(JSONItem, KeysThatReadAsOneNameAreWrittenOnce) {
    auto dictionary = New<Dictionary>();
    dictionary->setValue(1, "number");
    dictionary->setValue("b", 2);
    dictionary->setValue("1", "text");
    EXPECT_EQ(GenerateJSON(dictionary).bytes(), R"({"1":"text","b":2})");
}

// The counts each object and array is made at: every element of valid text, and in text that is not
// JSON never more values than start after an opening bracket or a comma.
TEST(JSONItem, ContainersAreCountedBeforeTheyAreRead) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::uint32_t> counts;
    } cases[] = {
        { "nested, in the order they open", R"({"a":[1,2,{}],"b":{"c":[]},"d":"e"})", { 3, 3, 0, 1, 0 } },
        { "brackets, commas and quotes in strings", R"(["[,{", "\"]\\", ",,"])", { 3 } },
        { "white space", " [ 1 ,\n\t2 ] ", { 2 } },
        { "commas without values", "[,,,,]", { 0 } },
        { "values without commas", "[1 2 3 4]", { 1 } },
        { "a string never closed", R"(["a, "b)", { 1 } },
        { "closing more than opened", "]]}[1]", { 1 } },
    };
    for (const auto& test : cases)
        EXPECT_EQ(jsonElementCounts(test.text), test.counts) << test.name;
}

// Guards the making of each container at the size the text gives: an object of 2^16 + 1 names holds
// their entries and no more, where one grown as its names came would hold room for 2^17.
TEST(JSONItem, AnObjectReadHoldsRoomForItsNamesAndNoMore) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps no count of the heap's use";
#else
    constexpr std::size_t kNames = (1 << 16) + 1;
    const String text(objectOf(ordinaryNames(kNames)));
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    const std::size_t before = heapInUse();
    const JSONItem item(text);
    const std::size_t held = heapInUse() - before;
    const std::size_t entries = kNames * (sizeof(std::string) + sizeof(Variant));
    EXPECT_GE(held, entries);
    EXPECT_LT(held, entries + entries / 4);
#endif
}

TEST(JSONItem, PrettyTextWhenNotCompact) {
    JSONItem item(R"({"a":[1]})");
    EXPECT_TRUE(item.Compact());
    item.setCompact(false);
    EXPECT_EQ(item.ToString().bytes(), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST(JSONItem, PlainValuesConvertBothWays) {
    const Variant parsed = ParseJSON(R"({"list":[1,{"Key":"v"}],"n":null})");
    const auto dictionary = Cast<Dictionary>(parsed);
    ASSERT_NE(dictionary, nullptr);
    const VariantArray& list = dictionary->Value("LIST").ArrayValue();
    EXPECT_EQ(Cast<Dictionary>(list.at(1))->Value("key"), "v");
    EXPECT_TRUE(dictionary->Value("n").IsNull());
    EXPECT_EQ(GenerateJSON(parsed).bytes(), R"({"list":[1,{"Key":"v"}],"n":null})");
    EXPECT_EQ(ParseJSON("3.5"), 3.5);
    EXPECT_EQ(GenerateJSON("say \"hi\"").bytes(), R"("say \"hi\"")");
}

} // namespace
} // namespace rendo
