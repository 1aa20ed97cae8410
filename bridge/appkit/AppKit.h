#pragma once

// The AppKit bridge module: AppKit's values, classes, colours, fonts, alerts and views, typed for
// the rest of the system. Everything is main-thread only.

#include "bridge/appkit/AppKitAlerts.h"
#include "bridge/appkit/AppKitImages.h"
#include "bridge/appkit/AppKitText.h"
#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/AppKitTypes.h"
