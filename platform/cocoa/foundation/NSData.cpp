// NSData and NSMutableData: bytes in a QByteArray. Files are read whole and always written
// atomically (AtomicFile.h), so a failed write never leaves a truncated file behind.

#include "platform/cocoa/foundation/NSData.h"

#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/objc/ObjC.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string_view>

namespace cocoa::detail {

namespace {

struct DataStorage {
    QByteArray bytes;
};

objc::Ivars<DataStorage> s_data;

QByteArray& bytesOf(id self) {
    return s_data(self).bytes;
}

NSUInteger dataLength(id self) {
    return static_cast<NSUInteger>(bytesOf(self).size());
}

void requireBytes(const void* bytes, NSUInteger length, id self, SEL cmd) {
    if (!bytes && length > 0)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      "NULL bytes with a length of " + std::to_string(length));
}

QByteArray copyOf(const void* bytes, NSUInteger length) {
    return length == 0 ? QByteArray()
                       : QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(length));
}

const QByteArray& dataArgument(id data, id self, SEL cmd) {
    requireArgument(data, self, cmd);
    if (!isKind(data, dataClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(data) + ", not data");
    return bytesOf(data);
}

id newData(Class cls, QByteArray bytes) {
    id data = class_createInstance(cls, 0);
    bytesOf(data) = std::move(bytes);
    return data;
}

Class mutableDataClass() {
    static Class cls = requireClass("NSMutableData");
    return cls;
}

// Only regular files are read; a folder or a missing file gives nil.
id initWithContentsOfFile(id self, SEL cmd, id path) {
    QString name = stringArgument(path, self, cmd);
    QFile file(name);
    if (name.isEmpty() || !QFileInfo(name).isFile() || !file.open(QIODevice::ReadOnly)) {
        objc_release(self);
        return nil;
    }
    bytesOf(self) = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        objc_release(self);
        return nil;
    }
    return self;
}

// Written atomically whatever the caller asked: writing in place would leave a cut-off file when the
// disk fills up.
BOOL writeToFile(id self, SEL cmd, id path, BOOL) {
    QString name = stringArgument(path, self, cmd);
    return BOOL(!name.isEmpty() && writeFileAtomically(name, bytesOf(self)) == 0);
}

std::string hexOf(const QByteArray& bytes) {
    return bytes.toHex().toStdString();
}

// Foundation's form, with long data shortened: "{length = 3, bytes = 0x616263}".
std::string describe(id self) {
    const QByteArray& bytes = bytesOf(self);
    std::string shown =
        bytes.size() <= 24 ? hexOf(bytes) : hexOf(bytes.left(16)) + " ... " + hexOf(bytes.right(4));
    return "{length = " + std::to_string(bytes.size()) + ", bytes = 0x" + shown + "}";
}

