#include "platform/cocoa/foundation/detail/Support.h"

namespace cocoa::detail {

Class stringClass() {
    static Class cls = requireClass("NSString");
    return cls;
}
Class numberClass() {
    static Class cls = requireClass("NSNumber");
    return cls;
}
Class valueClass() {
    static Class cls = requireClass("NSValue");
    return cls;
}
Class arrayClass() {
    static Class cls = requireClass("NSArray");
    return cls;
}
Class mutableArrayClass() {
    static Class cls = requireClass("NSMutableArray");
    return cls;
}
Class dictionaryClass() {
    static Class cls = requireClass("NSDictionary");
    return cls;
}
Class dataClass() {
    static Class cls = requireClass("NSData");
    return cls;
}

} // namespace cocoa::detail
