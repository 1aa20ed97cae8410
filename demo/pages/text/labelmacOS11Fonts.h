#pragma once

// The labels page's text styles of the newer systems, a flex-view item; it shows its name until the page's
// own work comes.

#include "demo/pages/PageStandIn.h"

class labelmacOS11Fonts : public demo::itemPageStandIn {
public:
    labelmacOS11Fonts()
        : itemPageStandIn("labelmacOS11Fonts") {}
};
