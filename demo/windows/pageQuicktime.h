#pragma once

// The movie player page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageQuicktime : public demo::containerPageStandIn {
public:
    pageQuicktime()
        : containerPageStandIn("pageQuicktime") {}
};
