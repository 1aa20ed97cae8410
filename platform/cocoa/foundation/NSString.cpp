// NSString: immutable UTF-16 text. Creation, comparison, searching and slicing; the path methods are
// in NSStringPaths.cpp, the number readers in NSStringNumbers.cpp, the mutations in
// NSMutableString.cpp.

#include "platform/cocoa/foundation/NSString.h"

#include "platform/cocoa/foundation/KeyedHashQt.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <QStringDecoder>
#include <QStringList>

#include <string_view>
#include <vector>

namespace cocoa::detail {

namespace {

objc::Ivars<StringStorage> s_string;

NSComparisonResult comparisonResult(int order) {
    return order < 0 ? NSOrderedAscending : order > 0 ? NSOrderedDescending : NSOrderedSame;
}

// Foundation compares composed and decomposed forms of a letter as equal.
NSComparisonResult compareText(const QString& a, const QString& b, Qt::CaseSensitivity sensitivity) {
    return comparisonResult(QString::compare(a.normalized(QString::NormalizationForm_D),
                                             b.normalized(QString::NormalizationForm_D), sensitivity));
}

// Decodes strict UTF-8 (a sequence cut short at the end is an error too); an initial byte order mark
// is kept as a character, as in Foundation.
bool decodeUtf8(std::string_view bytes, QString& text) {
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// UTF-8 of the text; half a surrogate pair (left by slicing between its units) becomes U+FFFD, the
// standard stand-in, where Qt's encoder would write "?".
QByteArray encodeUtf8(const QString& text) {
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        bool paired = whole[i].isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate();
        if (paired)
            ++i;
        else if (whole[i].isSurrogate())
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole.toUtf8();
}

const char* utf8Of(id self, SEL) {
    StringStorage& storage = s_string(self);
    QByteArray* utf8 = storage.utf8.load(std::memory_order_acquire);
    if (utf8)
        return utf8->constData();
    auto* made = new QByteArray(encodeUtf8(storage.text));
    // Another thread may have made it first; keep theirs.
    if (storage.utf8.compare_exchange_strong(utf8, made, std::memory_order_acq_rel))
        return made->constData();
    delete made;
    return utf8->constData();
}

id substring(id self, SEL cmd, NSRange range) {
    checkStringRange(self, cmd, range);
    const QString& text = stringText(self);
    return makeString(text.mid(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length)));
}

NSRange rangeOf(id self, SEL cmd, id other) {
    const QString& needle = stringArgument(other, self, cmd);
    qsizetype found = needle.isEmpty() ? -1 : stringText(self).indexOf(needle);
    return found < 0 ? NSMakeRange(NSNotFound, 0)
                     : NSMakeRange(static_cast<NSUInteger>(found), static_cast<NSUInteger>(needle.size()));
}

id components(id self, SEL cmd, id separator) {
    const QString& text = stringText(self);
    const QString& by = stringArgument(separator, self, cmd);
    std::vector<id> parts;
    // An empty separator separates nothing; Qt would split between every character.
    const QStringList pieces = by.isEmpty() ? QStringList { text } : text.split(by, Qt::KeepEmptyParts);
    for (const QString& piece : pieces)
        parts.push_back(makeString(piece));
    return makeNSArray(parts);
}

id replacing(id self, SEL cmd, id target, id replacement) {
    const QString& what = stringArgument(target, self, cmd);
    const QString& with = stringArgument(replacement, self, cmd);
    QString text = stringText(self);
    if (!what.isEmpty())
        text.replace(what, with);
    return makeString(std::move(text));
}

// Keyed (KeyedHash.h) over the UTF-16 units, which isEqual: compares: equal strings hash alike
// whatever their class, and keys read from outside (a property list's) cannot be chosen to collide.
NSUInteger hashOf(const QString& text) {
    return static_cast<NSUInteger>(keyedHash(QStringView(text)));
}

Class mutableStringClass() {
    static Class cls = requireClass("NSMutableString");
    return cls;
}

id initWithUtf8(id self, SEL cmd, const char* bytes) {
    if (!bytes)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "NULL cString");
    // Bytes that are not UTF-8 make no string, as in Foundation.
    if (!decodeUtf8(bytes, s_string(self).text)) {
        objc_release(self);
        return nil;
    }
    return self;
}

id initWithCharacters(id self, SEL cmd, const unichar* characters, NSUInteger length) {
    if (!characters && length > 0)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "NULL characters");
    s_string(self).text = QString(reinterpret_cast<const QChar*>(characters), static_cast<qsizetype>(length));
    return self;
}

} // namespace

StringStorage& stringStorage(id string) {
    return s_string(string);
}

void raiseStringIndex(id self, SEL cmd, NSUInteger index) {
    raiseInMethod(objc::kRangeException, self, cmd,
                  "Index " + std::to_string(index) + " out of bounds; string length " +
                      std::to_string(stringLength(self)));
}

void checkStringRange(id self, SEL cmd, NSRange range) {
    if (!rangeFits(range, stringLength(self)))
        raiseInMethod(objc::kRangeException, self, cmd,
                      "Range " + describeRange(range) + " out of bounds; string length " +
                          std::to_string(stringLength(self)));
}

