#pragma once

// What the application needs of a window: its part in menu handling and in quitting. The window
// class implements it and registers each window with the application when it opens, brings it to
// the front when it becomes active and unregisters it when it closes; the application's window list
// (WindowCount, Window(i)) is the list of these registrations, front-most first, and owns them.

#include "platform/rendo/menus/MenuCommandTarget.h"

namespace rendo {

class WindowBase : public MenuCommandTarget {
public:
    virtual ~WindowBase() = default;

    // The application is quitting and asks the window to close; False (say, the user cancelled an
    // ask-to-save sheet) keeps it open and stops the quit.
    virtual bool closeForQuit() = 0;
};

} // namespace rendo
