#pragma once

// The main window's toolbar: four placeholder items, whose views the window replaces with its theme
// popup, its view switch and its search field once it is open. The window finds them by name, as the
// partial toolbar's item may stand in front of them. It handles none of its events itself.

#include "platform/rendo/ui/toolbar/Toolbar.h"

class demoWindowToolbar : public rendo::Toolbar {
public:
    demoWindowToolbar();

    rendo::Ref<rendo::ToolbarButton> theme;
    rendo::Ref<rendo::ToolbarButton> flexiSpace;
    rendo::Ref<rendo::ToolbarButton> viewItem;
    rendo::Ref<rendo::ToolbarButton> search;
};
