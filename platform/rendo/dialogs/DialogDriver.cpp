#include "platform/rendo/dialogs/DialogDriver.h"

namespace rendo {

namespace {

DialogDriver s_driver;

} // namespace

DialogDriver setDialogDriver(DialogDriver driver) {
    return std::exchange(s_driver, std::move(driver));
}

DialogDriver dialogDriver() {
    return s_driver;
}

} // namespace rendo
