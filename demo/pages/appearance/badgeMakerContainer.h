#pragma once

// The source list page's badge maker, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class badgeMakerContainer : public demo::itemPageStandIn {
public:
    badgeMakerContainer()
        : itemPageStandIn("badgeMakerContainer") {}
};
