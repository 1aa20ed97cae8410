#pragma once

// The labels page's fonts and sizes, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class labelFontsAndSizes : public demo::itemPageStandIn {
public:
    labelFontsAndSizes()
        : itemPageStandIn("labelFontsAndSizes") {}
};
