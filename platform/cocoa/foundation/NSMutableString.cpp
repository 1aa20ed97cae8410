// NSMutableString: NSString whose text can change. Every mutation is one replacement of a range
// (`edit`), which first hands a UTF-8 form given out earlier to the autorelease pool, so that its
// pointer outlives the change.

#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSRange.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

namespace cocoa::detail {

namespace {

// `with` is taken by value: it may be the receiver's own text.
void edit(id self, SEL cmd, NSRange range, QString with) {
    checkStringRange(self, cmd, range);
    StringStorage& storage = stringStorage(self);
    retireUtf8(storage);
    storage.text.replace(static_cast<qsizetype>(range.location), static_cast<qsizetype>(range.length), with);
}

} // namespace

void registerMutableStringClass() {
    objc::ClassBuilder("NSMutableString", "NSString")
        .classMethod("stringWithCapacity:",
                     [](id cls, SEL, NSUInteger capacity) {
                         return newAutoreleased(cls, "initWithCapacity:", capacity);
                     })
        .method("initWithCapacity:",
                [](id self, SEL, NSUInteger capacity) {
                    stringStorage(self).text.reserve(static_cast<qsizetype>(capacity));
                    return self;
                })
        .method("replaceCharactersInRange:withString:",
                [](id self, SEL cmd, NSRange range, id string) {
                    edit(self, cmd, range, stringArgument(string, self, cmd));
                })
        .method("appendString:",
                [](id self, SEL cmd, id string) {
                    edit(self, cmd, NSMakeRange(stringLength(self), 0), stringArgument(string, self, cmd));
                })
        .method("setString:",
                [](id self, SEL cmd, id string) {
                    edit(self, cmd, NSMakeRange(0, stringLength(self)), stringArgument(string, self, cmd));
                })
        .method("insertString:atIndex:",
                [](id self, SEL cmd, id string, NSUInteger index) {
                    if (index > stringLength(self))
                        raiseStringIndex(self, cmd, index);
                    edit(self, cmd, NSMakeRange(index, 0), stringArgument(string, self, cmd));
                })
        .method("deleteCharactersInRange:",
                [](id self, SEL cmd, NSRange range) { edit(self, cmd, range, QString()); })
        .method("copyWithZone:",
                [](id self, SEL, void*) { return newString(stringClass(), stringStorage(self).text); })
        .registerClass();
}

} // namespace cocoa::detail
