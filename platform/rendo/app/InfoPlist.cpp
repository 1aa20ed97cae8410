#include "platform/rendo/app/InfoPlist.h"

#include "platform/cocoa/foundation/system/PropertyListReader.h"
#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"

#include <plist/plist.h>

#include <QFile>

#include <cerrno>
#include <cstring>

namespace rendo {

namespace {

// Info.plists are a few kilobytes; anything near this is not one.
constexpr qint64 kMaxSize = 8 * 1024 * 1024;
// Property-list dates count from 1 January 2001.
constexpr double kSeconds1970To2001 = 978307200.0;

[[noreturn]] void raiseUnreadable(const std::filesystem::path& file, const std::string& why, int error) {
    throw IOException("The property list " + file.string() + " " + why + ".", error);
}

// parsePlist bounds the nesting, and with it this recursion.
Variant toVariant(plist_t node);

VariantArray arrayOf(plist_t node) {
    VariantArray values;
    const uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i)
        values.push_back(toVariant(plist_array_get_item(node, i)));
    return values;
}

Variant toVariant(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_STRING:
        return String(cocoa::plistString(node));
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
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return New<MemoryBlock>(String(std::string(bytes ? bytes : "", length), TextEncoding::None));
    }
    case PLIST_ARRAY:
        return arrayOf(node);
    case PLIST_DICT: {
        auto dictionary = New<Dictionary>();
        cocoa::forEachPlistEntry(node, [&](std::string_view key, plist_t value) {
            dictionary->setValue(String(std::string(key)), toVariant(value));
        });
        return dictionary;
    }
    default:
        return {};
    }
}

QByteArray readBytes(const std::filesystem::path& file) {
    cocoa::RegularFile read = cocoa::readRegularFile(QFile::decodeName(file.c_str()), kMaxSize);
    if (read.error == EFBIG)
        raiseUnreadable(file, "is too large to be a property list", EFBIG);
    if (read.error != 0)
        raiseUnreadable(file, std::string("cannot be read (") + std::strerror(read.error) + ")", read.error);
    return read.bytes;
}

} // namespace

InfoPlist InfoPlist::read(const std::filesystem::path& file) {
    std::string reason;
    const auto parsed = cocoa::parsePlist(readBytes(file), reason);
    if (!parsed)
        raiseUnreadable(file, "cannot be read as a property list (" + reason + ")", EINVAL);
    if (plist_get_node_type(parsed->root.get()) != PLIST_DICT)
        raiseUnreadable(file, "is not a property list with a dictionary at the top", EINVAL);
    InfoPlist plist;
    cocoa::forEachPlistEntry(parsed->root.get(), [&](std::string_view key, plist_t value) {
        plist.m_values[std::string(key)] = toVariant(value);
    });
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
