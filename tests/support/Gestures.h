#pragma once

// Trackpad gestures as the desktop delivers them to a widget: a begin, the gesture's steps and an end,
// each a native gesture event at one point of the widget.

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointF>
#include <QPointingDevice>
#include <QWidget>

#include <initializer_list>

namespace kivo::test {

// A gesture of `type` at `at`, one step for each value.
inline void nativeGesture(QWidget* widget, Qt::NativeGestureType type, std::initializer_list<double> steps,
                          QPointF at) {
    const auto send = [widget, at](Qt::NativeGestureType kind, double value) {
        QNativeGestureEvent gesture(kind, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                    widget->mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(widget, &gesture);
    };
    send(Qt::BeginNativeGesture, 0);
    for (const double value : steps)
        send(type, value);
    send(Qt::EndNativeGesture, 0);
}

// A pinch near the widget's top left corner: two zoom steps adding up to 0.75.
inline void pinch(QWidget* widget) {
    nativeGesture(widget, Qt::ZoomNativeGesture, { 0.25, 0.5 }, QPointF(10, 10));
}

} // namespace kivo::test
