#pragma once

// The text forms of collections, shared by NSArray and NSDictionary: nested collections indent by
// four spaces, strings that are not a plain word are quoted, everything else prints its description.

#include "platform/objc/Types.h"

#include <QString>

namespace cocoa::detail {

QString describeArray(id array, int indent);
QString describeDictionary(id dictionary, int indent);
// An element of either: a nested collection at `indent`, or its own description.
QString describeElement(id object, int indent);
// The `description` of any object as text.
QString descriptionText(id object);

} // namespace cocoa::detail
