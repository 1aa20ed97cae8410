#pragma once

// An AppKit image: made from an SF Symbol name, an AppKit image name or an image file, or wrapping
// an image id, and reporting its size. Converts to the image id wherever one is expected.

#include "bridge/core/Geometry.h"
#include "bridge/wrappers/OSObject.h"

#include <cstdint>

namespace bridge {

class NSImage : public OSObject {
public:
    using OSObject::OSObject;
    // With retain True the wrapper retains the image; with False it takes over the reference the
    // caller owned, which the caller must then not release. Nil leaves the wrapper empty.
    NSImage(id handle, bool retain);

    id ptrValue() const { return Handle(); }
    operator id() const { return Handle(); }
    // The size in points, each length with its fraction dropped (10.7 is 10); 0 when empty.
    std::int64_t width() const;
    std::int64_t height() const;
    Foundation::NSSize imageSize() const;

    // The image's own tag, apart from the one OSObject keeps.
    const rendo::Variant& tag() const { return m_tag; }
    void setTag(rendo::Variant tag) { m_tag = std::move(tag); }

    // Nil where AppKit has no symbol images (asked once per process); else a wrapper of the symbol,
    // empty for a name AppKit does not know.
    static rendo::Ref<NSImage> withSymbolName(const rendo::String& name, const rendo::String& description);
    // A wrapper of AppKit::NSImageFromName, empty when that finds nothing.
    static rendo::Ref<NSImage> withName(const rendo::String& name);
    // The image in the file at the path; Nil when the file is missing or holds no image.
    static rendo::Ref<NSImage> withPath(const rendo::String& path);

private:
    rendo::Variant m_tag;
};

} // namespace bridge
