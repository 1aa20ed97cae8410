#pragma once

// The storage of NSString and NSMutableString, shared by the files that implement them.

#include "platform/cocoa/foundation/NSRange.h"
#include "platform/objc/ClassBuilder.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace cocoa::detail {

struct StringStorage {
    QString text; // UTF-16, as `length` and `characterAtIndex:` count
    // The UTF-8 form handed out by `UTF8String`, made on first use. A mutation hands it to the
    // autorelease pool (retireUtf8) so that pointers given out before stay valid until the pool drains.
    std::atomic<QByteArray*> utf8 { nullptr };

    StringStorage() = default;
    StringStorage(const StringStorage&) = delete;
    StringStorage& operator=(const StringStorage&) = delete;
    ~StringStorage() { delete utf8.load(); }
};

StringStorage& stringStorage(id string);

inline const QString& stringText(id string) {
    return stringStorage(string).text;
}
// In UTF-16 units, as `length` counts.
inline NSUInteger stringLength(id string) {
    return static_cast<NSUInteger>(stringStorage(string).text.size());
}

// The text of an argument that must be a string: raises "nil argument" for nil and
// NSInvalidArgumentException for another kind of object.
const QString& stringArgument(id argument, id self, SEL cmd);

// A new instance of `cls` (NSString or a subclass) holding `text`, owned by the caller.
id newString(Class cls, QString text);
// An autoreleased NSString.
id makeString(QString text);

void retireUtf8(StringStorage& storage);

// Foundation's range errors for strings ("Index 9 out of bounds; string length 3").
[[noreturn]] void raiseStringIndex(id self, SEL cmd, NSUInteger index);
void checkStringRange(id self, SEL cmd, NSRange range);

// Registers the path methods (NSStringPaths.cpp) on NSString.
void addPathMethods(objc::ClassBuilder& builder);
// Registers intValue, doubleValue, boolValue... (NSStringNumbers.cpp) on NSString.
void addNumberMethods(objc::ClassBuilder& builder);

} // namespace cocoa::detail
