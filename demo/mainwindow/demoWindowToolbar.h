#pragma once

// demoWindowToolbar: the main window's toolbar. So far a plain framework toolbar; its items, search
// swap and view switch come with the toolbar's own work.

#include "platform/rendo/ui/toolbar/Toolbar.h"

class demoWindowToolbar : public rendo::Toolbar {
public:
    demoWindowToolbar();
};
