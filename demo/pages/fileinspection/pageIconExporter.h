#pragma once

// The icon exporter, on the icons page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageIconExporter : public demo::itemPageStandIn {
public:
    pageIconExporter()
        : itemPageStandIn("pageIconExporter") {}
};