void registerDataClass() {
    objc::ClassBuilder("NSData", "NSObject")
        .storage(s_data)
        .conforms("NSCopying")
        .conforms("NSMutableCopying")
        .classMethod("data", [](id cls, SEL) { return newAutoreleased(cls, "init"); })
        .classMethod("dataWithBytes:length:",
                     [](id cls, SEL, const void* bytes, NSUInteger length) {
                         return newAutoreleased(cls, "initWithBytes:length:", bytes, length);
                     })
        .classMethod("dataWithData:",
                     [](id cls, SEL, id data) { return newAutoreleased(cls, "initWithData:", data); })
        .classMethod(
            "dataWithContentsOfFile:",
            [](id cls, SEL, id path) { return newAutoreleased(cls, "initWithContentsOfFile:", path); })
        .method("initWithBytes:length:",
                [](id self, SEL cmd, const void* bytes, NSUInteger length) {
                    requireBytes(bytes, length, self, cmd);
                    bytesOf(self) = copyOf(bytes, length);
                    return self;
                })
        .method("initWithData:",
                [](id self, SEL cmd, id data) {
                    bytesOf(self) = dataArgument(data, self, cmd);
                    return self;
                })
        .method("initWithContentsOfFile:", &initWithContentsOfFile)
        .method("writeToFile:atomically:", &writeToFile)
        .method("bytes", [](id self, SEL) { return static_cast<const void*>(bytesOf(self).constData()); })
        .method("length", [](id self, SEL) { return dataLength(self); })
        .method("getBytes:length:",
                [](id self, SEL cmd, void* buffer, NSUInteger length) {
                    NSUInteger count = std::min(length, dataLength(self));
                    requireBytes(buffer, count, self, cmd);
                    if (count > 0)
                        std::memcpy(buffer, bytesOf(self).constData(), count);
                })
        .method("subdataWithRange:",
                [](id self, SEL cmd, NSRange range) {
                    if (!rangeFits(range, dataLength(self)))
                        raiseInMethod(objc::kRangeException, self, cmd,
                                      "range " + describeRange(range) + " exceeds data length " +
                                          std::to_string(dataLength(self)));
                    QByteArray part = bytesOf(self).mid(static_cast<qsizetype>(range.location),
                                                        static_cast<qsizetype>(range.length));
                    return makeData(std::move(part));
                })
        .method("isEqualToData:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, dataClass()) && bytesOf(self) == bytesOf(other));
                })
        .method("isEqual:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, dataClass()) && bytesOf(self) == bytesOf(other));
                })
        .method("hash",
                [](id self, SEL) {
                    return std::hash<std::string_view>()(std::string_view(
                        bytesOf(self).constData(), static_cast<std::size_t>(bytesOf(self).size())));
                })
        .method("description",
                [](id self, SEL) { return fromQString(QString::fromStdString(describe(self))); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newData(mutableDataClass(), bytesOf(self)); })
        .registerClass();
}

void registerMutableDataClass() {
    objc::ClassBuilder("NSMutableData", "NSData")
        .classMethod(
            "dataWithLength:",
            [](id cls, SEL, NSUInteger length) { return newAutoreleased(cls, "initWithLength:", length); })
        .classMethod("dataWithCapacity:",
                     [](id cls, SEL, NSUInteger capacity) {
                         return newAutoreleased(cls, "initWithCapacity:", capacity);
                     })
        .method("initWithLength:",
                [](id self, SEL, NSUInteger length) {
                    bytesOf(self).resize(static_cast<qsizetype>(length), '\0');
                    return self;
                })
        .method("initWithCapacity:",
                [](id self, SEL, NSUInteger capacity) {
                    bytesOf(self).reserve(static_cast<qsizetype>(capacity));
                    return self;
                })
        .method("mutableBytes", [](id self, SEL) { return static_cast<void*>(bytesOf(self).data()); })
        .method("appendBytes:length:",
                [](id self, SEL cmd, const void* bytes, NSUInteger length) {
                    requireBytes(bytes, length, self, cmd);
                    bytesOf(self).append(static_cast<const char*>(bytes), static_cast<qsizetype>(length));
                })
        .method("appendData:",
                [](id self, SEL cmd, id data) {
                    QByteArray added = dataArgument(data, self, cmd);
                    bytesOf(self).append(added);
                })
        .method("setLength:",
                [](id self, SEL, NSUInteger length) {
                    bytesOf(self).resize(static_cast<qsizetype>(length), '\0');
                })
        .method("copyWithZone:", [](id self, SEL, void*) { return newData(dataClass(), bytesOf(self)); })
        .registerClass();
}

} // namespace

id makeData(QByteArray bytes) {
    return objc_autorelease(newData(dataClass(), std::move(bytes)));
}

void registerDataClasses() {
    registerDataClass();
    registerMutableDataClass();
}

} // namespace cocoa::detail

namespace cocoa {

id makeNSData(const void* bytes, std::size_t length) {
    return objc::send<id>(detail::dataClass(), "dataWithBytes:length:"_sel, bytes,
                          static_cast<NSUInteger>(length));
}

} // namespace cocoa
