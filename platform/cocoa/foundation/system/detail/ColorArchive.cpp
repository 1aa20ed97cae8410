#include "platform/cocoa/foundation/system/detail/ColorArchive.h"

#include "platform/cocoa/foundation/system/detail/PropertyList.h"

#include <plist/plist.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace cocoa::detail {

namespace {

constexpr uint64_t kRootObject = 1;
constexpr uint64_t kClassObject = 2;
constexpr uint64_t kRGBColorSpace = 1;

std::string componentText(const ArchivedColor& color) {
    std::string text;
    for (double component : { color.red, color.green, color.blue, color.alpha }) {
        char buffer[32];
        if (!text.empty())
            text += ' ';
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, component).ptr);
    }
    return text;
}

plist_t classNode(const ArchivedColor& color) {
    plist_t names = plist_new_array();
    for (const std::string& name : color.classes)
        plist_array_append_item(names, plist_new_string(name.c_str()));
    plist_t node = plist_new_dict();
    plist_dict_set_item(node, "$classname", plist_new_string(color.classes.front().c_str()));
    plist_dict_set_item(node, "$classes", names);
    return node;
}

plist_t colorNode(const ArchivedColor& color) {
    std::string components = componentText(color);
    plist_t node = plist_new_dict();
    plist_dict_set_item(node, "$class", plist_new_uid(kClassObject));
    plist_dict_set_item(node, "NSColorSpace", plist_new_uint(kRGBColorSpace));
    // Foundation's colours end the text with a NUL.
    plist_dict_set_item(node, "NSRGB", plist_new_data(components.c_str(), components.size() + 1));
    return node;
}

// The entry of `dictionary` under `key` when it has the type; null otherwise.
plist_t field(plist_t dictionary, const char* key, plist_type type) {
    plist_t node = dictionary ? plist_dict_get_item(dictionary, key) : nullptr;
    return node && plist_get_node_type(node) == type ? node : nullptr;
}

// The object an UID of `owner` under `key` refers to, when it is a dictionary.
plist_t referenced(plist_t objects, plist_t owner, const char* key) {
    plist_t uid = field(owner, key, PLIST_UID);
    uint64_t index = 0;
    if (uid)
        plist_get_uid_val(uid, &index);
    if (!uid || index >= plist_array_get_size(objects))
        return nullptr;
    plist_t object = plist_array_get_item(objects, static_cast<uint32_t>(index));
    return plist_get_node_type(object) == PLIST_DICT ? object : nullptr;
}

bool readClasses(plist_t classObject, ArchivedColor& color) {
    plist_t names = field(classObject, "$classes", PLIST_ARRAY);
    for (uint32_t i = 0; names && i < plist_array_get_size(names); ++i) {
        plist_t name = plist_array_get_item(names, i);
        if (plist_get_node_type(name) == PLIST_STRING)
            color.classes.push_back(plistString(name));
    }
    if (color.classes.empty())
        if (plist_t name = field(classObject, "$classname", PLIST_STRING))
            color.classes.push_back(plistString(name));
    return !color.classes.empty();
}

bool readComponents(plist_t colorObject, ArchivedColor& color) {
    plist_t data = field(colorObject, "NSRGB", PLIST_DATA);
    char* bytes = nullptr;
    uint64_t length = 0;
    if (data)
        plist_get_data_val(data, &bytes, &length);
    std::string text(bytes ? bytes : "", length);
    std::free(bytes);
    double components[4] = { 0, 0, 0, 1 };
    const char* at = text.c_str();
    const char* end = at + std::strlen(at);
    int count = 0;
    for (; count < 4 && at < end; ++count) {
        while (at < end && *at == ' ')
            ++at;
        auto [next, failure] = std::from_chars(at, end, components[count]);
        if (failure != std::errc() || !std::isfinite(components[count]))
            return false;
        at = next;
    }
    color.red = components[0];
    color.green = components[1];
    color.blue = components[2];
    color.alpha = components[3];
    return count >= 3;
}

} // namespace

QByteArray encodeColorArchive(const ArchivedColor& color) {
    PlistNode root(plist_new_dict());
    plist_dict_set_item(root.get(), "$archiver", plist_new_string("NSKeyedArchiver"));
    plist_dict_set_item(root.get(), "$version", plist_new_uint(100000));
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(kRootObject));
    plist_dict_set_item(root.get(), "$top", top);
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_array_append_item(objects, colorNode(color));
    plist_array_append_item(objects, classNode(color));
    plist_dict_set_item(root.get(), "$objects", objects);
    return serializePlist(root.get(), NSPropertyListBinaryFormat_v1_0);
}

std::optional<ArchivedColor> decodeColorArchive(const QByteArray& bytes, std::string& reason) {
    auto parsed = parsePlist(bytes, reason);
    if (!parsed)
        return std::nullopt;
    plist_t root = parsed->root.get();
    plist_t archiver =
        plist_get_node_type(root) == PLIST_DICT ? field(root, "$archiver", PLIST_STRING) : nullptr;
    plist_t objects = archiver ? field(root, "$objects", PLIST_ARRAY) : nullptr;
    if (!objects || plistString(archiver) != "NSKeyedArchiver") {
        reason = "the data is no keyed archive";
        return std::nullopt;
    }
    plist_t colorObject = referenced(objects, field(root, "$top", PLIST_DICT), "root");
    plist_t classObject = referenced(objects, colorObject, "$class");
    ArchivedColor color;
    if (!classObject || !readClasses(classObject, color) || !readComponents(colorObject, color)) {
        reason = "the archive holds no colour";
        return std::nullopt;
    }
    return color;
}

} // namespace cocoa::detail
