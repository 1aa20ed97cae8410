#pragma once

// A standard control: a Qt widget that fills the control's framework view and follows its size,
// painted with the controls' style (FusionStyle.h). The widget is hosted (NativeWidgets.h): its
// presses and keys reach the control's MouseDown and KeyDown first, and Qt's widget gets them only
// when those do not take them; its focus is the control's. Signals of the widget reach owner code
// through `whenSignalled`, which reports what the owner lets escape instead of unwinding into Qt.

#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/RectControl.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace rendo {

class HostedControl : public RectControl {
protected:
    // Takes `widget` into the view's widget, which owns it from then on.
    explicit HostedControl(QWidget* widget, const char* viewClass);

    QWidget* hostedWidget() const { return m_widget; }
    bool acceptsFocus() const override;
    // The widget shows the font and control size set on the control's NSControl.
    void nativeViewChanged(SEL setter) override;

    // Connects `signal` of `sender` to `handler`. The connection ends with the control, as the
    // widget may outlive it for a while.
    template <class Sender, class Signal, class Handler>
    void whenSignalled(Sender* sender, Signal signal, Handler handler) {
        QObject::connect(sender, signal, m_receiver.get(),
                         [handler](auto&&... args) { runReportingExceptions([&] { handler(args...); }); });
    }

private:
    QPointer<QWidget> m_widget;
    std::unique_ptr<QObject> m_receiver { std::make_unique<QObject>() };
};

} // namespace rendo
