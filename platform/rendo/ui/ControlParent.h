#pragma once

// What holds controls: a window, or a container control. It owns its controls, in the order they
// were added, opens and closes them with itself, and gives their views a home. Its controls' Left
// and Top count from the top left of its controls' view (the window's content, the container
// itself), y downward, also for a control drawn inside another control (a canvas, a group box) and
// whether or not a container is embedded: each level counts from its own owner.

#include "platform/objc/LeanVector.h"
#include "platform/objc/Types.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace rendo {

class Control;
class ContainerControl;
class Window;

class ControlParent {
public:
    virtual ~ControlParent();

    std::int64_t ControlCount() const { return std::int64_t(m_controls.size()); }
    // OutOfBoundsException outside 0 ..< ControlCount.
    Ref<rendo::Control> Control(std::int64_t index) const;
    // The controls of a control set, by Index; those of other names are skipped.
    std::vector<Ref<rendo::Control>> controlsNamed(const String& name) const;

    // Takes the control, after those it holds; a control of another parent moves here and opens
    // at once when this one is open. NilObjectException for Nil; InvalidArgumentException for a
    // control that would then hold itself.
    void AddControl(const Ref<rendo::Control>& control);
    // Lets the control go, unopened; InvalidArgumentException when this does not hold it.
    void RemoveControl(const Ref<rendo::Control>& control);

    // The window itself; Nil for a container that is not in one.
    virtual Ref<rendo::Window> TrueWindow() const = 0;
    // The native view the controls' views go into, unless they have a parent control; their Left
    // and Top count from its top left.
    virtual id controlsView() const = 0;
    virtual Object& parentObject() = 0;
    // The parent as a container; null for a window.
    virtual ContainerControl* asContainerControl() { return nullptr; }
    virtual bool isParentOpen() const = 0;
    // Whether it has closed, or is closing with its controls.
    virtual bool isParentClosed() const = 0;

    // The views that take the focus follow each other in one key view loop per window, in reading
    // order (cocoa::keyViewsInReadingOrder): the loop goes through every view in the window's tree,
    // whoever made it (a container's controls, a kit's views, a scroll view's document), and where
    // each lies decides its place, not its TabIndex; a control that is no tab stop is passed. The
    // first is the window's initial first responder, where Tab starts when nothing has the focus.
    // Adding thousands of controls must not rebuild the loop each time: a change only marks the
    // loop, which is rebuilt once, at the next turn of the event loop or when the window needs it
    // first (an event, its initial first responder), whichever comes sooner.
    void updateKeyViewLoop();
    // Rebuilds the loop now if a change is waiting.
    void settleKeyViewLoop();
    // Rebuilds the loop now: before Tab walks it, as views may have moved, shown or hidden since.
    void recalculateKeyViewLoop();

    // The outermost parent above this one: the window, or a container in none.
    ControlParent& loopRoot();

protected:
    void openControls();
    void closeControls();

private:
    bool holdsWithin(rendo::Control& control);
    void rebuildKeyViewLoop();

    // Empty for most containers of a long list (the items of a flex view).
    objc::LeanVector<Ref<rendo::Control>> m_controls;
    bool m_keyViewLoopPending { false };
};

} // namespace rendo
