#pragma once

// The vibrancy page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageVibrancy : public demo::itemPageStandIn {
public:
    pageVibrancy()
        : itemPageStandIn("pageVibrancy") {}
};
