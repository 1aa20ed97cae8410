#pragma once

// A Foundation array with indexed access. Indices are 0-based and handed to Foundation unchecked;
// keeping them in range is the caller's part.

#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/files/FolderItem.h"

#include <cstdint>

namespace bridge {

class NSMutableArray;

class NSArray : public OSObject {
public:
    using OSObject::OSObject;

    std::uint64_t count() const;
    // The element's text; the element must be a string.
    rendo::String stringAtIndex(std::int64_t index) const;
    // A dictionary (mutable or not) as an NSDictionary, an array as an NSArray, anything else as
    // KIVO::RendoValue converts it (nil where it does not).
    virtual rendo::Variant objectAtIndex(std::int64_t index) const;
    // The array's own mutable copy, owned by the new wrapper alone.
    rendo::Ref<NSMutableArray> mutableCopy() const;
    // Foundation's index of the object, or its not-found value.
    std::uint64_t indexOfObject(id object) const;
    // The first element whose text equals `text` by the framework's comparison; -1 when none does.
    // Gives way to other framework threads once per element.
    std::int64_t indexOfString(const rendo::String& text) const;

    // The array in the property-list file, or Nil with the empty reason: the reader gives none.
    static rendo::Ref<NSArray> createWithFile(const rendo::Ref<rendo::FolderItem>& file,
                                              rendo::String& error);

protected:
    id elementAt(std::int64_t index) const;
    // The array that `arrayClass` reads from the file, or nil with the empty reason.
    static id arrayFromFile(Class arrayClass, const rendo::Ref<rendo::FolderItem>& file,
                            rendo::String& error);
};

} // namespace bridge
