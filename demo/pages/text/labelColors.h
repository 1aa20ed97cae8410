#pragma once

// The labels page's text colours, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class labelColors : public demo::itemPageStandIn {
public:
    labelColors()
        : itemPageStandIn("labelColors") {}
};
