#pragma once

// NSWindowCloseAnimation: fades its window out before it closes. A window holds one and asks it from
// its CancelClose: the first close is refused while the window fades to transparent over 0.3 s; when
// the fade has finished, the control closes the window again, and that close goes through.
//
//     bool MainWindow::onCancelClose(bool appQuitting) {
//         ...the window's own checks, settled before the fade...
//         return closeAnimation->cancelClose(appQuitting);
//     }
//
// | state     | shouldAnimate                               | leaves when                        |
// |-----------|---------------------------------------------|------------------------------------|
// | not faded | window shown and animation on for the app   | the fade ends: animated, Close     |
// | faded     | False                                       | the Close was refused: not faded   |
//
// A close refused after the fade (by a check that runs later) leaves the window shown at full
// opacity and ready to fade again. It is the kit's class, whatever its name says. Main thread only.

#include "platform/rendo/ui/Control.h"

namespace KIVO {

class NSWindowCloseAnimation : public rendo::Control {
public:
    // The class handles Open itself (and does nothing there).
    NSWindowCloseAnimation() { Open.keep(); }

    // Whether the window should fade before this close: it is shown, has not faded yet, and
    // animation is on for the application (KIVO::animationUse).
    bool shouldAnimate() const;
    // Fades the window; animatinoComplete follows when the fade has ended.
    virtual void animate();
    // What a window's CancelClose answers: starts the fade and refuses the close (True) when the
    // application is not quitting and the window should fade; otherwise False.
    bool cancelClose(bool appQuitting);

protected:
    void onOpen() override {}

private:
    // The end of the fade (the name is spelled so).
    void animatinoComplete();

    bool animated { false };
};

} // namespace KIVO
