#pragma once

// The framework's JSON item: a JSON object (names in the order they were added, matched with their
// letter case) or a JSON array. A new item is neither until its first value is set by name or
// appended. Values read back as Variants: null as nil, numbers as Int64 (UInt64 above its range) or
// Double, and nested objects and arrays as JSONItems that share their storage with the parent, so
// changing a child changes the parent. A JSONItem stored as a value is shared, not copied; any
// other value is copied in (a Dictionary becomes an object, an array of Variants an array, a Date
// its SQLDateTime text). A value JSON cannot hold (a Color, another object, NaN) raises JSONException.

#include "platform/rendo/core/JSONNameIndex.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rendo {

class JSONItem : public Object {
public:
    JSONItem() = default;
    // Parses a JSON object or array; JSONException with the position and the reason otherwise.
    explicit JSONItem(const String& text);

    bool IsArray() const { return m_shape == Shape::Array; }
    std::int64_t Count() const { return static_cast<std::int64_t>(m_entries.size()); }

    // Objects. Asking an array by name raises JSONException.
    bool HasName(const String& name) const;
    bool HasKey(const String& name) const { return HasName(name); }
    // KeyNotFoundException when the name is absent.
    Variant Value(const String& name) const;
    void setValue(const String& name, const Variant& value);
    Variant Lookup(const String& name, const Variant& fallback) const;
    std::vector<String> Names() const;
    void Remove(const String& name);
    // The nested object or array under the name; JSONException when the value is not one.
    Ref<JSONItem> Child(const String& name) const;

    // Arrays, from index 0. Asking an object by index raises JSONException; an index outside
    // 0..Count-1 raises OutOfBoundsException.
    Variant Value(std::int64_t index) const;
    void setValue(std::int64_t index, const Variant& value);
    void Append(const Variant& value);
    void Remove(std::int64_t index);
    Ref<JSONItem> Child(std::int64_t index) const;

    // Compact text has no line breaks or indentation (the default).
    bool Compact() const { return m_compact; }
    void setCompact(bool compact) { m_compact = compact; }
    String ToString() const;

private:
    enum class Shape { Undecided, Object, Array };
    struct Entry {
        std::string name; // empty in arrays
        Variant value;
    };
    friend struct JSONConversion;
    friend class ItemBuilder;

    void claim(Shape shape, const char* operation);
    std::size_t indexOf(const String& name) const;
    std::string_view nameAt(std::size_t place) const { return m_entries[place].name; }
    std::size_t checkedIndex(std::int64_t index) const;
    Variant stored(const Variant& value) const;
    bool contains(const JSONItem* item) const;

    Shape m_shape { Shape::Undecided };
    std::vector<Entry> m_entries;
    // An object's names by place, kept with every change of them: a name is found in a few probes
    // however many the object holds.
    JSONNameIndex m_names;
    bool m_compact { true };
};

// JSON text to plain framework values: objects become Dictionaries, arrays VariantArrays.
Variant ParseJSON(const String& text);
// Plain framework values (Dictionary, VariantArray, JSONItem, scalars) to compact JSON text.
String GenerateJSON(const Variant& value);

} // namespace rendo
