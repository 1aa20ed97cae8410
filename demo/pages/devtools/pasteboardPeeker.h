#pragma once

// The clipboard page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pasteboardPeeker : public demo::containerPageStandIn {
public:
    pasteboardPeeker()
        : containerPageStandIn("pasteboardPeeker") {}
};
