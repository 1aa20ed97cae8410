#pragma once

// What the drawing stand-ins ask of NSColor and NSColorSpace objects without a message send.

#include "platform/cocoa/appkit/drawing/ColorValue.h"

#include <optional>

namespace cocoa::drawing {

bool isColor(id object);
// The components of a colour now (a semantic colour resolved for the current appearance); nullopt
// for a pattern colour or an object that is no colour.
std::optional<Rgba> colorComponents(id color);
// The image of a pattern colour; nil for any other.
id patternImageOf(id color);
// The components in a light or a dark appearance, whatever the current one is.
std::optional<Rgba> colorComponentsIn(id color, bool dark);
// Whether the components depend on the appearance: a semantic colour, or one with a system effect.
bool isDynamicColor(id color);
// A new autoreleased component colour.
id makeColor(const Rgba& components, ColorSpaceId space);

// The shared NSColorSpace of an id, and back (nullopt for an object that is no colour space).
id colorSpaceObject(ColorSpaceId space);
std::optional<ColorSpaceId> colorSpaceIdOf(id space);

} // namespace cocoa::drawing
