#include "platform/rendo/core/Variant.h"

#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"

#include <cmath>
#include <functional>
#include <limits>

namespace rendo {

namespace {

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Every number kind converts to long double without loss, which makes cross-kind equality exact.
template <typename T> constexpr bool isNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

bool fitsInteger(long double value) {
    return value >= static_cast<long double>(std::numeric_limits<std::int64_t>::min()) &&
           value < -static_cast<long double>(std::numeric_limits<std::int64_t>::min());
}

std::size_t numberHash(long double value) {
    if (std::trunc(value) == value) {
        if (fitsInteger(value))
            return std::hash<std::int64_t> {}(static_cast<std::int64_t>(value));
        if (value >= 0 && value < static_cast<long double>(std::numeric_limits<std::uint64_t>::max()) + 1.0L)
            return std::hash<std::uint64_t> {}(static_cast<std::uint64_t>(value));
    }
    return std::hash<long double> {}(value);
}

const Date* asDate(const Ref<Object>& object) {
    return dynamic_cast<const Date*>(object.get());
}

} // namespace

Variant Variant::Int32(std::int32_t value) {
    Variant result;
    result.m_value = value;
    return result;
}

Variant::Kind Variant::Type() const {
    return std::visit(
        Overloaded {
            [](std::monostate) { return Kind::Nil; },
            [](bool) { return Kind::Boolean; },
            [](std::int32_t) { return Kind::Int32; },
            [](std::int64_t) { return Kind::Int64; },
            [](std::uint32_t) { return Kind::UInt32; },
            [](std::uint64_t) { return Kind::UInt64; },
            [](float) { return Kind::Single; },
            [](double) { return Kind::Double; },
            [](const String&) { return Kind::String; },
            [](Color) { return Kind::Color; },
            [](const Ref<Object>& object) { return asDate(object) ? Kind::Date : Kind::Object; },
            [](const std::shared_ptr<VariantArray>&) { return Kind::Array; },
        },
        m_value);
}

bool Variant::IsNumeric() const {
    return std::visit([](const auto& value) { return isNumber<std::decay_t<decltype(value)>>; }, m_value);
}

void Variant::raiseMismatch(const char* target) const {
    throw TypeMismatchException(String("A Variant holding ") + KindName(Type()) + " cannot be read as " +
                                target + ".");
}

bool Variant::BooleanValue() const {
    return std::visit(Overloaded {
                          [](std::monostate) { return false; },
                          [](bool value) { return value; },
                          [](const String& text) { return text == "True" || Val(text) != 0; },
                          [this](const auto& value) -> bool {
                              if constexpr (isNumber<std::decay_t<decltype(value)>>)
                                  return value != 0;
                              else
                                  raiseMismatch("a Boolean");
                          },
                      },
                      m_value);
}

std::int64_t Variant::IntegerValue() const {
    const long double value = std::visit(
        Overloaded {
            [](std::monostate) -> long double { return 0; },
            [](bool flag) -> long double { return flag ? 1 : 0; },
            [](const String& text) -> long double { return std::trunc(Val(text)); },
            [](Color color) -> long double { return color.Value(); },
            [this](const Ref<Object>&) -> long double { raiseMismatch("an Integer"); },
            [this](const std::shared_ptr<VariantArray>&) -> long double { raiseMismatch("an Integer"); },
            [](const auto& number) -> long double { return std::trunc(static_cast<long double>(number)); },
        },
        m_value);
    if (!fitsInteger(value)) // NaN included
        throw TypeMismatchException("The value " + StringValue() + " does not fit an Integer.");
    return static_cast<std::int64_t>(value);
}

std::uint64_t Variant::UInt64Value() const {
    if (const auto* value = std::get_if<std::uint64_t>(&m_value))
        return *value;
    const std::int64_t value = IntegerValue();
    if (value < 0)
        throw TypeMismatchException("The value " + StringValue() + " is negative and does not fit a UInt64.");
    return static_cast<std::uint64_t>(value);
}

double Variant::DoubleValue() const {
    return std::visit(
        Overloaded {
            [](std::monostate) { return 0.0; },
            [](bool value) { return value ? 1.0 : 0.0; },
            [](const String& text) { return Val(text); },
            [](Color color) { return static_cast<double>(color.Value()); },
            [this](const Ref<Object>& object) {
                if (const Date* date = asDate(object))
                    return date->TotalSeconds();
                raiseMismatch("a Double");
            },
            [this](const std::shared_ptr<VariantArray>&) -> double { raiseMismatch("a Double"); },
            [](const auto& number) { return static_cast<double>(number); },
        },
        m_value);
}

String Variant::StringValue() const {
    return std::visit(
        Overloaded {
            [](std::monostate) { return String(); },
            [](bool value) { return Str(value); },
            [](const String& text) { return text; },
            [](Color color) { return color.ToString(); },
            [this](const Ref<Object>& object) {
                if (const Date* date = asDate(object))
                    return date->SQLDateTime();
                raiseMismatch("a String");
            },
            [this](const std::shared_ptr<VariantArray>&) -> String { raiseMismatch("a String"); },
            [](const auto& number) { return Str(number); },
        },
        m_value);
}

Color Variant::ColorValue() const {
    if (const auto* color = std::get_if<Color>(&m_value))
        return *color;
    if (!IsNumeric())
        raiseMismatch("a Color");
    return Color::fromValue(static_cast<std::uint32_t>(IntegerValue()));
}

Ref<Date> Variant::DateValue() const {
    const Ref<Object> object = ObjectValue();
    if (object && !asDate(object))
        raiseMismatch("a Date");
    return std::static_pointer_cast<Date>(object);
}

Ref<Object> Variant::ObjectValue() const {
    if (IsNull())
        return nullptr;
    if (const auto* object = std::get_if<Ref<Object>>(&m_value))
        return *object;
    raiseMismatch("an object");
}

const VariantArray& Variant::ArrayValue() const {
    if (const auto* array = std::get_if<std::shared_ptr<VariantArray>>(&m_value))
        return **array;
    raiseMismatch("an array");
}

bool operator==(const Variant& left, const Variant& right) {
    if (left.IsNumeric() && right.IsNumeric()) {
        auto widen = [](const auto& value) -> long double {
            if constexpr (isNumber<std::decay_t<decltype(value)>>)
                return static_cast<long double>(value);
            else
                return 0;
        };
        return std::visit(widen, left.m_value) == std::visit(widen, right.m_value);
    }
    if (left.m_value.index() != right.m_value.index())
        return false;
    if (const auto* object = std::get_if<Ref<Object>>(&left.m_value)) {
        const Date* leftDate = asDate(*object);
        const Date* rightDate = asDate(std::get<Ref<Object>>(right.m_value));
        if (leftDate && rightDate)
            return leftDate->SecondsFrom1970() == rightDate->SecondsFrom1970();
    }
    return left.m_value == right.m_value;
}

std::size_t Variant::hash() const {
    return std::visit(Overloaded {
                          [](std::monostate) -> std::size_t { return 0; },
                          [](bool value) { return std::hash<bool> {}(value); },
                          [](const String& text) { return text.hash(); },
                          [](Color color) { return std::hash<std::uint32_t> {}(color.Value()); },
                          [](const Ref<Object>& object) {
                              if (const Date* date = asDate(object))
                                  return std::hash<double> {}(date->SecondsFrom1970());
                              return std::hash<const Object*> {}(object.get());
                          },
                          [](const std::shared_ptr<VariantArray>& array) {
                              return std::hash<const VariantArray*> {}(array.get());
                          },
                          [](const auto& number) { return numberHash(static_cast<long double>(number)); },
                      },
                      m_value);
}

const char* KindName(Variant::Kind kind) {
    switch (kind) {
    case Variant::Kind::Nil:
        return "Nil";
    case Variant::Kind::Boolean:
        return "Boolean";
    case Variant::Kind::Int32:
        return "Int32";
    case Variant::Kind::Int64:
        return "Int64";
    case Variant::Kind::UInt32:
        return "UInt32";
    case Variant::Kind::UInt64:
        return "UInt64";
    case Variant::Kind::Single:
        return "Single";
    case Variant::Kind::Double:
        return "Double";
    case Variant::Kind::String:
        return "String";
    case Variant::Kind::Color:
        return "Color";
    case Variant::Kind::Date:
        return "Date";
    case Variant::Kind::Object:
        return "Object";
    case Variant::Kind::Array:
        return "Array";
    }
    return "?";
}

String Describe(const Variant& value) {
    switch (value.Type()) {
    case Variant::Kind::String:
        return "\"" + value.StringValue() + "\"";
    case Variant::Kind::Date:
    case Variant::Kind::Object:
    case Variant::Kind::Array:
        return String(KindName(value.Type()));
    default:
        return value.StringValue();
    }
}

} // namespace rendo
