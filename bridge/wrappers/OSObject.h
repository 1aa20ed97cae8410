#pragma once

// The base of every framework object that stands for one Objective-C object.
//
// Ownership invariant: while the handle is not nil, the wrapper owns exactly one reference (one
// retain) to it. Storing a handle through setHandle (the constructor does) retains it; the destructor
// or the next setHandle gives the reference back. Several wrappers may wrap one object, each owning
// its own reference. A wrapper keeps no copy of the object's contents: every operation asks the live
// object. An empty wrapper (nil handle) answers 0, nil, False or "" to everything.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

#include <utility>

namespace bridge {

class OSObject : public rendo::Object {
public:
    explicit OSObject(id handle = nil);
    ~OSObject() override;

    id Handle() const { return m_handle; }
    // Retains the new object before it gives back the old one, so storing the held object again keeps
    // the single reference instead of freeing an object only this wrapper owns.
    void setHandle(id handle);

    // Free for the caller's use; the wrapper never reads it.
    const rendo::Variant& tag() const { return m_tag; }
    void setTag(rendo::Variant tag) { m_tag = std::move(tag); }

    // A new wrapper of an object the caller already owns ("alloc" with an init message, "copy",
    // "mutableCopy"): the wrapper's reference replaces the caller's, so it is the object's only owner.
    // Nil gives an empty wrapper.
    template <typename Wrapper> static rendo::Ref<Wrapper> adopting(id owned) {
        auto wrapper = rendo::New<Wrapper>(owned);
        objc::send<void>(owned, "release"_sel);
        return wrapper;
    }

private:
    id m_handle { nil };
    rendo::Variant m_tag;
};

} // namespace bridge
