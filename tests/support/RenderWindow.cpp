#include "tests/support/RenderWindow.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/Types.h"
#include "platform/rendo/ui/Window.h"
#include "tests/support/Harness.h"

#include <QWidget>

namespace kivo::test {

QImage renderWindow(const rendo::Ref<rendo::Window>& window) {
    processEvents();
    QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    return widget->grab().toImage();
}

} // namespace kivo::test
