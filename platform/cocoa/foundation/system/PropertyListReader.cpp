#include "platform/cocoa/foundation/system/PropertyListReader.h"

#include "platform/cocoa/foundation/system/detail/PlistLimits.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace cocoa {

namespace {

bool startsWith(const QByteArray& bytes, std::string_view prefix) {
    return bytes.startsWith(QByteArrayView(prefix.data(), static_cast<qsizetype>(prefix.size())));
}

} // namespace

void PlistFree::operator()(void* node) const {
    plist_free(node);
}

std::optional<ParsedPlist> parsePlist(const QByteArray& bytes, std::string& reason) {
    if (bytes.isEmpty()) {
        reason = "Cannot parse a NULL or zero-length data";
        return std::nullopt;
    }
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        reason = "the data is larger than a property list can be";
        return std::nullopt;
    }
    if (!detail::isWithinPlistLimits(bytes, reason))
        return std::nullopt;
    auto length = static_cast<uint32_t>(bytes.size());
    plist_t root = nullptr;
    NSPropertyListFormat format = NSPropertyListXMLFormat_v1_0;
    if (startsWith(bytes, "bplist00")) {
        format = NSPropertyListBinaryFormat_v1_0;
        plist_from_bin(bytes.constData(), length, &root);
    } else if (bytes.trimmed().startsWith('<') || startsWith(bytes, "\xEF\xBB\xBF<")) {
        plist_from_xml(bytes.constData(), length, &root);
    } else {
        reason = "the data is neither an XML nor a binary property list";
        return std::nullopt;
    }
    if (!root) {
        reason = format == NSPropertyListBinaryFormat_v1_0 ? "the binary property list is damaged"
                                                           : "the XML property list is damaged";
        return std::nullopt;
    }
    return ParsedPlist { PlistNode(root), format };
}

std::string plistString(void* node) {
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? std::string(text, length) : std::string();
}

void forEachPlistEntry(void* dictionary,
                       const std::function<void(std::string_view key, void* value)>& visit) {
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        std::unique_ptr<char, decltype(&std::free)> ownedKey(key, &std::free);
        if (!value)
            return;
        visit(key ? std::string_view(key) : std::string_view(), value);
    }
}

} // namespace cocoa
