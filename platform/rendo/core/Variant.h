#pragma once

// The framework's Variant: nil, a Boolean, a number of one of the framework's number types, text, a
// colour or an object (a Date, a Dictionary, ...), or an array of Variants. Arrays and objects are
// held by reference, as in the framework.
//
// Conversions:
//
// | held      | IntegerValue      | DoubleValue   | BooleanValue       | StringValue            |
// |-----------|-------------------|---------------|--------------------|------------------------|
// | nil       | 0                 | 0             | False              | ""                     |
// | Boolean   | 1 or 0            | 1 or 0        | itself             | "True" or "False"      |
// | number    | truncated toward 0| itself        | not 0              | Str of it              |
// | String    | Val, truncated    | Val           | "True", else Val≠0 | itself                 |
// | Color     | its 32-bit value  | 32-bit value  | TypeMismatch       | "&h00RRGGBB"           |
// | Date      | TypeMismatch      | TotalSeconds  | TypeMismatch       | SQLDateTime            |
// | object    | TypeMismatch      | TypeMismatch  | TypeMismatch       | TypeMismatch           |
//
// A number that does not fit an Integer raises TypeMismatchException too.
//
// Equality: numbers compare by value across their types; Strings ignore case; Dates compare their
// instants; other objects and arrays compare by identity; values of different kinds are unequal
// (True is not 1, "1" is not 1). The hash agrees with equality, so Variants key a Dictionary.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace rendo {

class Date;
class Variant;
using VariantArray = std::vector<Variant>;

class Variant {
public:
    enum class Kind {
        Nil,
        Boolean,
        Int32,
        Int64,
        UInt32,
        UInt64,
        Single,
        Double,
        String,
        Color,
        Date,
        Object,
        Array
    };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool value)
        : m_value(value) {}
    // The framework's Integer is 64 bits: signed values are Int64; unsigned ones UInt32 or UInt64.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Variant(T value) {
        if constexpr (std::is_signed_v<T>)
            m_value = static_cast<std::int64_t>(value);
        else if constexpr (sizeof(T) <= 4)
            m_value = static_cast<std::uint32_t>(value);
        else
            m_value = static_cast<std::uint64_t>(value);
    }
    Variant(float value)
        : m_value(value) {}
    Variant(double value)
        : m_value(value) {}
    Variant(String value)
        : m_value(std::move(value)) {}
    Variant(const char* text)
        : m_value(String(text)) {}
    Variant(std::string text)
        : m_value(String(std::move(text))) {}
    Variant(Color value)
        : m_value(value) {}
    template <typename T>
    requires std::derived_from<T, Object> Variant(const Ref<T>& object) {
        if (object)
            m_value = Ref<Object>(object);
    }
    Variant(VariantArray array)
        : m_value(std::make_shared<VariantArray>(std::move(array))) {}
    static Variant Int32(std::int32_t value);

    Kind Type() const;
    // Nil, or an object reference that is Nil.
    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsNumeric() const;

    bool BooleanValue() const;
    std::int64_t IntegerValue() const;
    // As IntegerValue, for the unsigned 64-bit range; a negative value raises TypeMismatchException.
    std::uint64_t UInt64Value() const;
    double DoubleValue() const;
    String StringValue() const;
    Color ColorValue() const;
    // Nil for nil; TypeMismatchException for anything else that is not a Date.
    Ref<Date> DateValue() const;
    // Nil for nil; TypeMismatchException for a value that is not an object.
    Ref<Object> ObjectValue() const;
    // TypeMismatchException when the Variant holds no array.
    const VariantArray& ArrayValue() const;

    friend bool operator==(const Variant& left, const Variant& right);
    std::size_t hash() const;

private:
    using Storage =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float,
                     double, String, Color, Ref<Object>, std::shared_ptr<VariantArray>>;
    [[noreturn]] void raiseMismatch(const char* target) const;

    Storage m_value;
};

// The object a Variant holds, as a T: Nil for nil, IllegalCastException for an object of another
// class, TypeMismatchException for a value that is not an object.
template <typename T> Ref<T> Cast(const Variant& value) {
    return Cast<T>(value.ObjectValue());
}

// The name of a kind, for messages ("Int64").
const char* KindName(Variant::Kind kind);
// A value named for a message: a String in quotation marks, a number or Boolean as text, anything
// else by its kind.
String Describe(const Variant& value);

} // namespace rendo

template <> struct std::hash<rendo::Variant> {
    std::size_t operator()(const rendo::Variant& value) const noexcept { return value.hash(); }
};
