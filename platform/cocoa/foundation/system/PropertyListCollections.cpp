// What Foundation's dictionaries and arrays add for property-list files: reading one from a path or
// a URL (nil for a missing, damaged or differently shaped file; the mutable classes read mutable
// containers throughout) and writing one as an XML property list, always atomically (AtomicFile.h).

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/PropertyList.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocoa::detail {

namespace {

constexpr qint64 kMaximumPlistFileSize = 256 * 1024 * 1024;

// The collection family a method belongs to: the class its file must hold and how to fill it.
struct Family {
    const char* immutableClass;
    const char* mutableClass;
    const char* initWithCopy; // initWithDictionary: or initWithArray:
};

constexpr Family kDictionaries { "NSDictionary", "NSMutableDictionary", "initWithDictionary:" };
constexpr Family kArrays { "NSArray", "NSMutableArray", "initWithArray:" };

id readCollection(const Family& family, const QString& path, bool mutableContainers, id* error) {
    RegularFile file = readRegularFile(path, kMaximumPlistFileSize);
    if (file.error != 0 && file.error != EFBIG)
        return fail(error, fileError(FileAccess::Read, file.error, path), nil);
    std::string reason;
    auto parsed = file.error == 0 ? parsePlist(file.bytes, reason) : std::nullopt;
    auto mutability = mutableContainers ? NSPropertyListMutableContainers : NSPropertyListImmutable;
    id object = parsed ? objectFromNode(parsed->root.get(), mutability, reason) : nil;
    if (!object || !isKind(object, requireClass(family.immutableClass)))
        return fail(error, cocoaFileError(NSFileReadCorruptFileError, path), nil);
    return object;
}

// Fills an allocated collection from the file; releases it and answers nil when there is none.
id initFromFile(const Family& family, id self, const QString& path, id* error) {
    bool isMutable = isKind(self, requireClass(family.mutableClass));
    id contents = path.isNull() ? fail(error, cocoaFileError(NSFileReadUnsupportedSchemeError, path), nil)
                                : readCollection(family, path, isMutable, error);
    if (!contents) {
        objc_release(self);
        return nil;
    }
    return objc::send<id>(self, family.initWithCopy, contents);
}

QString plistPath(id path) {
    return isNSString(path) ? toQString(path) : QString();
}

// Written atomically whatever the caller asked: writing in place would leave a cut-off file when the
// disk fills up.
BOOL writeCollection(id self, const QString& path, id* error) {
    if (path.isNull())
        return fail(error, cocoaFileError(NSFileReadUnsupportedSchemeError, path), NO);
    std::string reason;
    PlistNode node = nodeFromObject(self, reason);
    if (!node)
        return fail(error, plistWriteError(NSPropertyListXMLFormat_v1_0, reason), NO);
    int failure = writeFileAtomically(path, serializePlist(node.get(), NSPropertyListXMLFormat_v1_0));
    return failure ? fail(error, fileError(FileAccess::Write, failure, path), NO) : YES;
}

template <const Family& F> void addFileMethods(const char* className, const char* factoryPrefix) {
    std::string withFile = std::string(factoryPrefix) + "WithContentsOfFile:";
    std::string withURL = std::string(factoryPrefix) + "WithContentsOfURL:";
    std::string withURLError = withURL + "error:";
    objc::ClassBuilder::extend(className)
        .method("initWithContentsOfFile:",
                [](id self, SEL, id path) { return initFromFile(F, self, plistPath(path), nullptr); })
        .method("initWithContentsOfURL:",
                [](id self, SEL, id url) { return initFromFile(F, self, filePathOf(url), nullptr); })
        .classMethod(withFile.c_str(),
                     [](id cls, SEL, id path) {
                         return objc_autorelease(
                             initFromFile(F, objc::send<id>(cls, "alloc"_sel), plistPath(path), nullptr));
                     })
        .classMethod(withURL.c_str(),
                     [](id cls, SEL, id url) {
                         return objc_autorelease(
                             initFromFile(F, objc::send<id>(cls, "alloc"_sel), filePathOf(url), nullptr));
                     })
        .classMethod(withURLError.c_str(),
                     [](id cls, SEL, id url, id* error) {
                         return objc_autorelease(
                             initFromFile(F, objc::send<id>(cls, "alloc"_sel), filePathOf(url), error));
                     })
        .method("writeToFile:atomically:",
                [](id self, SEL, id path, BOOL) { return writeCollection(self, plistPath(path), nullptr); })
        .method("writeToURL:atomically:",
                [](id self, SEL, id url, BOOL) { return writeCollection(self, filePathOf(url), nullptr); })
        .method("writeToURL:error:", [](id self, SEL, id url, id* error) {
            return writeCollection(self, filePathOf(url), error);
        });
    markAvailableFrom(className, withURLError.c_str(), 10, 13);
    markAvailableFrom(className, "writeToURL:error:", 10, 13);
}

} // namespace

void registerPropertyListCollections() {
    addFileMethods<kDictionaries>("NSDictionary", "dictionary");
    addFileMethods<kArrays>("NSArray", "array");
}

} // namespace cocoa::detail
