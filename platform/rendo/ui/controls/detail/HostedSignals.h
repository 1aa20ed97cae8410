#pragma once

// HostedControl::whenSignalled, for the controls' own files: it needs Qt, which HostedControl.h keeps
// out of the headers the layers above include.

#include "platform/rendo/system/UnhandledException.h"
#include "platform/rendo/ui/controls/HostedControl.h"

#include <QObject>

namespace rendo {

template <class Sender, class Signal, class Handler>
void HostedControl::whenSignalled(Sender* sender, Signal signal, Handler handler) {
    QObject::connect(sender, signal, &signalReceiver(),
                     [handler](auto&&... args) { runReportingExceptions([&] { handler(args...); }); });
}

} // namespace rendo
