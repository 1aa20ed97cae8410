// Property lists through libplist. libplist keeps dates as whole seconds plus microseconds since
// 2001 in 32 bits, so dates more than 68 years from 2001 are refused rather than wrapped, and it
// keeps every integer in 64 bits: an integer read back is a signed 64-bit NSNumber.

#include "platform/cocoa/foundation/system/detail/PropertyList.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/PlistLimits.h"

#include <QStringDecoder>

#include <plist/plist.h>

#include <cmath>
#include <limits>
#include <vector>

namespace cocoa::detail {

namespace {

Class classNamed(const char* name) {
    return requireClass(name);
}

// --- bytes to objects ---------------------------------------------------------------------------

id stringFromUtf8(std::string_view bytes, NSPropertyListMutabilityOptions mutability, std::string& reason) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) {
        reason = "a string is not valid UTF-8";
        return nil;
    }
    id string = fromQString(text);
    if (mutability == NSPropertyListMutableContainersAndLeaves)
        return objc::send<id>(classNamed("NSMutableString"), "stringWithString:"_sel, string);
    return string;
}

id dataFromNode(plist_t node, NSPropertyListMutabilityOptions mutability) {
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    id data = makeData(QByteArray(bytes, static_cast<qsizetype>(length)));
    if (mutability == NSPropertyListMutableContainersAndLeaves)
        return objc::send<id>(classNamed("NSMutableData"), "dataWithData:"_sel, data);
    return data;
}

id dateFromNode(plist_t node) {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return objc::send<id>(classNamed("NSDate"), "dateWithTimeIntervalSinceReferenceDate:"_sel,
                          seconds + microseconds / 1e6);
}

// Parsed input nests at most kMaximumPlistDepth levels (PlistLimits.h), so this recursion is bounded.
id objectAt(plist_t node, NSPropertyListMutabilityOptions mutability, std::string& reason);

id arrayFromNode(plist_t node, NSPropertyListMutabilityOptions mutability, std::string& reason) {
    std::vector<id> items;
    uint32_t count = plist_array_get_size(node);
    for (uint32_t i = 0; i < count; ++i) {
        id item = objectAt(plist_array_get_item(node, i), mutability, reason);
        if (!item)
            return nil;
        items.push_back(item);
    }
    const char* cls = mutability == NSPropertyListImmutable ? "NSArray" : "NSMutableArray";
    return objc::send<id>(classNamed(cls), "arrayWithObjects:count:"_sel,
                          static_cast<const id*>(items.data()), static_cast<NSUInteger>(items.size()));
}

// Without `skip`, the first entry objects cannot hold fails the whole dictionary; with it, that
// entry is left out and reported.
id dictionaryFromNode(plist_t node, NSPropertyListMutabilityOptions mutability, std::string& reason,
                      const SkipEntry* skip = nullptr) {
    std::vector<id> keys;
    std::vector<id> values;
    bool complete = true;
    forEachPlistEntry(node, [&](std::string_view key, plist_t value) {
        if (!complete)
            return;
        std::string why;
        // Keys stay immutable even with mutable leaves, as Foundation's are.
        id keyObject = stringFromUtf8(key, NSPropertyListImmutable, why);
        id valueObject = keyObject ? objectAt(value, mutability, why) : nil;
        if (valueObject) {
            keys.push_back(keyObject);
            values.push_back(valueObject);
        } else if (skip) {
            (*skip)(key, why);
        } else {
            complete = false;
            reason = why;
        }
    });
    if (!complete)
        return nil;
    const char* cls = mutability == NSPropertyListImmutable ? "NSDictionary" : "NSMutableDictionary";
    return objc::send<id>(classNamed(cls), "dictionaryWithObjects:forKeys:count:"_sel,
                          static_cast<const id*>(values.data()), static_cast<const id*>(keys.data()),
                          static_cast<NSUInteger>(keys.size()));
}

id scalarFromNode(plist_t node, NSPropertyListMutabilityOptions mutability, std::string& reason) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return makeNSNumber(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return makeNSNumber(static_cast<long long>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return makeNSNumber(value);
    }
    case PLIST_STRING:
        return stringFromUtf8(plistString(node), mutability, reason);
    case PLIST_DATE:
        return dateFromNode(node);
    case PLIST_DATA:
        return dataFromNode(node, mutability);
    default:
        reason = "the property list holds a value of a kind Foundation does not read (a keyed-archive UID)";
        return nil;
    }
}

id objectAt(plist_t node, NSPropertyListMutabilityOptions mutability, std::string& reason) {
    switch (plist_get_node_type(node)) {
    case PLIST_ARRAY:
        return arrayFromNode(node, mutability, reason);
    case PLIST_DICT:
        return dictionaryFromNode(node, mutability, reason);
    default:
        return scalarFromNode(node, mutability, reason);
    }
}

// --- objects to nodes ---------------------------------------------------------------------------

PlistNode numberNode(id number) {
    if (isKind(number, classNamed("__NSCFBoolean")))
        return PlistNode(plist_new_bool(objc::send<BOOL>(number, "boolValue"_sel) ? 1 : 0));
    char type = *objc::send<const char*>(number, "objCType"_sel);
    if (type == 'f' || type == 'd')
        return PlistNode(plist_new_real(objc::send<double>(number, "doubleValue"_sel)));
    if (type == 'Q')
        return PlistNode(plist_new_uint(objc::send<unsigned long long>(number, "unsignedLongLongValue"_sel)));
    return PlistNode(
        plist_new_uint(static_cast<uint64_t>(objc::send<long long>(number, "longLongValue"_sel))));
}

