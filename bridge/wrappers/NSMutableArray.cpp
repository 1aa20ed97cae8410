#include "bridge/wrappers/NSMutableArray.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/wrappers/NSMutableDictionary.h"

namespace bridge {

rendo::Variant NSMutableArray::objectAtIndex(std::int64_t index) const {
    return NSMutableDictionary::toRendoValue(elementAt(index));
}

void NSMutableArray::removeObjectAtIndex(std::uint64_t index) {
    if (onCancelRemove(index))
        return;
    objc::send<void>(Handle(), "removeObjectAtIndex:"_sel, NSUInteger(index));
}

rendo::Ref<NSArray> NSMutableArray::copy() const {
    return adopting<NSArray>(objc::send<id>(Handle(), "copy"_sel));
}

void NSMutableArray::addObject(id object) {
    if (onCancelAdd(object))
        return;
    objc::send<void>(Handle(), "addObject:"_sel, object);
}

void NSMutableArray::replaceObjectAtIndex(std::uint64_t index, id object) {
    if (onCancelReplace(index, object))
        return;
    objc::send<void>(Handle(), "replaceObjectAtIndex:withObject:"_sel, NSUInteger(index), object);
}

rendo::Ref<NSMutableArray> NSMutableArray::createWithCapacity(std::uint64_t capacity) {
    return rendo::New<NSMutableArray>(
        objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel, NSUInteger(capacity)));
}

rendo::Ref<NSMutableArray> NSMutableArray::createWithFile(const rendo::Ref<rendo::FolderItem>& file,
                                                          rendo::String& error) {
    id array = arrayFromFile(Foundation::NSMutableArrayClass, file, error);
    return array ? rendo::New<NSMutableArray>(array) : nullptr;
}

} // namespace bridge
