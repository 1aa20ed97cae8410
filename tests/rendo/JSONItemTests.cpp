#include "platform/rendo/core/Collection.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
