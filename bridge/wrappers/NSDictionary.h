#pragma once

// A Foundation dictionary read by String keys, whose values come back as framework values
// (NSMutableDictionary::toRendoValue). Keys travel as NSStrings made for the call.

#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/files/FolderItem.h"

#include <cstdint>

namespace bridge {

class NSArray;
class NSMutableDictionary;

class NSDictionary : public OSObject {
public:
    using OSObject::OSObject;

    rendo::Ref<NSArray> allKeys() const;
    rendo::Variant value(const rendo::String& key) const;
    // The dictionary's own mutable copy, owned by the new wrapper alone.
    rendo::Ref<NSMutableDictionary> mutableCopy() const;
    // Saves the dictionary as a property list in `format` (100 XML, 200 binary) atomically: written in
    // full into a temporary folder on the file's volume, then swapped into place. False with the reason
    // in `error`; a swap that fails shows the written file in the file manager, so the data stays
    // reachable. NilObjectException for a Nil file.
    bool writeToFile(const rendo::Ref<rendo::FolderItem>& file, std::uint64_t format,
                     rendo::String& error) const;
    // True also for a key that holds NSNull; only a missing key gives False.
    bool hasKey(const rendo::String& key) const;
    // The value itself, not retained: valid while the dictionary holds it. Nil for a missing key.
    id objectForKey(const rendo::String& key) const;
    std::int64_t count() const;

    // The dictionary in the property-list file, or Nil with Foundation's reason in `error`.
    // NilObjectException for a Nil file.
    static rendo::Ref<NSDictionary> createWithFile(const rendo::Ref<rendo::FolderItem>& file,
                                                   rendo::String& error);
};

} // namespace bridge
