#pragma once

// The notifications page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageNotifications : public demo::itemPageStandIn {
public:
    pageNotifications()
        : itemPageStandIn("pageNotifications") {}
};
