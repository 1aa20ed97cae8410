#pragma once

// A standard control: a Qt widget that fills the control's framework view and follows its size,
// painted with the controls' style (FusionStyle.h). The widget is hosted (NativeWidgets.h): its
// presses and keys reach the control's MouseDown and KeyDown first, and Qt's widget gets them only
// when those do not take them; its focus is the control's. Signals of the widget reach owner code
// through `whenSignalled` (detail/HostedSignals.h), which reports what the owner lets escape instead
// of unwinding into Qt.

#include "platform/rendo/ui/RectControl.h"

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace rendo {

class HostedControl : public RectControl {
public:
    ~HostedControl() override;

protected:
    // Takes `widget` into the view's widget, which owns it from then on.
    explicit HostedControl(QWidget* widget, const char* viewClass);
    // A control whose widget is made only when its view's widget is (the view comes into sight, or
    // code asks for it), by the maker given to hostWhenMade. Until then the control keeps its state
    // itself, and hostedWidget() is nullptr.
    explicit HostedControl(const char* viewClass);
    // `make` answers a new widget showing the control's state; called again if Qt deleted the last.
    void hostWhenMade(std::function<QWidget*()> make);

    // The widget, or nullptr while it is not made.
    QWidget* hostedWidget() const;
    // The widget, made now when it is not yet.
    QWidget* requireHostedWidget();
    bool acceptsFocus() const override;
    // The widget shows the font and control size set on the control's NSControl.
    void nativeViewChanged(SEL setter) override;

    // Connects `signal` of `sender` to `handler`. The connection ends with the control, as the
    // widget may outlive it for a while. Defined in detail/HostedSignals.h.
    template <class Sender, class Signal, class Handler>
    void whenSignalled(Sender* sender, Signal signal, Handler handler);

private:
    // The receiver of the connections whenSignalled makes.
    QObject& signalReceiver();

    // Kept here, so the maker the view holds captures the control alone and needs no allocation.
    std::function<QWidget*()> m_make;
    // Made with the first connection: labels, made by the thousand, connect none.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace rendo
