#pragma once

// The labels page's font weights, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class labelWeights : public demo::itemPageStandIn {
public:
    labelWeights()
        : itemPageStandIn("labelWeights") {}
};
