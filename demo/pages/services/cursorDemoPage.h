#pragma once

// The cursor demonstration, on the cursors and haptic feedback pages, a flex-view item; it shows its name
// until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class cursorDemoPage : public demo::itemPageStandIn {
public:
    cursorDemoPage()
        : itemPageStandIn("cursorDemoPage") {}
};
