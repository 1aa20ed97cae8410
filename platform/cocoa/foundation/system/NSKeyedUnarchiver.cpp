// NSKeyedUnarchiver: colour archives back to objects, through the decoder the archived class (or
// the nearest of its superclasses) registered. Damaged data makes the old class method raise, as
// Foundation's does; the one with an error argument answers nil and NSCoderReadCorruptError.

#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/detail/ColorArchive.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QString>

#include <map>
#include <mutex>

namespace cocoa::detail {

namespace {

constexpr NSInteger NSCoderReadCorruptError = 4864;

struct Decoders {
    std::mutex lock;
    std::map<std::string, ColorDecoder> byClass;
};

Decoders& decoders() {
    static auto* instance = new Decoders;
    return *instance;
}

ColorDecoder decoderFor(const ArchivedColor& color) {
    Decoders& all = decoders();
    std::lock_guard guard(all.lock);
    for (const std::string& name : color.classes)
        if (auto found = all.byClass.find(name); found != all.byClass.end())
            return found->second;
    return nullptr;
}

// The object, or nil and the reason.
id decode(id data, std::string& reason) {
    if (!data || !isKind(data, dataClass())) {
        reason = "the archive is not data";
        return nil;
    }
    QByteArray bytes(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                     static_cast<qsizetype>(objc::send<NSUInteger>(data, "length"_sel)));
    auto color = decodeColorArchive(bytes, reason);
    if (!color)
        return nil;
    ColorDecoder decoder = decoderFor(*color);
    id object = decoder ? decoder(*color) : nil;
    // The class name is the archive's bytes, which need not be UTF-8; the reason becomes an NSString.
    if (!object)
        reason = "cannot decode object of class (" + QString::fromUtf8(color->classes.front()).toStdString() +
                 ") for key (root)";
    return object;
}

id unarchiveObject(id cls, SEL cmd, id data) {
    if (!data)
        return nil;
    std::string reason;
    id object = decode(data, reason);
    if (!object)
        raiseInMethod(objc::kInvalidArgumentException, cls, cmd, "incomprehensible archive: " + reason);
    return object;
}

id readError(const std::string& reason) {
    id info = makeNSDictionary(
        { { makeNSString("NSLocalizedDescription"),
            makeNSString("The data couldn\u2019t be read because it isn\u2019t in the correct format.") },
          { makeNSString("NSDebugDescription"), makeNSString(reason) } });
    return objc::send<id>(requireClass("NSError"), "errorWithDomain:code:userInfo:"_sel,
                          makeNSString("NSCocoaErrorDomain"), NSCoderReadCorruptError, info);
}

id unarchivedObjectOfClass(id, SEL, Class expected, id data, id* error) {
    std::string reason;
    id object = decode(data, reason);
    if (object && expected && !isKind(object, expected)) {
        reason =
            std::string("value for key 'root' was of unexpected class '") + object_getClassName(object) + "'";
        object = nil;
    }
    return object ? object : fail(error, readError(reason), nil);
}

} // namespace

void registerKeyedUnarchiver() {
    objc::ClassBuilder("NSKeyedUnarchiver", "NSObject")
        .classMethod("unarchiveObjectWithData:", &unarchiveObject)
        .classMethod("unarchivedObjectOfClass:fromData:error:", &unarchivedObjectOfClass)
        .registerClass();
    markAvailableFrom("NSKeyedUnarchiver", "unarchivedObjectOfClass:fromData:error:", 10, 13);
}

} // namespace cocoa::detail

namespace cocoa {

void registerColorDecoder(const std::string& className, ColorDecoder decoder) {
    detail::Decoders& all = detail::decoders();
    std::lock_guard guard(all.lock);
    all.byClass[className] = std::move(decoder);
}

} // namespace cocoa
