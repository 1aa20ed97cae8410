#pragma once

// The App Nap page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageAppNap : public demo::itemPageStandIn {
public:
    pageAppNap()
        : itemPageStandIn("pageAppNap") {}
};
