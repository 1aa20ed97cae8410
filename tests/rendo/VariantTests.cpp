#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace rendo {
namespace {

struct VariantConversionCase {
    const char* name;
    Variant value;
    Variant::Kind kind;
    std::int64_t integer;
    double number;
    bool flag;
    const char* text;
};

TEST(Variant, ConvertsBetweenTheFrameworkTypes) {
    const VariantConversionCase cases[] = {
        { "nil", Variant(), Variant::Kind::Nil, 0, 0, false, "" },
        { "boolean", true, Variant::Kind::Boolean, 1, 1, true, "True" },
        { "integer", 42, Variant::Kind::Int64, 42, 42, true, "42" },
        { "int32", Variant::Int32(-3), Variant::Kind::Int32, -3, -3, true, "-3" },
        { "uint32", 7u, Variant::Kind::UInt32, 7, 7, true, "7" },
        { "uint64", std::uint64_t { 9 }, Variant::Kind::UInt64, 9, 9, true, "9" },
        { "single", 0.5f, Variant::Kind::Single, 0, 0.5, true, "0.5" },
        { "double truncates toward zero", -2.75, Variant::Kind::Double, -2, -2.75, true, "-2.75" },
        { "numeric string", "12.5kg", Variant::Kind::String, 12, 12.5, true, "12.5kg" },
        { "string True", "true", Variant::Kind::String, 0, 0, true, "true" },
        { "other string", "False", Variant::Kind::String, 0, 0, false, "False" },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.value.Type(), test.kind) << test.name;
        EXPECT_EQ(test.value.IntegerValue(), test.integer) << test.name;
        EXPECT_EQ(test.value.DoubleValue(), test.number) << test.name;
        EXPECT_EQ(test.value.BooleanValue(), test.flag) << test.name;
        EXPECT_EQ(test.value.StringValue().bytes(), test.text) << test.name;
    }
}

TEST(Variant, ColoursDatesAndObjects) {
    const Variant red = RGB(255, 0, 0);
    EXPECT_EQ(red.Type(), Variant::Kind::Color);
    EXPECT_EQ(red.StringValue().bytes(), "&h00FF0000");
    EXPECT_EQ(red.IntegerValue(), 0x00FF0000);
    EXPECT_EQ(Variant(0x00FF0000).ColorValue(), RGB(255, 0, 0));

    const auto date = New<Date>(2024, 2, 29, 13, 5, 0, 0.0);
    const Variant held = date;
    EXPECT_EQ(held.Type(), Variant::Kind::Date);
    EXPECT_EQ(held.DateValue(), date);
    EXPECT_EQ(held.StringValue().bytes(), "2024-02-29 13:05:00");
    EXPECT_EQ(held.DoubleValue(), date->TotalSeconds());

    const auto dictionary = New<Dictionary>();
    const Variant object = dictionary;
    EXPECT_EQ(object.Type(), Variant::Kind::Object);
    EXPECT_EQ(Cast<Dictionary>(object), dictionary);
    EXPECT_THROW(Cast<Date>(object), IllegalCastException);
    EXPECT_TRUE(Variant(Ref<Dictionary>()).IsNull()) << "a Nil reference is nil";
    EXPECT_EQ(Cast<Dictionary>(Variant()), nullptr);

    const Variant array = VariantArray { 1, "two" };
    EXPECT_EQ(array.Type(), Variant::Kind::Array);
    EXPECT_EQ(array.ArrayValue().at(1), "two");
}

TEST(Variant, ImpossibleConversionsRaise) {
    const Variant object = New<Dictionary>();
    EXPECT_THROW(object.IntegerValue(), TypeMismatchException);
    EXPECT_THROW(object.StringValue(), TypeMismatchException);
    EXPECT_THROW(object.BooleanValue(), TypeMismatchException);
    EXPECT_THROW(object.DateValue(), TypeMismatchException);
    EXPECT_THROW(Variant("text").ObjectValue(), TypeMismatchException);
    EXPECT_THROW(Variant("text").ColorValue(), TypeMismatchException);
    EXPECT_THROW(Variant(1).ArrayValue(), TypeMismatchException);
    EXPECT_THROW(Variant(std::numeric_limits<std::uint64_t>::max()).IntegerValue(), TypeMismatchException)
        << "a value beyond the Integer range is not wrapped";
    EXPECT_EQ(Variant(std::numeric_limits<std::uint64_t>::max()).UInt64Value(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_THROW(Variant(-1).UInt64Value(), TypeMismatchException);
    EXPECT_THROW(Variant(std::nan("")).IntegerValue(), TypeMismatchException);
    EXPECT_THROW(Variant(1e300).IntegerValue(), TypeMismatchException);

    try {
        object.IntegerValue();
    } catch (const TypeMismatchException& error) {
        EXPECT_EQ(error.Message(), "A Variant holding Object cannot be read as an Integer.");
    }
}

struct VariantEqualityCase {
    const char* name;
    Variant left;
    Variant right;
    bool equal;
};

TEST(Variant, EqualityAndHashAgree) {
    const auto dictionary = New<Dictionary>();
    const VariantEqualityCase cases[] = {
        { "nil", Variant(), Variant(), true },
        { "integer and double", 1, 1.0, true },
        { "int32 and uint64", Variant::Int32(5), std::uint64_t { 5 }, true },
        { "single and double", 0.5f, 0.5, true },
        { "large integers compare exactly", std::int64_t { 9007199254740993 }, 9007199254740992.0, false },
        { "strings ignore case", "Name", "NAME", true },
        { "string and number", "1", 1, false },
        { "boolean and number", true, 1, false },
        { "dates by instant", New<Date>(2020, 1, 1, 12, 0, 0, 0.0), New<Date>(2020, 1, 1, 14, 0, 0, 2.0),
          true },
        { "same object", dictionary, dictionary, true },
        { "different objects", New<Dictionary>(), New<Dictionary>(), false },
        { "colours", RGB(1, 2, 3), RGB(1, 2, 3), true },
        { "nil and zero", Variant(), 0, false },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.left == test.right, test.equal) << test.name;
        EXPECT_EQ(test.right == test.left, test.equal) << test.name;
        if (test.equal) {
            EXPECT_EQ(test.left.hash(), test.right.hash()) << test.name;
        }
    }
}

} // namespace
} // namespace rendo
