#include "bridge/core/FoundationClasses.h"

namespace Foundation {

Class NSNumberClass = nullptr;
Class NSMutableArrayClass = nullptr;
Class NSURLClass = nullptr;
Class NSNullClass = nullptr;
Class NSMutableDictionaryClass = nullptr;

namespace {

id sharedInstance(const char* className, const char* selector) {
    return objc::send<id>(NSClassFromString(className), selector);
}

} // namespace

void init() {
    NSNumberClass = NSClassFromString("NSNumber");
    NSMutableArrayClass = NSClassFromString("NSMutableArray");
    NSURLClass = NSClassFromString("NSURL");
    NSNullClass = NSClassFromString("NSNull");
    NSMutableDictionaryClass = NSClassFromString("NSMutableDictionary");
}

Class NSProcessInfoClass() {
    static Class cls = NSClassFromString("NSProcessInfo");
    return cls;
}

Class NSArrayClass() {
    static Class cls = NSClassFromString("NSArray");
    return cls;
}

Class NSBooleanClass() {
    static Class cls = NSClassFromString("NSBoolean");
    return cls;
}

Class NSDataClass() {
    static Class cls = NSClassFromString("NSData");
    return cls;
}

Class NSDateClass() {
    static Class cls = NSClassFromString("NSDate");
    return cls;
}

Class NSDictionaryClass() {
    static Class cls = NSClassFromString("NSDictionary");
    return cls;
}

Class NSStringClass() {
    static Class cls = NSClassFromString("NSString");
    return cls;
}

Class NSBundleClass() {
    static Class cls = NSClassFromString("NSBundle");
    return cls;
}

Class NSKeyedArchiverClass() {
    static Class cls = NSClassFromString("NSKeyedArchiver");
    return cls;
}

Class NSKeyedUnarchiverClass() {
    static Class cls = NSClassFromString("NSKeyedUnarchiver");
    return cls;
}

Class NSLocaleClass() {
    static Class cls = NSClassFromString("NSLocale");
    return cls;
}

id NSFileManagerDefaultManager() {
    static id manager = sharedInstance("NSFileManager", "defaultManager");
    return manager;
}

id NSProcessInfoCurrent() {
    static id info = objc::send<id>(NSProcessInfoClass(), "processInfo"_sel);
    return info;
}

id NSUserDefaultsStandard() {
    static id defaults = sharedInstance("NSUserDefaults", "standardUserDefaults");
    return defaults;
}

id NSUserDefaults_standard() {
    static id defaults = sharedInstance("NSUserDefaults", "standardUserDefaults");
    return defaults;
}

id NSNotificationCenterDefaultCenter() {
    return sharedInstance("NSNotificationCenter", "defaultCenter");
}

} // namespace Foundation
