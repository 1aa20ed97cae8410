#pragma once

// NSKeyedArchiver and NSKeyedUnarchiver are runtime classes that archive colours, the one kind of
// object the system keeps in user defaults as archived data. An archive is a binary property list
// in the keyed-archive layout ($archiver, $top, $objects with UID references) whose root object
// holds the colour's class chain ($classes) and its components: "NSColorSpace" 1 (RGB) and "NSRGB",
// the text "r g b a". Components are read from the object with redComponent, greenComponent,
// blueComponent and alphaComponent.
//
// The colour classes register how to make an object back from an archive: the unarchiver takes the
// first class of the archived chain that has a decoder.

#include "platform/objc/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace cocoa {

struct ArchivedColor {
    std::vector<std::string> classes; // the archived object's class first, then its superclasses
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// Answers an autoreleased object for the archive, or nil to refuse it.
using ColorDecoder = std::function<id(const ArchivedColor&)>;

// Registers (or replaces) the decoder of archives of `className` and of its subclasses.
void registerColorDecoder(const std::string& className, ColorDecoder decoder);

} // namespace cocoa
