#pragma once

// The list boxes page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageListboxDemo : public demo::containerPageStandIn {
public:
    pageListboxDemo()
        : containerPageStandIn("pageListboxDemo") {}
};
