#pragma once

// NSColorWell: the kit's colour picker, a canvas hosting an AppKit colour well whose target is a
// "VqColorWellDelegate" object. Each action the well sends (a colour picked in it or in the shared
// colour panel) raises colorChanged on this control alone; setting the colour by code raises
// nothing. Before Open there is no well: the colour setters do nothing, NSColorValue answers nil,
// rendoColor answers opaque white (the colour a new well shows) and active answers False. Close
// takes the well's target away before it releases the delegate object, so the panel, still open
// after the page has gone, never reaches a freed object.
//
// Events: Open, Close, colorChanged. The class keeps Paint (it draws nothing).

#include "bridge/registry/NSObjectToRendoMap.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/Canvas.h"

namespace KIVO {

class NSColorWell : public rendo::Canvas {
public:
    rendo::Event<void(), NSColorWell> colorChanged { this, "colorChanged" };

    NSColorWell();

    // The hosted well; nil until Open.
    id NSColorWellHandle() const { return m_well; }

    // Not retained: the well owns it.
    id NSColorValue() const;
    void setNSColorValue(id color);
    rendo::Color rendoColor() const;
    // The well gets a calibrated RGB colour whose alpha is 1 - transparency / 255.
    void setRendoColor(rendo::Color color);
    // For every well of the application: they share one colour panel.
    static void setShowsAlpha(bool shows);
    bool active() const;
    bool enabled() const { return Enabled(); }

    // Makes this the one active well.
    virtual void activate();

    // The class's map from delegate object to kit control; Nil until the first Open.
    static const rendo::Ref<bridge::NSObjectToRendoMap>& forwardingMap();

protected:
    void onOpen() override;
    // The hosted control follows the canvas, once it exists.
    void enabledChanged(bool enabled) override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) override {}
    virtual void onColorChanged() { colorChanged.raise(); }

private:
    static void handleAction(id receiver, SEL, id sender);

    id m_well { nil };
    id m_delegate { nil };
};

} // namespace KIVO
