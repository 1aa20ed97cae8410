#pragma once

// The Foundation bridge module: geometry structures, class accessors, text, property lists and
// colours in user defaults.

#include "bridge/foundation/ColorDefaults.h"
#include "bridge/foundation/FoundationClasses.h"
#include "bridge/foundation/FoundationText.h"
#include "bridge/foundation/Geometry.h"
#include "bridge/foundation/PropertyLists.h"
