// The one loader of Foundation's classes: a single ordered list, so a subclass never registers
// before its superclass whatever order the files are initialised in.

#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/objc/Loader.h"

namespace cocoa::detail {

namespace {

void registerFoundation() {
    registerObjectAdditions();
    registerValueClass();
    registerNumberClasses();
    registerNullClass();
    registerStringClass();
    registerMutableStringClass();
    registerDataClasses();
    registerArrayClasses();
    registerDictionaryClasses();
    registerDateClass();
    registerErrorClass();
}

objc::ClassLoader s_foundationClassesLoader { objc::LoadOrder::Foundation, &registerFoundation };

} // namespace

} // namespace cocoa::detail
