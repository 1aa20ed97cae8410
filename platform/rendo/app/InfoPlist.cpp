#include "platform/rendo/app/InfoPlist.h"

#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"

#include <plist/plist.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace rendo {

namespace {

// Info.plists are a few kilobytes; anything near this is not one.
constexpr std::uintmax_t kMaxSize = 8 * 1024 * 1024;
// Property-list dates count from 1 January 2001.
constexpr double kSeconds1970To2001 = 978307200.0;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

struct CharsFree {
    void operator()(char* text) const { std::free(text); }
};
using PlistChars = std::unique_ptr<char, CharsFree>;

[[noreturn]] void raiseUnreadable(const std::filesystem::path& file, const std::string& why, int error) {
    throw IOException("The property list " + file.string() + " " + why + ".", error);
}

Variant toVariant(plist_t node);

String textOf(plist_t node) {
    char* text = nullptr;
    plist_get_string_val(node, &text);
    PlistChars owned(text);
    return String(std::string(text ? text : ""));
}

VariantArray arrayOf(plist_t node) {
    VariantArray values;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i)
        values.push_back(toVariant(plist_array_get_item(node, i)));
    return values;
}

template <typename Visit> void forEachEntry(plist_t dictionary, Visit&& visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        if (!key)
            return;
        PlistChars ownedKey(key);
        visit(std::string(key), value);
    }
}

Variant toVariant(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return textOf(node);
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers are kept in two's complement.
        return static_cast<std::int64_t>(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return Date::fromSecondsFrom1970(kSeconds1970To2001 + seconds + microseconds / 1e6, 0);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        PlistChars owned(bytes);
        return New<MemoryBlock>(String(std::string(bytes ? bytes : "", length), TextEncoding::None));
    }
    case PLIST_ARRAY:
        return arrayOf(node);
    case PLIST_DICT: {
        auto dictionary = New<Dictionary>();
        forEachEntry(node, [&](const std::string& key, plist_t value) {
            dictionary->setValue(key, toVariant(value));
        });
        return dictionary;
    }
    default:
        return {};
    }
}

std::string readBytes(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        raiseUnreadable(file, "cannot be read (" + error.message() + ")", error.value());
    if (size > kMaxSize)
        raiseUnreadable(file, "is too large to be a property list", EFBIG);
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.good() && !stream.eof())
        raiseUnreadable(file, "cannot be read", EIO);
    return bytes;
}

} // namespace

InfoPlist InfoPlist::read(const std::filesystem::path& file) {
    const std::string bytes = readBytes(file);
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistNode owned(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        raiseUnreadable(file, "is not a property list with a dictionary at the top", EINVAL);
    InfoPlist plist;
    forEachEntry(root,
                 [&](const std::string& key, plist_t value) { plist.m_values[key] = toVariant(value); });
    return plist;
}

Variant InfoPlist::Value(const String& key) const {
    auto found = m_values.find(key.str());
    return found == m_values.end() ? Variant() : found->second;
}

String InfoPlist::StringValue(const String& key) const {
    auto found = m_values.find(key.str());
    if (found == m_values.end())
        return {};
    if (found->second.Type() != Variant::Kind::String)
        throw TypeMismatchException("The Info.plist value \"" + key.str() + "\" is a " +
                                    KindName(found->second.Type()) + ", not a text.");
    return found->second.StringValue();
}

} // namespace rendo
