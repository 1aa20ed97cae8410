#pragma once

// VqSplashScreenDragHelper: a transparent canvas laid over the start page. It takes file drags, fades
// a radial glow in while an accepted drag hovers, and turns the framework's drag events into events
// of its own for its owner:
//
// | framework event | what the canvas does                                                        |
// |-----------------|-----------------------------------------------------------------------------|
// | Open            | makes its view layer-backed, hides at once, raises Open                     |
// | DragEnter       | raises DragEnter; True (the owner refuses) shows nothing, else show(True)    |
// | DragOver        | left to the owner                                                            |
// | DragExit        | raises DragEnded, then hide(True)                                            |
// | DropObject      | raises DragEnded, hide(True), then raises DropObject                         |
//
// The fades change only the view's alpha; the glow is painted again only when the framework asks
// (after `invertgradient` changes, for one). The class keeps Paint and DragExit. Main thread only.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/Canvas.h"

#include <vector>

class VqSplashScreenDragHelper : public rendo::Canvas {
public:
    // The drag left the canvas or was dropped.
    rendo::Event<void(), VqSplashScreenDragHelper> DragEnded { this, "DragEnded" };

    // One outlined ring of the glow, centred on the canvas; the glow ends with a disc of diameter
    // `discDiameter` filled with `discColor`.
    struct GlowRing {
        double diameter;
        rendo::Color color;
    };
    struct Glow {
        std::vector<GlowRing> rings;
        double discDiameter;
        rendo::Color discColor;
    };
    // Transparencies of the glow's two ends, before `invertgradient` swaps them.
    static constexpr int kInnerTransparency = 10;
    static constexpr int kOuterTransparency = 178;
    // Pen of the rings, and how much each ring grows, in points.
    static constexpr double kRingWidth = 10;

    VqSplashScreenDragHelper();

    // Seconds the glow takes to fade in or out; shared by every instance.
    static double animationSpeed;

    bool invertgradient() const { return m_invertgradient; }
    // Stores and repaints the glow.
    void setInvertgradient(bool invert);

    // Fade the canvas in (alpha 1) or out (alpha 0); at once when `animate` is False or the
    // application does not animate.
    virtual void show(bool animate);
    virtual void hide(bool animate);

    // The glow of a W x H canvas in `highlight`'s colour: rings from half the diagonal to the whole
    // diagonal, 10 points apart, blending from the inner transparency to the outer one.
    static Glow glowGeometry(double width, double height, rendo::Color highlight, bool invert);
    // Paints the glow over the whole of `g`, replacing what is there (copy blend mode, no smoothing).
    static void paintGlow(const rendo::Ref<rendo::Graphics>& g, bool invert);

protected:
    void onOpen() override;
    bool onDragEnter(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDragExit(rendo::Ref<rendo::DragItem> item, int action) override;
    void onDropObject(rendo::Ref<rendo::DragItem> item, int action) override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;

private:
    void fadeTo(double alpha, bool animate);

    bool m_invertgradient { false };
};
