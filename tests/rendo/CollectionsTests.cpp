#include "platform/rendo/core/Collection.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Pair.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

std::string keysOf(const Dictionary& dictionary) {
    std::string keys;
    for (const Variant& key : dictionary.Keys())
        keys += key.StringValue().str() + " ";
    return keys;
}

TEST(Dictionary, StringKeysIgnoreCaseAndKeepTheirFirstSpelling) {
    Dictionary dictionary { { "Name", 1 }, { "other", 2 } };
    dictionary.setValue("NAME", 3);
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Value("name"), 3);
    EXPECT_EQ(dictionary.Key(0), "Name");
    EXPECT_EQ(dictionary.Key(0).StringValue().bytes(), "Name");
    EXPECT_TRUE(dictionary.HasKey("OTHER"));
}

TEST(Dictionary, KeysOfOtherKindsFollowVariantEquality) {
    Dictionary dictionary;
    dictionary.setValue(1, "integer");
    dictionary.setValue(1.0, "double");
    dictionary.setValue("1", "string");
    EXPECT_EQ(dictionary.Count(), 2) << "1 and 1.0 are one key; \"1\" is another";
    EXPECT_EQ(dictionary.Value(1), "double");
    EXPECT_EQ(dictionary.Lookup(2, "none"), "none");
    EXPECT_EQ(dictionary.Lookup("1", "none"), "string");
}

TEST(Dictionary, KeepsInsertionOrderAcrossRemovals) {
    Dictionary dictionary { { "a", 1 }, { "b", 2 }, { "c", 3 }, { "d", 4 } };
    dictionary.Remove("B");
    EXPECT_EQ(keysOf(dictionary), "a c d ");
    EXPECT_EQ(dictionary.Value("d"), 4) << "the index still finds entries after the removed one";
    dictionary.setValue("b", 5);
    EXPECT_EQ(keysOf(dictionary), "a c d b ");
    EXPECT_EQ(dictionary.Values().back(), 5);

    const auto copy = dictionary.Clone();
    dictionary.RemoveAll();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(copy->Count(), 4);
}

TEST(Dictionary, MissingKeysAndIndexesRaise) {
    Dictionary dictionary { { "a", 1 } };
    EXPECT_THROW(dictionary.Remove("zz"), KeyNotFoundException);
    EXPECT_THROW(dictionary.Key(1), OutOfBoundsException);
    EXPECT_THROW(dictionary.Key(-1), OutOfBoundsException);
    try {
        dictionary.Value("zz");
        FAIL();
    } catch (const KeyNotFoundException& error) {
        EXPECT_EQ(error.Message(), "Dictionary: the key \"zz\" is not present.");
    }
}

TEST(Collection, ItemsCountFromOneAndKeysIgnoreCase) {
    Collection collection;
    collection.Add("first");
    collection.Add("second", "Key");
    collection.Add(3);
    EXPECT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection.Item(1), "first");
    EXPECT_EQ(collection.Item("KEY"), "second");
    EXPECT_THROW(collection.Add("again", "key"), InvalidArgumentException);
    EXPECT_THROW(collection.Item(0), OutOfBoundsException);
    EXPECT_THROW(collection.Item(4), OutOfBoundsException);
    EXPECT_THROW(collection.Item(""), KeyNotFoundException) << "items without a key cannot be found by one";

    collection.Remove("key");
    EXPECT_EQ(collection.Item(2), 3);
    collection.Remove(1);
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_THROW(collection.Remove("key"), KeyNotFoundException);
}

TEST(Pair, HoldsBothSides) {
    const auto inner = New<Pair>("name", New<Pair>(1, Variant()));
    EXPECT_EQ(inner->Left(), "NAME");
    EXPECT_EQ(Cast<Pair>(inner->Right())->Left(), 1);
    EXPECT_TRUE(Cast<Pair>(inner->Right())->Right().IsNull());
}

} // namespace
} // namespace rendo
