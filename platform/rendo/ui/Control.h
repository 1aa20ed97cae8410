#pragma once

// A control of a window or of a container: named, opened with its window and closed with it.
// Controls that share a Name form a control set and are told apart by Index (ControlSet.h).
// Controls without a view (timers, delegates) derive from Control; those on screen from
// RectControl.

#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/OnDemand.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"

#include <cstdint>

namespace rendo {

class ControlParent;
class RectControl;
class Window;

// A control stands for its window as a dialog's parent (NativeWidgetHost.h).
class Control : public Object, public NativeWidgetHost {
public:
    // After the controls added before it have opened; a container's controls open before it.
    Event<void(), Control> Open { this, "Open" };
    // When its window closes, after the window's own Close.
    Event<void(), Control> Close { this, "Close" };

private:
    // Beside the events, in the word they leave half empty: a control is eight bytes smaller.
    bool m_opened { false };
    bool m_closed { false };

public:
    Control() = default;
    ~Control() override;

    const String& Name() const { return m_setPlace->name; }
    void setName(String name) { m_setPlace.edit().name = std::move(name); }
    // The position in its control set; -1 for a control that is in none.
    std::int64_t Index() const { return m_setPlace->index; }
    void setIndex(std::int64_t index) {
        if (index != Index())
            m_setPlace.edit().index = index;
    }

    // The window or container that holds (owns) the control, past any canvas or group box it lies
    // in; Nil before it is added and once that is gone.
    Ref<ControlParent> Window() const;
    // The window itself, even for a control of an embedded container; Nil when there is none, and
    // while the window is being constructed.
    Ref<rendo::Window> TrueWindow() const;
    // The id of the control's native view; 0 for a control without one.
    virtual std::int64_t Handle() const { return 0; }

    // The control as a control with a view, or as a parent (a container); null when it is not one.
    // Walks over thousands of controls ask these: a dynamic_cast through the virtual base costs
    // more than the rest of such a walk.
    virtual RectControl* asRectControl() { return nullptr; }
    virtual ControlParent* asControlParent() { return nullptr; }

    bool isOpen() const { return m_opened && !m_closed; }
    bool isClosed() const { return m_closed; }

    // The window's widget; a control with a view answers its own.
    QWidget* nativeWidget() const override;

protected:
    virtual void onOpen() { Open.raise(); }
    virtual void onClose() { Close.raise(); }

    // The control is about to leave its parent (which may be none); a control with a view notes
    // where it is.
    virtual void parentWillChange() {}
    // The parent took the control (or let it go, with nullptr); a control with a view moves it.
    virtual void parentChanged(ControlParent* parent) {}
    // Raises Open through onOpen, once; a container opens its controls first.
    virtual void open();
    // Raises Close through onClose, once; a container closes its controls after.
    virtual void close();

    ControlParent* parentHolder() const { return m_parent; }
    // Asks the processor for the owner field ahead of a layout pass's reads (RectControl).
    void prefetchParentHolder() const { __builtin_prefetch(&m_parent); }

private:
    friend class ControlParent;

    void moveToParent(ControlParent* parent);

    // The name and index that place a control in a control set: most controls of a long list have
    // neither.
    struct SetPlace {
        String name;
        std::int64_t index { -1 };
    };
    OnDemand<SetPlace> m_setPlace;
    ControlParent* m_parent { nullptr };
};
// Controls are made by the thousand: the two flags share the word that the Open and Close slots leave
// half empty, and the control takes one cache line.
static_assert(sizeof(Control) == 64);

} // namespace rendo
