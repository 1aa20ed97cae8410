#pragma once

// A mutable Foundation array whose changes a subclass or the owner may veto: each change first raises
// its cancel event through its hook (onCancelRemove, ...), and True stops it before anything is sent.

#include "bridge/wrappers/NSArray.h"
#include "platform/rendo/core/Event.h"

namespace bridge {

class NSMutableArray : public NSArray {
public:
    rendo::Event<bool(std::uint64_t index), NSMutableArray> cancelRemove { this, "cancelRemove" };
    rendo::Event<bool(id object), NSMutableArray> cancelAdd { this, "cancelAdd" };
    rendo::Event<bool(std::uint64_t index, id object), NSMutableArray> cancelReplace { this,
                                                                                       "cancelReplace" };

    using NSArray::NSArray;

    // As NSMutableDictionary::toRendoValue: mutable collections come back as the mutable wrappers, and
    // an object no framework value stands for as a plain OSObject.
    rendo::Variant objectAtIndex(std::int64_t index) const override;
    void removeObjectAtIndex(std::uint64_t index);
    // An immutable copy, owned by the new wrapper alone.
    rendo::Ref<NSArray> copy() const;
    void addObject(id object);
    void replaceObjectAtIndex(std::uint64_t index, id object);

    static rendo::Ref<NSMutableArray> createWithCapacity(std::uint64_t capacity);
    static rendo::Ref<NSMutableArray> createWithFile(const rendo::Ref<rendo::FolderItem>& file,
                                                     rendo::String& error);

protected:
    virtual bool onCancelRemove(std::uint64_t index) { return cancelRemove.raise(index); }
    virtual bool onCancelAdd(id object) { return cancelAdd.raise(object); }
    virtual bool onCancelReplace(std::uint64_t index, id object) {
        return cancelReplace.raise(index, object);
    }
};

} // namespace bridge
