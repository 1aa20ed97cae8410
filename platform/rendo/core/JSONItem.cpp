#include "platform/rendo/core/JSONItem.h"

#include "platform/cocoa/foundation/system/PresentPages.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/JSONElementCounts.h"
#include "platform/rendo/core/JSONNameIndex.h"
#include "platform/rendo/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace rendo {

namespace {

using Json = nlohmann::ordered_json;

// Deeper input is refused rather than risking the stack while it is converted.
constexpr int kMaxDepth = 512;

const char* shapeName(bool array) {
    return array ? "an array" : "an object";
}

// The JSONItem a value holds, or Nil when it holds anything else.
Ref<JSONItem> itemIn(const Variant& value) {
    return value.Type() == Variant::Kind::Object ? std::dynamic_pointer_cast<JSONItem>(value.ObjectValue())
                                                 : nullptr;
}

} // namespace

// Converts between nlohmann's trees and framework values; a friend of JSONItem.
struct JSONConversion {
    static Json toJson(const Variant& value, int depth);
    static Json itemToJson(const JSONItem& item, int depth);
    static Variant fromJson(const Json& json, int depth);
    // The plain values of a parsed item, which it gives up: objects as Dictionaries, arrays as
    // VariantArrays.
    static Variant plainOf(JSONItem& item);

private:
    static Json objectToJson(const Ref<Object>& object, int depth);
    static Json dictionaryToJson(const Dictionary& dictionary, int depth);
    static Variant itemFromJson(const Json& json, int depth);
    static Variant plainValue(Variant value);
};

Json JSONConversion::toJson(const Variant& value, int depth) {
    if (depth > kMaxDepth)
        throw JSONException("JSON: the value is nested deeper than " + std::to_string(kMaxDepth) +
                            " levels.");
    switch (value.Type()) {
    case Variant::Kind::Nil:
        return nullptr;
    case Variant::Kind::Boolean:
        return value.BooleanValue();
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
        return value.IntegerValue();
    case Variant::Kind::UInt32:
    case Variant::Kind::UInt64:
        return value.UInt64Value();
    case Variant::Kind::Single:
    case Variant::Kind::Double:
        if (!std::isfinite(value.DoubleValue()))
            throw JSONException("JSON cannot hold the number " + value.StringValue() + ".");
        return value.DoubleValue();
    case Variant::Kind::String:
        return value.StringValue().str();
    case Variant::Kind::Date:
        return value.DateValue()->SQLDateTime().str();
    case Variant::Kind::Array: {
        Json array = Json::array();
        for (const Variant& element : value.ArrayValue())
            array.push_back(toJson(element, depth + 1));
        return array;
    }
    case Variant::Kind::Object:
        return objectToJson(value.ObjectValue(), depth);
    case Variant::Kind::Color:
        break;
    }
    throw JSONException(String("JSON cannot hold a ") + KindName(value.Type()) + ".");
}

Json JSONConversion::objectToJson(const Ref<Object>& object, int depth) {
    if (const auto item = std::dynamic_pointer_cast<JSONItem>(object))
        return itemToJson(*item, depth);
    if (const auto dictionary = std::dynamic_pointer_cast<Dictionary>(object))
        return dictionaryToJson(*dictionary, depth);
    const Object& held = *object;
    throw JSONException("JSON cannot hold an object of class " + detail::typeName(typeid(held)) + ".");
}

// Keys that differ as Variants may read as one name (the number 1 and the text "1"): the name keeps
// its first place and takes the last value, as a parsed object's names do.
Json JSONConversion::dictionaryToJson(const Dictionary& dictionary, int depth) {
    Json json = Json::object();
    auto& object = json.get_ref<Json::object_t&>();
    object.reserve(std::size_t(dictionary.Count()));
    JSONNameIndex names(std::size_t(dictionary.Count()));
    const auto nameAt = [&object](std::size_t place) -> std::string_view {
        return object.begin()[std::ptrdiff_t(place)].first;
    };
    for (std::int64_t i = 0; i < dictionary.Count(); ++i) {
        const Variant& key = dictionary.Key(i);
        std::string name = key.StringValue().str();
        Json value = toJson(dictionary.Value(key), depth + 1);
        const std::size_t place = names.placeOf(name, object.size(), nameAt);
        if (place == JSONNameIndex::kNew)
            object.emplace_back(std::move(name), std::move(value));
        else
            object.begin()[std::ptrdiff_t(place)].second = std::move(value);
    }
    return json;
}

