#pragma once

// The source list page's sidebar options, a flex-view item; it shows its name until the page's own work
// comes.

#include "demo/pages/PageStandIn.h"

class sourceListSideBarOptions : public demo::itemPageStandIn {
public:
    sourceListSideBarOptions()
        : itemPageStandIn("sourceListSideBarOptions") {}
};
