#pragma once

// Objective-C value objects to framework values. Nothing here retains or releases the object it is
// given.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/core/Variant.h"

namespace KIVO {

// The framework value of the object; the first matching row decides:
//
// | object                                  | result                                           |
// |-----------------------------------------|--------------------------------------------------|
// | nil                                     | nil                                              |
// | NSNumber                                | Boolean or number of the type its objCType names |
// | constant string, NSString               | String                                           |
// | NSBoolean                               | Boolean                                          |
// | file NSURL / other NSURL                | FolderItem / its absolute String                 |
// | NSColor                                 | Color                                            |
// | NSDictionary (empty: nil)               | Dictionary with String keys, converted values    |
// | NSArray (empty: nil)                    | array of Dictionaries when the first element is  |
// |                                         | one, else array of the converted elements        |
// | NSDate                                  | Date of the same instant                         |
// | NSData                                  | MemoryBlock with a copy of the bytes             |
// | UTType                                  | its identifier                                   |
// | anything else, NSNull included          | nil, after a log line naming the class           |
//
// NSNull entries and entries that convert to nil are left out of dictionaries; NSNull elements are
// left out of arrays. Needs Foundation::init and AppKit::init to have run.
rendo::Variant RendoValue(id object);

// The colour in the generic RGB space; transparency is 255 − 255 × alpha, fractions dropped. A colour
// without a generic-RGB form (a pattern) gives the colour of a pixel filled with it.
rendo::Color rendoColorFromNSColor(id color);

// An autoreleased NSColor of the calibrated RGB space: each byte ÷ 255, alpha 1 − transparency ÷ 255.
id NSColor(rendo::Color color);

// A copy of the data's bytes; Nil for nil or empty data.
rendo::Ref<rendo::MemoryBlock> rendoMemoryBlock(id data);

// Display text of a value: a core size "{w x h}", point "{x x y}", rectangle "{{x x y} {w x h}}",
// a Boolean "YES" or "NO", anything else as the Variant reads as text.
rendo::String stringValue(const rendo::Variant& value);

} // namespace KIVO
