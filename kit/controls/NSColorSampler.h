#pragma once

// NSColorSampler: the kit's screen colour picker, a control without a view that wraps AppKit's
// sampler of the same name (from macOS 10.15; before it show only logs). show returns at once; when
// the user has picked, the colour is kept (retained) as selectedNSColor and colorChoosen is raised.
// A cancelled sampling drops the kept colour and raises nothing. Each show makes one native sampler,
// released once its handler has run. Close drops the kept colour.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/Control.h"

#include <cstdint>

namespace KIVO {

class NSColorSampler : public rendo::Control {
public:
    // Spelled so: the event's name is "colorChoosen".
    rendo::Event<void(), NSColorSampler> colorChoosen { this, "colorChoosen" };

    NSColorSampler();
    ~NSColorSampler() override;

    virtual void show();

    // The last picked colour (not retained for the caller); nil when none is held.
    id selectedNSColor() const { return m_selectedNSColor; }
    // The colour value 0 (opaque black) when none is held.
    rendo::Color selectedRendoColor() const;

protected:
    virtual void onColorChoosen() { colorChoosen.raise(); }
    void onClose() override;

private:
    class Sampling;

    void selectionHandler(std::int64_t color);
    void dropColor();

    id m_selectedNSColor { nil };
};

} // namespace KIVO