Json JSONConversion::itemToJson(const JSONItem& item, int depth) {
    Json json = item.IsArray() ? Json::array() : Json::object();
    for (const JSONItem::Entry& entry : item.m_entries) {
        if (item.IsArray())
            json.push_back(toJson(entry.value, depth + 1));
        else // An item's names are unique, so each is appended without the object's linear search.
            json.get_ref<Json::object_t&>().emplace_back(entry.name, toJson(entry.value, depth + 1));
    }
    return json;
}

Variant JSONConversion::fromJson(const Json& json, int depth) {
    if (depth > kMaxDepth)
        throw JSONException("Invalid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels.");
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return json.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(value);
        return value;
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return String(json.get<std::string>());
    case Json::value_t::object:
    case Json::value_t::array:
        return itemFromJson(json, depth);
    case Json::value_t::null:
    case Json::value_t::binary:
    case Json::value_t::discarded:
        break;
    }
    return Variant();
}

Variant JSONConversion::itemFromJson(const Json& json, int depth) {
    auto item = New<JSONItem>();
    item->m_shape = json.is_array() ? JSONItem::Shape::Array : JSONItem::Shape::Object;
    item->m_entries.reserve(json.size());
    for (const auto& [name, element] : json.items())
        item->m_entries.push_back({ json.is_array() ? std::string() : name, fromJson(element, depth + 1) });
    if (!json.is_array())
        item->m_names.rebuild(item->m_entries.size(),
                              [&item](std::size_t place) { return item->nameAt(place); });
    return item;
}

Variant JSONConversion::plainValue(Variant value) {
    const auto item = itemIn(value);
    return item ? plainOf(*item) : value;
}

// A Dictionary's keys ignore letter case where the item's names keep it: of names that differ only
// in case, the first keeps its place and spelling and the last gives the value.
Variant JSONConversion::plainOf(JSONItem& item) {
    if (item.IsArray()) {
        VariantArray array;
        array.reserve(item.m_entries.size());
        for (JSONItem::Entry& entry : item.m_entries)
            array.push_back(plainValue(std::move(entry.value)));
        return array;
    }
    auto dictionary = New<Dictionary>();
    for (JSONItem::Entry& entry : item.m_entries)
        dictionary->setValue(String(std::move(entry.name)), plainValue(std::move(entry.value)));
    return dictionary;
}

namespace {

// Every failure of the parser is a JSONException: a syntax error, and also a number beyond the
// double's range ("1e999"), which the library reports as out of range.
[[noreturn]] void refuse(const Json::exception& error) {
    std::string reason = error.what();
    const auto prefixEnd = reason.find("] ");
    if (prefixEnd != std::string::npos)
        reason.erase(0, prefixEnd + 2);
    throw JSONException("Invalid JSON: " + reason, error.id);
}

} // namespace

// Builds JSONItems from the parser's events, without the library's own tree: its ordered objects
// search their names one by one at every insert, so a record of 100,000 names took 43 s to read.
// Each open object indexes its names instead (JSONNameIndex), and each object and array is made at
// the size the text gives it (jsonElementCounts). A name given again keeps its first place and takes
// the last value, as the library's objects do.
class ItemBuilder : public nlohmann::json_sax<Json> {
public:
    explicit ItemBuilder(std::string_view text)
        : m_expected(jsonElementCounts(text)) {}

    // The object or array read; Nil when the text held a single value.
    Ref<JSONItem> root() const { return m_root; }
    // The single value the text held, when it held no object or array.
    const Variant& scalar() const { return m_scalar; }