const QString& stringArgument(id argument, id self, SEL cmd) {
    requireArgument(argument, self, cmd);
    if (!isKind(argument, stringClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(argument) +
                          ", not a string");
    return stringText(argument);
}

id newString(Class cls, QString text) {
    id string = class_createInstance(cls, 0);
    s_string(string).text = std::move(text);
    return string;
}

id makeString(QString text) {
    return objc_autorelease(newString(stringClass(), std::move(text)));
}

void retireUtf8(StringStorage& storage) {
    if (QByteArray* utf8 = storage.utf8.exchange(nullptr)) {
        makeData(std::move(*utf8));
        delete utf8;
    }
}

void registerStringClass() {
    objc::ClassBuilder builder("NSString", "NSObject");
    builder.storage(s_string)
        .conforms("NSCopying")
        .conforms("NSMutableCopying")
        .classMethod("string", [](id cls, SEL) { return newAutoreleased(cls, "init"); })
        .classMethod(
            "stringWithUTF8String:",
            [](id cls, SEL, const char* bytes) { return newAutoreleased(cls, "initWithUTF8String:", bytes); })
        .classMethod("stringWithString:",
                     [](id cls, SEL, id string) { return newAutoreleased(cls, "initWithString:", string); })
        .classMethod("stringWithCharacters:length:",
                     [](id cls, SEL, const unichar* characters, NSUInteger length) {
                         return newAutoreleased(cls, "initWithCharacters:length:", characters, length);
                     })
        .method("initWithUTF8String:", &initWithUtf8)
        .method("initWithString:",
                [](id self, SEL cmd, id string) {
                    s_string(self).text = stringArgument(string, self, cmd);
                    return self;
                })
        .method("initWithCharacters:length:", &initWithCharacters)
        .method("UTF8String", &utf8Of)
        .method("length", [](id self, SEL) { return stringLength(self); })
        .method("characterAtIndex:",
                [](id self, SEL cmd, NSUInteger index) {
                    if (index >= stringLength(self))
                        raiseStringIndex(self, cmd, index);
                    return static_cast<unichar>(stringText(self)[static_cast<qsizetype>(index)].unicode());
                })
        .method("description", [](id self, SEL) { return self; })
        .method("hash", [](id self, SEL) { return hashOf(stringText(self)); })
        .method("isEqual:",
                [](id self, SEL, id other) {
                    return BOOL(self == other ||
                                (isKind(other, stringClass()) && stringText(self) == stringText(other)));
                })
        .method("isEqualToString:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, stringClass()) && stringText(self) == stringText(other));
                })
        .method("compare:",
                [](id self, SEL cmd, id other) {
                    return compareText(stringText(self), stringArgument(other, self, cmd), Qt::CaseSensitive);
                })
        .method("caseInsensitiveCompare:",
                [](id self, SEL cmd, id other) {
                    return compareText(stringText(self), stringArgument(other, self, cmd),
                                       Qt::CaseInsensitive);
                })
        .method("hasPrefix:",
                [](id self, SEL cmd, id prefix) {
                    const QString& start = stringArgument(prefix, self, cmd);
                    return BOOL(!start.isEmpty() && stringText(self).startsWith(start));
                })
        .method("hasSuffix:",
                [](id self, SEL cmd, id suffix) {
                    const QString& end = stringArgument(suffix, self, cmd);
                    return BOOL(!end.isEmpty() && stringText(self).endsWith(end));
                })
        .method(
            "containsString:",
            [](id self, SEL cmd, id other) { return BOOL(rangeOf(self, cmd, other).location != NSNotFound); })
        .method("rangeOfString:", &rangeOf)
        .method("stringByAppendingString:",
                [](id self, SEL cmd, id other) {
                    return makeString(stringText(self) + stringArgument(other, self, cmd));
                })
        .method("lowercaseString", [](id self, SEL) { return makeString(stringText(self).toLower()); })
        .method("uppercaseString", [](id self, SEL) { return makeString(stringText(self).toUpper()); })
        .method("substringFromIndex:",
                [](id self, SEL cmd, NSUInteger from) {
                    if (from > stringLength(self))
                        raiseStringIndex(self, cmd, from);
                    return substring(self, cmd, NSMakeRange(from, stringLength(self) - from));
                })
        .method("substringToIndex:",
                [](id self, SEL cmd, NSUInteger to) {
                    if (to > stringLength(self))
                        raiseStringIndex(self, cmd, to);
                    return substring(self, cmd, NSMakeRange(0, to));
                })
        .method("substringWithRange:", &substring)
        .method("componentsSeparatedByString:", &components)
        .method("stringByReplacingOccurrencesOfString:withString:", &replacing)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newString(mutableStringClass(), stringText(self)); });
    addPathMethods(builder);
    addNumberMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::detail

id NSStringFromSelector(SEL selector) {
    return selector ? cocoa::makeNSString(sel_getName(selector)) : nil;
}

id NSStringFromClass(Class cls) {
    return cls ? cocoa::makeNSString(class_getName(cls)) : nil;
}

SEL NSSelectorFromString(id name) {
    return name ? NSSelectorFromString(cocoa::toStdString(name)) : nullptr;
}

Class NSClassFromString(id name) {
    return name ? NSClassFromString(cocoa::toStdString(name)) : nullptr;
}

namespace cocoa {

bool isNSString(id object) {
    return isKind(object, cocoa::detail::stringClass());
}

id makeNSString(std::string_view utf8) {
    QString text;
    if (!cocoa::detail::decodeUtf8(utf8, text))
        objc::raise(objc::kInvalidArgumentException, "cocoa::makeNSString: the bytes are not UTF-8");
    return cocoa::detail::makeString(std::move(text));
}

std::string toStdString(id string) {
    return cocoa::detail::encodeUtf8(toQString(string)).toStdString();
}

QString toQString(id string) {
    if (!string)
        return {};
    if (!isNSString(string))
        objc::raise(objc::kInvalidArgumentException,
                    std::string("an instance of ") + object_getClassName(string) + " is not a string");
    return cocoa::detail::stringText(string);
}

id fromQString(const QString& text) {
    return cocoa::detail::makeString(text);
}

id fromQStringOrNil(const QString& text) {
    return text.isEmpty() ? nil : fromQString(text);
}

} // namespace cocoa
