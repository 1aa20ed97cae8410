#pragma once

// The flex views page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageFlexViews : public demo::containerPageStandIn {
public:
    pageFlexViews()
        : containerPageStandIn("pageFlexViews") {}
};
