#pragma once

// The HUD window tester, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageHUDTester : public demo::itemPageStandIn {
public:
    pageHUDTester()
        : itemPageStandIn("pageHUDTester") {}
};
