// Targets for Foundation's readers of outside data: property lists, user-defaults domain files,
// .strings tables and colour archives.

#include "fuzz/Targets.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
#include "platform/cocoa/foundation/system/PropertyListReader.h"
#include "platform/cocoa/foundation/system/StringsTable.h"
#include "platform/cocoa/foundation/system/detail/PlistLimits.h"
#include "tests/support/ObjCTestHelpers.h"
#include "tests/support/ReadFile.h"

#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace kivo::fuzz {

namespace {

using test::classNamed;

id dataOf(Input input) {
    return cocoa::makeNSData(input.data(), input.size());
}

QByteArray bytesOf(Input input) {
    return QByteArray(reinterpret_cast<const char*>(input.data()), static_cast<qsizetype>(input.size()));
}

// How deeply the containers of a parsed tree nest, walked without recursion.
int depthOf(void* root) {
    int deepest = 0;
    std::vector<std::pair<void*, int>> pending { { root, 1 } };
    while (!pending.empty()) {
        // Not a structured binding: clang 14 cannot capture one in the lambda below.
        void* node = pending.back().first;
        int depth = pending.back().second;
        pending.pop_back();
        if (plist_get_node_type(node) == PLIST_ARRAY) {
            deepest = std::max(deepest, depth);
            for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
                pending.emplace_back(plist_array_get_item(node, i), depth + 1);
        } else if (plist_get_node_type(node) == PLIST_DICT) {
            deepest = std::max(deepest, depth);
            cocoa::forEachPlistEntry(
                node, [&](std::string_view, void* value) { pending.emplace_back(value, depth + 1); });
        }
    }
    return deepest;
}

id readPlist(id data, NSUInteger options, id* error) {
    return objc::send<id>(classNamed("NSPropertyListSerialization"),
                          "propertyListWithData:options:format:error:"_sel, data, options,
                          static_cast<NSUInteger*>(nullptr), error);
}

} // namespace

void fuzzPropertyList(Input input) {
    objc::AutoreleasePool pool;
    // The check before libplist must hold for what libplist builds: a tree deeper than the limit
    // means that text nesting deeper still would overflow the stack.
    std::string reason;
    if (auto parsed = cocoa::parsePlist(bytesOf(input), reason);
        parsed && depthOf(parsed->root.get()) > cocoa::detail::kMaximumPlistDepth)
        fail("property-list", "a list nesting deeper than the limit was parsed");
    for (NSUInteger options : { 0, 1, 2 }) {
        id error = nil;
        id plist = readPlist(dataOf(input), options, &error);
        if (!plist && !error)
            fail("property-list", "nil without an error");
        for (NSUInteger format : { 100, 200 }) {
            id written = plist ? objc::send<id>(classNamed("NSPropertyListSerialization"),
                                                "dataWithPropertyList:format:options:error:"_sel, plist,
                                                format, NSUInteger(0), static_cast<id*>(nullptr))
                               : nil;
            if (written && !readPlist(written, options, &error))
                fail("property-list", "a list it wrote cannot be read back");
        }
    }
}

// A domain file as another program may have left it: read, then changed and written. Nothing may be
// lost: a file that was no dictionary is kept as "<file>.corrupt", byte for byte.
void fuzzUserDefaults(Input input) {
    objc::AutoreleasePool pool;
    const std::filesystem::path file =
        std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "fuzz.domain.plist";
    const std::filesystem::path corrupt = file.string() + ".corrupt";
    std::filesystem::remove(corrupt);
    writeFile(file, input);
    std::string reason;
    auto parsed = cocoa::parsePlist(bytesOf(input), reason);
    const bool isDictionary = parsed && plist_get_node_type(parsed->root.get()) == PLIST_DICT;

    cocoa::restartUserDefaultsForTesting();
    id defaults = objc::send<id>(objc::send<id>(classNamed("NSUserDefaults"), "alloc"_sel),
                                 "initWithSuiteName:"_sel, cocoa::makeNSString("fuzz.domain"));
    objc::send<id>(defaults, "dictionaryRepresentation"_sel);
    id domain = objc::send<id>(defaults, "persistentDomainForName:"_sel, cocoa::makeNSString("fuzz.domain"));
    id keys = objc::send<id>(domain, "allKeys"_sel);
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(keys, "count"_sel); ++i)
        objc::send<id>(defaults, "objectForKey:"_sel, objc::send<id>(keys, "objectAtIndex:"_sel, i));
    objc::send<void>(defaults, "setObject:forKey:"_sel, cocoa::makeNSString("written"),
                     cocoa::makeNSString("fuzz"));
    objc::send<BOOL>(defaults, "synchronize"_sel);
    objc_release(defaults);

    if (!isDictionary &&
        test::readFile(corrupt) != std::string(reinterpret_cast<const char*>(input.data()), input.size()))
        fail("user-defaults", "a damaged domain file was not kept aside as it was");
    if (isDictionary) {
        auto written = cocoa::parsePlist(QByteArray::fromStdString(test::readFile(file)), reason);
        if (!written)
            fail("user-defaults", "the domain file written cannot be read");
        cocoa::forEachPlistEntry(parsed->root.get(), [&](std::string_view key, void*) {
            if (!plist_dict_get_item(written->root.get(), std::string(key).c_str()))
                fail("user-defaults", "a key of the domain file was lost");
        });
    }
}

void fuzzStringsTable(Input input) {
    cocoa::readStringsTable(bytesOf(input));
}

// Both ways of reading an archive: the class-restricted one answers nil and an error, the old one
// raises NSInvalidArgumentException.
void fuzzColorArchive(Input input) {
    objc::AutoreleasePool pool;
    for (id expected : { classNamed("NSColor"), id(nil) }) {
        id error = nil;
        id object =
            objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchivedObjectOfClass:fromData:error:"_sel,
                           reinterpret_cast<Class>(expected), dataOf(input), &error);
        if (!object && !error)
            fail("color-archive", "nil without an error");
    }
    try {
        objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchiveObjectWithData:"_sel, dataOf(input));
    } catch (const objc::Exception& exception) {
        if (exception.name() != "NSInvalidArgumentException")
            fail("color-archive", "the old unarchiver raised something else than NSInvalidArgumentException");
    }
}

} // namespace kivo::fuzz
