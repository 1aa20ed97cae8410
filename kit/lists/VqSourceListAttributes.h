#pragma once

// VqSourceListAttributes: what a source list keeps for one row, in the row's framework tag: the
// caller's tag, the icon (an NSImage the record holds one retain of) and how a template icon is
// tinted, the badge drawn at the row's right end, whether the row is a header (headers are never
// selectable) and the control shown in the row, held weakly: the window owns it.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/RectControl.h"

#include <cstdint>
#include <memory>

class VqSourceListAttributes : public rendo::Object {
public:
    // How a template icon is tinted when painted.
    enum class iconColorValue : std::int64_t {
        captionColor = 0, // the row's caption colour
        accentColor = 1,  // the system accent colour
        customColor = 2,  // iconCustomColor
    };

    VqSourceListAttributes() = default;
    ~VqSourceListAttributes() override;
    VqSourceListAttributes(const VqSourceListAttributes&) = delete;
    VqSourceListAttributes& operator=(const VqSourceListAttributes&) = delete;

    // The caller's tag of the row.
    rendo::Variant tag;
    iconColorValue iconColor { iconColorValue::captionColor };
    rendo::Color iconCustomColor;
    // A click on the row does not select it.
    bool unselectable { false };
    rendo::Ref<rendo::Picture> badge;

    // The icon; storing gives up the image held (through autorelease, so storing the held image again
    // keeps it alive) and retains the new one. Nil clears it.
    id NSImage() const { return mNSImage; }
    void setNSImage(id image);
    bool isHeader() const { return misHeader; }
    // Sets unselectable too: a header is never selectable, and un-marking one makes it selectable.
    void setIsHeader(bool header);
    // Nil once the control is gone.
    rendo::Ref<rendo::RectControl> control() const { return mcontrol.lock(); }
    void setControl(const rendo::Ref<rendo::RectControl>& control) { mcontrol = control; }

private:
    id mNSImage { nil };
    bool misHeader { false };
    std::weak_ptr<rendo::RectControl> mcontrol;
};