    bool null() override { return add(Variant()); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(std::int64_t(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return add(static_cast<std::int64_t>(value));
        return add(std::uint64_t(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(String(std::move(value))); }
    bool binary(binary_t&) override { return add(Variant()); }
    bool start_object(std::size_t) override { return open(JSONItem::Shape::Object); }
    bool key(string_t& name) override {
        m_open.back().name = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JSONItem::Shape::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        refuse(error);
    }

private:
    struct Open {
        Ref<JSONItem> item;
        JSONNameIndex names;
        std::string name;
    };

    // A value at the depth of the containers open around it, as the tree's conversion counts it.
    void checkDepth() const {
        if (m_open.size() > std::size_t(kMaxDepth))
            throw JSONException("Invalid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels.");
    }

    bool add(Variant value) {
        checkDepth();
        if (m_open.empty()) {
            m_scalar = std::move(value);
            return true;
        }
        Open& open = m_open.back();
        auto& entries = open.item->m_entries;
        if (open.item->IsArray()) {
            entries.push_back({ std::string(), std::move(value) });
            return true;
        }
        const auto nameAt = [&entries](std::size_t place) -> std::string_view { return entries[place].name; };
        const std::size_t place = open.names.placeOf(open.name, entries.size(), nameAt);
        if (place == JSONNameIndex::kNew)
            entries.push_back({ std::move(open.name), std::move(value) });
        else
            entries[place].value = std::move(value);
        return true;
    }

    bool open(JSONItem::Shape shape) {
        checkDepth();
        const std::size_t expected = m_opened < m_expected.size() ? m_expected[m_opened] : 0;
        ++m_opened;
        auto item = New<JSONItem>();
        item->m_shape = shape;
        item->m_entries.reserve(expected);
        cocoa::makeLargeBlockPresent(item->m_entries.data(), expected * sizeof(JSONItem::Entry));
        if (m_open.empty())
            m_root = item;
        else
            add(Variant(item));
        m_open.push_back(
            { std::move(item), JSONNameIndex(shape == JSONItem::Shape::Object ? expected : 0), {} });
        return true;
    }

    // The object keeps the index its names were read with.
    bool close() {
        Open& open = m_open.back();
        if (!open.item->IsArray())
            open.item->m_names = std::move(open.names);
        m_open.pop_back();
        return true;
    }

    std::vector<std::uint32_t> m_expected;
    std::size_t m_opened { 0 };
    Ref<JSONItem> m_root;
    Variant m_scalar;
    std::vector<Open> m_open;
};

namespace {

// The builder that read JSON text, in UTF-8 or another encoding; JSONException when it is not JSON.
ItemBuilder builderOf(const String& text) {
    const utf8::Text utf8Text(text);
    ItemBuilder builder(utf8Text.view());
    Json::sax_parse(utf8Text.view(), &builder);
    return builder;
}

} // namespace

JSONItem::JSONItem(const String& text) {
    const auto item = builderOf(text).root();
    if (!item)
        throw JSONException("Invalid JSON: a JSON item must be an object or an array.");
    m_shape = item->m_shape;
    m_entries = std::move(item->m_entries);
    m_names = std::move(item->m_names);
}

void JSONItem::claim(Shape shape, const char* operation) {
    if (m_shape == Shape::Undecided)
        m_shape = shape;
    else if (m_shape != shape)
        throw JSONException(String("JSONItem.") + operation + " needs " + shapeName(shape == Shape::Array) +
                            ", but the item is " + shapeName(IsArray()) + ".");
}

std::size_t JSONItem::indexOf(const String& name) const {
    if (IsArray())
        throw JSONException("JSONItem: the item is an array and has no value named \"" + name + "\".");
    const std::size_t place =
        m_names.find(name.str(), m_entries.size(), [this](std::size_t at) { return nameAt(at); });
    return place == JSONNameIndex::kNew ? std::string::npos : place;
}

std::size_t JSONItem::checkedIndex(std::int64_t index) const {
    if (m_shape == Shape::Object)
        throw JSONException("JSONItem: the item is an object and has no index " + std::to_string(index) +
                            ".");
    if (index < 0 || index >= Count())
        throw OutOfBoundsException("JSONItem: the index " + std::to_string(index) + " is outside 0.." +
                                   std::to_string(Count() - 1) + ".");
    return static_cast<std::size_t>(index);
}

bool JSONItem::contains(const JSONItem* item) const {
    for (const Entry& entry : m_entries) {
        const auto child = itemIn(entry.value);
        if (child && (child.get() == item || child->contains(item)))
            return true;
    }
    return false;
}

Variant JSONItem::stored(const Variant& value) const {
    if (const auto item = itemIn(value)) {
        if (item.get() == this || item->contains(this))
            throw JSONException("JSONItem: an item cannot contain itself.");
        return value;
    }
    return JSONConversion::fromJson(JSONConversion::toJson(value, 0), 0);
}

bool JSONItem::HasName(const String& name) const {
    return indexOf(name) != std::string::npos;
}

Variant JSONItem::Value(const String& name) const {
    const std::size_t index = indexOf(name);
    if (index == std::string::npos)
        throw KeyNotFoundException("JSONItem: there is no value named \"" + name + "\".");
    return m_entries[index].value;
}

void JSONItem::setValue(const String& name, const Variant& value) {
    Variant converted = stored(value);
    claim(Shape::Object, "setValue");
    std::string key = name.str();
    const std::size_t place =
        m_names.placeOf(key, m_entries.size(), [this](std::size_t at) { return nameAt(at); });
    if (place == JSONNameIndex::kNew)
        m_entries.push_back({ std::move(key), std::move(converted) });
    else
        m_entries[place].value = std::move(converted);
}

Variant JSONItem::Lookup(const String& name, const Variant& fallback) const {
    const std::size_t index = indexOf(name);
    return index == std::string::npos ? fallback : m_entries[index].value;
}

std::vector<String> JSONItem::Names() const {
    std::vector<String> names;
    if (IsArray())
        return names;
    for (const Entry& entry : m_entries)
        names.emplace_back(entry.name);
    return names;
}

void JSONItem::Remove(const String& name) {
    const std::size_t index = indexOf(name);
    if (index == std::string::npos)
        throw KeyNotFoundException("JSONItem: there is no value named \"" + name + "\" to remove.");
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    m_names.rebuild(m_entries.size(), [this](std::size_t at) { return nameAt(at); });
}

namespace {

Ref<JSONItem> childOf(const Variant& value, const String& where) {
    if (auto item = itemIn(value))
        return item;
    throw JSONException("JSONItem: the value " + where + " is not a JSON object or array.");
}

} // namespace

Ref<JSONItem> JSONItem::Child(const String& name) const {
    return childOf(Value(name), "named \"" + name + "\"");
}

Variant JSONItem::Value(std::int64_t index) const {
    return m_entries[checkedIndex(index)].value;
}

void JSONItem::setValue(std::int64_t index, const Variant& value) {
    m_entries[checkedIndex(index)].value = stored(value);
}

void JSONItem::Append(const Variant& value) {
    Variant converted = stored(value);
    claim(Shape::Array, "Append");
    m_entries.push_back({ std::string(), std::move(converted) });
}

void JSONItem::Remove(std::int64_t index) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(checkedIndex(index)));
}

Ref<JSONItem> JSONItem::Child(std::int64_t index) const {
    return childOf(Value(index), "at index " + std::to_string(index));
}

String JSONItem::ToString() const {
    const Json json = JSONConversion::itemToJson(*this, 0);
    return String(json.dump(m_compact ? -1 : 2, ' ', false, Json::error_handler_t::replace));
}

Variant ParseJSON(const String& text) {
    const ItemBuilder builder = builderOf(text);
    const auto item = builder.root();
    return item ? JSONConversion::plainOf(*item) : builder.scalar();
}

String GenerateJSON(const Variant& value) {
    return String(JSONConversion::toJson(value, 0).dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace rendo
