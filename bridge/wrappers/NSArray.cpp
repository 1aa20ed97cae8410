#include "bridge/wrappers/NSArray.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/wrappers/NSDictionary.h"
#include "bridge/wrappers/NSMutableArray.h"

namespace bridge {

std::uint64_t NSArray::count() const {
    return objc::send<NSUInteger>(Handle(), "count"_sel);
}

rendo::String NSArray::stringAtIndex(std::int64_t index) const {
    return Foundation::textOf(elementAt(index));
}

rendo::Variant NSArray::objectAtIndex(std::int64_t index) const {
    id element = elementAt(index);
    if (!element)
        return nullptr;
    if (Foundation::isKindOfClass(element, Foundation::NSDictionaryClass()))
        return rendo::New<NSDictionary>(element);
    if (Foundation::isKindOfClass(element, Foundation::NSArrayClass()))
        return rendo::New<NSArray>(element);
    return KIVO::RendoValue(element);
}

rendo::Ref<NSMutableArray> NSArray::mutableCopy() const {
    return adopting<NSMutableArray>(objc::send<id>(Handle(), "mutableCopy"_sel));
}

std::uint64_t NSArray::indexOfObject(id object) const {
    return objc::send<NSUInteger>(Handle(), "indexOfObject:"_sel, object);
}

std::int64_t NSArray::indexOfString(const rendo::String& text) const {
    std::uint64_t elements = count();
    for (std::uint64_t i = 0; i < elements; ++i) {
        if (stringAtIndex(static_cast<std::int64_t>(i)) == text)
            return static_cast<std::int64_t>(i);
        yieldToOtherThreads();
    }
    return -1;
}

rendo::Ref<NSArray> NSArray::createWithFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    id array = arrayFromFile(Foundation::NSArrayClass(), file, error);
    return array ? rendo::New<NSArray>(array) : nullptr;
}

id NSArray::elementAt(std::int64_t index) const {
    return objc::send<id>(Handle(), "objectAtIndex:"_sel, static_cast<NSUInteger>(index));
}

id NSArray::arrayFromFile(Class arrayClass, const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    id array = objc::send<id>(arrayClass, "arrayWithContentsOfURL:"_sel, KIVO::NSURL(file));
    if (!array)
        error = "";
    return array;
}

} // namespace bridge
