#pragma once

// The source list page's list options, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class sourceListOptionsContainer : public demo::itemPageStandIn {
public:
    sourceListOptionsContainer()
        : itemPageStandIn("sourceListOptionsContainer") {}
};
