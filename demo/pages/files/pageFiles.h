#pragma once

// The files page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageFiles : public demo::containerPageStandIn {
public:
    pageFiles()
        : containerPageStandIn("pageFiles") {}
};
