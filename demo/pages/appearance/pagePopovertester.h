#pragma once

// The popover tester, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pagePopovertester : public demo::itemPageStandIn {
public:
    pagePopovertester()
        : itemPageStandIn("pagePopovertester") {}
};
