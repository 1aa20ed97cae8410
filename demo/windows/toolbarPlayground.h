#pragma once

// The toolbar playground: one window at most, brought up by the main window's "Toolbars" row. Until
// the playground's own work comes it shows its name.

#include "platform/rendo/ui/Window.h"

class toolbarPlayground : public rendo::Window {
public:
    toolbarPlayground();
};

// The open toolbar playground, or a new one (the framework's implicit instance).
rendo::Ref<class toolbarPlayground> toolbarPlayground();
