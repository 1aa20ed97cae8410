#include "platform/cocoa/appkit/panels/PanelDriver.h"

#include <utility>

namespace cocoa {

namespace {

PanelDriver& installedDriver() {
    static PanelDriver s_driver;
    return s_driver;
}

} // namespace

PanelDriver setPanelDriverForTesting(PanelDriver driver) {
    return std::exchange(installedDriver(), std::move(driver));
}

PanelDriver panelDriver() {
    return installedDriver();
}

} // namespace cocoa
