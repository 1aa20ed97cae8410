#pragma once

// The application's preferences window: one at most. So far an empty fixed-size window titled
// "Preferences"; its panes and check boxes come with the preferences window's own work.

#include "platform/rendo/ui/Window.h"

class preferencesWindow : public rendo::Window {
public:
    preferencesWindow();
};

// The open preferences window, or a new one (the framework's implicit instance).
rendo::Ref<class preferencesWindow> preferencesWindow();
