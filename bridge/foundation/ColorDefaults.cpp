#include "bridge/foundation/ColorDefaults.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ErrorMessages.h"

namespace Foundation {

namespace {

constexpr const char* kKeyedArchive = "archivedDataWithRootObject:requiringSecureCoding:error:";
constexpr const char* kLegacyArchive = "archivedDataWithRootObject:";
// Both unarchivers are asked only in the form restricted to one class: preferences are data from
// disk, and must never make the application instantiate anything but a colour.
constexpr const char* kRestrictedUnarchive = "unarchivedObjectOfClass:fromData:error:";

bool answers(Class cls, const char* selector) {
    return objc::send<BOOL>(cls, "respondsToSelector:"_sel, NSSelectorFromString(selector));
}

rendo::String quoted(const rendo::String& key) {
    return "\"" + key + "\"";
}

id keyedArchive(id color, rendo::String& explanation) {
    Class archiver = NSKeyedArchiverClass();
    if (!archiver || !answers(archiver, kKeyedArchive))
        return nil;
    id error = nil;
    id data = objc::send<id>(archiver, kKeyedArchive, color, NO, &error);
    if (error)
        explanation = localizedDescription(error);
    return data;
}

id legacyArchive(id color, rendo::String& explanation) {
    Class archiver = NSClassFromString("NSArchiver");
    if (!archiver || !answers(archiver, kLegacyArchive))
        return nil;
    id data = objc::send<id>(archiver, kLegacyArchive, color);
    if (!data)
        explanation =
            "NSArchiver failed to create NSData from " + textOf(objc::send<id>(color, "className"_sel));
    return data;
}

// The colour decoded by `unarchiver`, or nil. `failure` becomes the explanation when the unarchiver
// is there but decodes nothing.
id restrictedUnarchive(Class unarchiver, id data, rendo::String& explanation, const rendo::String& failure) {
    if (!unarchiver || !answers(unarchiver, kRestrictedUnarchive))
        return nil;
    id error = nil;
    id color = objc::send<id>(unarchiver, kRestrictedUnarchive, AppKit::NSColorClass, data, &error);
    if (!color)
        explanation = failure.IsEmpty() ? localizedDescription(error) : failure;
    return color;
}

} // namespace

void NSUserDefaultsSetColorForKey(id defaults, id color, const rendo::String& key) {
    rendo::String message = "Failed to store color " + quoted(key) + " in the Preferences";
    rendo::String location = "Foundation.NSUserDefaultsSetColorForKey";
    if (!color) {
        KIVO::msgBoxError(message, "Color is NIL", location, nullptr);
        return;
    }
    rendo::String explanation = "No supported archivers found on this system";
    id data = keyedArchive(color, explanation);
    if (!data)
        data = legacyArchive(color, explanation);
    if (!data) {
        KIVO::msgBoxError(message, explanation, location, nullptr);
        return;
    }
    objc::send<void>(defaults, "setObject:forKey:"_sel, data, NSString(key));
}

id NSUserDefaultsColorForKey(id defaults, const rendo::String& key) {
    id stored = objc::send<id>(defaults, "objectForKey:"_sel, NSString(key));
    if (!stored)
        return nil;
    rendo::String explanation = "No supported unarchivers found on this system";
    if (id color = restrictedUnarchive(NSKeyedUnarchiverClass(), stored, explanation, ""))
        return color;
    if (id color = restrictedUnarchive(NSClassFromString("NSUnarchiver"), stored, explanation,
                                       "NSUnarchiver failed to recreate the object"))
        return color;
    KIVO::msgBoxError("Failed to retreive color " + quoted(key) + " from the Preferences", explanation,
                      "Foundation.NSUserDefaultsColorForKey", nullptr);
    return nil;
}

} // namespace Foundation
