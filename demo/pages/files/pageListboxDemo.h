#pragma once

// The list boxes page, a page container that lays itself out on each resize; it shows its name until
// the page's own work comes.

#include "demo/mainwindow/rootContainerControl.h"
#include "demo/pages/PageStandIn.h"

class pageListboxDemo : public rootContainerControl {
public:
    pageListboxDemo() {
        setWidth(demo::kStandInPageWidth);
        setHeight(demo::kStandInPageHeight);
        demo::showStandInCaption(*this, Width(), "pageListboxDemo");
    }
};
