#pragma once

// The icons page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageIcons : public demo::itemPageStandIn {
public:
    pageIcons()
        : itemPageStandIn("pageIcons") {}
};
