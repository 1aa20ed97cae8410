#pragma once

// The graphics page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageGraphics : public demo::containerPageStandIn {
public:
    pageGraphics()
        : containerPageStandIn("pageGraphics") {}
};
