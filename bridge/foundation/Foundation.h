#pragma once

// The Foundation bridge module: geometry structures, class accessors, text, property lists and
// colours in user defaults.

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/foundation/ColorDefaults.h"
#include "bridge/foundation/PropertyLists.h"
