#pragma once

// A mutable Foundation dictionary whose changes a subclass or the owner may veto: each change first
// raises its cancel event through its hook (onCancelRemove, ...), and True stops it before anything
// is sent. Without a handler the change is made.

#include "bridge/wrappers/NSDictionary.h"
#include "platform/rendo/core/Event.h"

namespace bridge {

class NSMutableDictionary : public NSDictionary {
public:
    // remove(key); removeAll with the empty key.
    rendo::Event<bool(rendo::String key), NSMutableDictionary> cancelRemove { this, "cancelRemove" };
    rendo::Event<bool(rendo::String key, id value), NSMutableDictionary> cancelValueSet { this,
                                                                                          "cancelValueSet" };
    rendo::Event<bool(rendo::Ref<NSDictionary> other), NSMutableDictionary> cancelMergeIn { this,
                                                                                            "cancelMergeIn" };

    using NSDictionary::NSDictionary;

    // The dictionary retains the value; the caller keeps it alive until then.
    void setValue(const rendo::String& key, id value);
    void remove(const rendo::String& key);
    void removeAll();
    // An immutable copy, owned by the new wrapper alone.
    rendo::Ref<NSDictionary> copy() const;
    // A deep copy through an XML property list: it shares nothing with this dictionary, and its nested
    // dictionaries and arrays are mutable too. Nil with Foundation's reason when the dictionary holds
    // something no property list can.
    rendo::Ref<NSMutableDictionary> clone(rendo::String& error) const;
    // Adds the other's entries; NilObjectException for a Nil other.
    void mergeIn(const rendo::Ref<NSDictionary>& other);

    static rendo::Ref<NSMutableDictionary> createWithCapacity(std::uint64_t capacity);
    // Nil when Foundation reads no dictionary from the file; the reader gives no reason.
    static rendo::Ref<NSMutableDictionary> createWithFile(const rendo::Ref<rendo::FolderItem>& file);

    // The value framework code sees for an object: a new wrapper of this family for a dictionary or an
    // array (mutable ones as the mutable wrappers), the framework value of a value object
    // (KIVO::RendoValue), else a plain OSObject. Every wrapper made retains the object; contents are
    // converted only when they are read through it.
    static rendo::Variant toRendoValue(id object);

protected:
    virtual bool onCancelRemove(rendo::String key) { return cancelRemove.raise(std::move(key)); }
    virtual bool onCancelValueSet(rendo::String key, id value) {
        return cancelValueSet.raise(std::move(key), value);
    }
    virtual bool onCancelMergeIn(rendo::Ref<NSDictionary> other) {
        return cancelMergeIn.raise(std::move(other));
    }
};

} // namespace bridge