PlistNode dataNode(id data) {
    return PlistNode(plist_new_data(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                                    objc::send<NSUInteger>(data, "length"_sel)));
}

// Objects to nodes within the limits parsed lists keep too: the nesting (a container that holds
// itself would never end) and the number of values (a container shared by many others is written
// out once for each).
class NodeWriter {
public:
    explicit NodeWriter(std::string& reason)
        : m_reason(reason) {}

    PlistNode node(id object, int depth) {
        if (depth > kMaximumPlistDepth)
            return refuse("the property list nests more than " + std::to_string(kMaximumPlistDepth) +
                          " levels deep (a container that holds itself?)");
        if (++m_values > kMaximumPlistValues)
            return refuse("the property list holds more values than can be written");
        if (!object)
            return refuse("property lists cannot contain nil");
        if (isNSString(object))
            return string(object);
        if (isKind(object, numberClass()))
            return numberNode(object);
        if (isKind(object, classNamed("NSDate")))
            return date(object);
        if (isKind(object, dataClass()))
            return dataNode(object);
        if (isKind(object, arrayClass()))
            return array(object, depth);
        if (isKind(object, dictionaryClass()))
            return dictionary(object, depth);
        return refuse(std::string("property lists cannot contain objects of type '") +
                      object_getClassName(object) + "'");
    }

private:
    PlistNode refuse(std::string reason) {
        m_reason = std::move(reason);
        return nullptr;
    }

    PlistNode string(id string) {
        std::string text = toStdString(string);
        if (text.find('\0') != std::string::npos)
            return refuse("a string holds a NUL character, which this property-list writer cannot keep");
        return PlistNode(plist_new_string(text.c_str()));
    }

    PlistNode date(id date) {
        double interval = objc::send<double>(date, "timeIntervalSinceReferenceDate"_sel);
        double seconds = std::floor(interval);
        if (!(seconds >= std::numeric_limits<int32_t>::min() &&
              seconds <= std::numeric_limits<int32_t>::max()))
            return refuse(
                "a date lies outside the years 1933 to 2069, which this property-list writer can keep");
        auto microseconds = static_cast<int32_t>(std::lround((interval - seconds) * 1e6));
        return PlistNode(plist_new_date(static_cast<int32_t>(seconds), std::min(microseconds, 999999)));
    }

    PlistNode array(id array, int depth) {
        PlistNode node(plist_new_array());
        auto count = objc::send<NSUInteger>(array, "count"_sel);
        for (NSUInteger i = 0; i < count; ++i) {
            PlistNode item = this->node(objc::send<id>(array, "objectAtIndex:"_sel, i), depth + 1);
            if (!item)
                return nullptr;
            plist_array_append_item(node.get(), item.release());
        }
        return node;
    }

    PlistNode dictionary(id dictionary, int depth) {
        PlistNode node(plist_new_dict());
        id keys = objc::send<id>(dictionary, "allKeys"_sel);
        auto count = objc::send<NSUInteger>(keys, "count"_sel);
        for (NSUInteger i = 0; i < count; ++i) {
            id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
            if (!isNSString(key))
                return refuse(std::string("property list dictionary keys must be strings, not '") +
                              object_getClassName(key) + "'");
            PlistNode value = this->node(objc::send<id>(dictionary, "objectForKey:"_sel, key), depth + 1);
            if (!value)
                return nullptr;
            plist_dict_set_item(node.get(), toStdString(key).c_str(), value.release());
        }
        return node;
    }

    std::string& m_reason;
    std::uint64_t m_values = 0;
};

id cocoaError(NSInteger code, const char* description, const std::string& debug) {
    return objc::send<id>(
        classNamed("NSError"), "errorWithDomain:code:userInfo:"_sel, makeNSString("NSCocoaErrorDomain"), code,
        makeNSDictionary({ { makeNSString("NSLocalizedDescription"), makeNSString(description) },
                           { makeNSString("NSDebugDescription"), makeNSString(debug) } }));
}

} // namespace

id objectFromNode(void* node, NSPropertyListMutabilityOptions mutability, std::string& reason) {
    return objectAt(node, mutability, reason);
}

id dictionaryFromNode(void* node, NSPropertyListMutabilityOptions mutability, const SkipEntry& skip) {
    std::string reason;
    return dictionaryFromNode(node, mutability, reason, &skip);
}

PlistNode nodeFromObject(id object, std::string& reason) {
    return NodeWriter(reason).node(object, 0);
}

QByteArray serializePlist(void* node, NSPropertyListFormat format) {
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == NSPropertyListBinaryFormat_v1_0) {
        plist_to_bin(node, &bytes, &length);
        QByteArray result(bytes, length);
        plist_to_bin_free(bytes);
        return result;
    }
    plist_to_xml(node, &bytes, &length);
    QByteArray result(bytes, length);
    plist_to_xml_free(bytes);
    return result;
}

PlistNode copyNode(void* node) {
    return PlistNode(node ? plist_copy(node) : nullptr);
}

id plistReadError(const std::string& reason) {
    return cocoaError(NSPropertyListReadCorruptError,
                      "The data couldn\u2019t be read because it isn\u2019t in the correct format.", reason);
}

id plistWriteError(NSPropertyListFormat format, const std::string& reason) {
    return cocoaError(NSPropertyListWriteInvalidError,
                      "The data couldn\u2019t be written because it isn\u2019t in the correct format.",
                      "Property list invalid for format: " + std::to_string(format) + " (" + reason + ")");
}

} // namespace cocoa::detail
