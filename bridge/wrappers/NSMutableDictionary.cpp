#include "bridge/wrappers/NSMutableDictionary.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/foundation/PropertyLists.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/wrappers/NSMutableArray.h"
#include "platform/rendo/core/Exceptions.h"

namespace bridge {

namespace {

constexpr std::uint64_t kXMLFormat = 100;

} // namespace

void NSMutableDictionary::setValue(const rendo::String& key, id value) {
    if (onCancelValueSet(key, value))
        return;
    objc::send<void>(Handle(), "setObject:forKey:"_sel, value, Foundation::NSString(key));
}

void NSMutableDictionary::remove(const rendo::String& key) {
    if (onCancelRemove(key))
        return;
    objc::send<void>(Handle(), "removeObjectForKey:"_sel, Foundation::NSString(key));
}

void NSMutableDictionary::removeAll() {
    if (onCancelRemove(""))
        return;
    objc::send<void>(Handle(), "removeAllObjects"_sel);
}

rendo::Ref<NSDictionary> NSMutableDictionary::copy() const {
    return adopting<NSDictionary>(objc::send<id>(Handle(), "copy"_sel));
}

rendo::Ref<NSMutableDictionary> NSMutableDictionary::clone(rendo::String& error) const {
    id failure = nil;
    auto bytes = Foundation::NSDictionaryToString(Handle(), kXMLFormat, failure);
    if (!bytes || failure) {
        error = Foundation::localizedDescription(failure);
        return nullptr;
    }
    id copy =
        Foundation::NSDictionaryFromString(bytes->StringValue(0, bytes->Size()), true, kXMLFormat, failure);
    if (!copy) {
        error = Foundation::localizedDescription(failure);
        return nullptr;
    }
    return rendo::New<NSMutableDictionary>(copy);
}

void NSMutableDictionary::mergeIn(const rendo::Ref<NSDictionary>& other) {
    if (onCancelMergeIn(other))
        return;
    if (!other)
        throw rendo::NilObjectException();
    objc::send<void>(Handle(), "addEntriesFromDictionary:"_sel, other->Handle());
}

rendo::Ref<NSMutableDictionary> NSMutableDictionary::createWithCapacity(std::uint64_t capacity) {
    return rendo::New<NSMutableDictionary>(objc::send<id>(
        Foundation::NSMutableDictionaryClass, "dictionaryWithCapacity:"_sel, NSUInteger(capacity)));
}

rendo::Ref<NSMutableDictionary>
NSMutableDictionary::createWithFile(const rendo::Ref<rendo::FolderItem>& file) {
    id url = KIVO::NSURL(file);
    id dictionary = objc::send<id>(objc::send<id>(Foundation::NSMutableDictionaryClass, "alloc"_sel),
                                   "initWithContentsOfURL:"_sel, url);
    return dictionary ? adopting<NSMutableDictionary>(dictionary) : nullptr;
}

rendo::Variant NSMutableDictionary::toRendoValue(id object) {
    if (!object)
        return nullptr;
    if (Foundation::isKindOfClass(object, Foundation::NSMutableDictionaryClass))
        return rendo::New<NSMutableDictionary>(object);
    if (Foundation::isKindOfClass(object, Foundation::NSDictionaryClass()))
        return rendo::New<NSDictionary>(object);
    if (Foundation::isKindOfClass(object, Foundation::NSMutableArrayClass))
        return rendo::New<NSMutableArray>(object);
    if (Foundation::isKindOfClass(object, Foundation::NSArrayClass()))
        return rendo::New<NSArray>(object);
    rendo::Variant value = KIVO::RendoValue(object);
    if (!value.IsNull())
        return value;
    return rendo::New<OSObject>(object);
}

} // namespace bridge
