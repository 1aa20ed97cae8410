#include "bridge/support/ObjCValues.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/Geometry.h"
#include "bridge/support/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/core/CoreGeometry.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "platform/rendo/system/System.h"

#include <string>

namespace KIVO {

namespace {

using rendo::Variant;

bool isNilOrNull(id object) {
    return !object || Foundation::isKindOfClass(object, Foundation::NSNullClass);
}

std::string className(id object) {
    return Foundation::textOf(objc::send<id>(object, "className"_sel)).str();
}

// The answer of a message without arguments.
template <typename T> T ask(id object, SEL selector) {
    return objc::send<T>(object, selector);
}

// Booleans are char numbers of their own class.
Variant charNumber(id number) {
    if (className(number) == "__NSCFBoolean")
        return bool(ask<BOOL>(number, "boolValue"_sel));
    return Variant::Int32(ask<signed char>(number, "charValue"_sel));
}

struct NumberReader {
    const char* type;
    Variant (*read)(id number);
};

const NumberReader kNumberReaders[] = {
    { "c", &charNumber },
    { "i", [](id n) { return Variant::Int32(ask<int>(n, "intValue"_sel)); } },
    { "s", [](id n) { return Variant::Int32(ask<short>(n, "shortValue"_sel)); } },
    { "l", [](id n) { return Variant(ask<long>(n, "longValue"_sel)); } },
    { "q", [](id n) { return Variant(ask<long long>(n, "longLongValue"_sel)); } },
    { "I", [](id n) { return Variant(ask<unsigned>(n, "unsignedIntValue"_sel)); } },
    { "S", [](id n) { return Variant(std::uint32_t(ask<unsigned short>(n, "unsignedShortValue"_sel))); } },
    { "L", [](id n) { return Variant(ask<unsigned long>(n, "unsignedLongValue"_sel)); } },
    { "Q", [](id n) { return Variant(ask<unsigned long long>(n, "unsignedLongLongValue"_sel)); } },
    { "f", [](id n) { return Variant(ask<float>(n, "floatValue"_sel)); } },
    { "d", [](id n) { return Variant(ask<double>(n, "doubleValue"_sel)); } },
    { "B", [](id n) { return Variant(bool(ask<BOOL>(n, "boolValue"_sel))); } },
};

Variant numberValue(id number) {
    std::string type = ask<const char*>(number, "objCType"_sel);
    for (const NumberReader& reader : kNumberReaders)
        if (type == reader.type)
            return reader.read(number);
    rendo::System::DebugLog("KIVO.RendoValue unknown NSNumber type: \"" + type + "\".");
    return Variant(ask<unsigned long long>(number, "unsignedLongLongValue"_sel));
}

Variant constantStringValue(id string) {
    return Foundation::textOf(ask<id>(string, "description"_sel));
}

Variant nsStringValue(id string) {
    return Foundation::textOf(objc::send<id>(Foundation::NSStringClass(), "stringWithString:"_sel, string));
}

Variant booleanValue(id boolean) {
    return bool(ask<BOOL>(boolean, "boolValue"_sel));
}

Variant urlValue(id url) {
    rendo::String text = Foundation::textOf(ask<id>(url, "absoluteString"_sel));
    if (rendo::Left(text, 7) == "file://")
        return rendo::New<rendo::FolderItem>(text, rendo::PathModes::URL);
    return text;
}

Variant colorValue(id color) {
    return rendoColorFromNSColor(color);
}

Variant dictionaryValue(id dictionary) {
    id keys = ask<id>(dictionary, "allKeys"_sel);
    if (!keys) {
        rendo::System::DebugLog("KIVO.RendoValue key array of the dictionary is NIL!");
        return nullptr;
    }
    NSUInteger count = ask<NSUInteger>(keys, "count"_sel);
    if (count == 0)
        return nullptr;
    auto result = rendo::New<rendo::Dictionary>();
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        id value = isNilOrNull(key) ? nil : objc::send<id>(dictionary, "valueForKey:"_sel, key);
        Variant converted = isNilOrNull(value) ? Variant() : RendoValue(value);
        if (!converted.IsNull())
            result->setValue(RendoValue(key).StringValue(), converted);
    }
    return result;
}

Variant arrayValue(id array) {
    NSUInteger count = ask<NSUInteger>(array, "count"_sel);
    if (count == 0)
        return nullptr;
    bool ofDictionaries = Foundation::isKindOfClass(
        objc::send<id>(array, "objectAtIndex:"_sel, NSUInteger(0)), Foundation::NSDictionaryClass());
    rendo::VariantArray elements;
    for (NSUInteger i = 0; i < count; ++i) {
        id element = objc::send<id>(array, "objectAtIndex:"_sel, i);
        bool skipped = ofDictionaries ? !Foundation::isKindOfClass(element, Foundation::NSDictionaryClass())
                                      : isNilOrNull(element);
        if (!skipped)
            elements.push_back(RendoValue(element));
    }
    return elements;
}

// A Date made at 1970 in the local time zone keeps that offset; moving its wall-clock time by the
// interval and the offset lands it on the NSDate's instant.
Variant dateValue(id date) {
    auto result = rendo::New<rendo::Date>(1970, 1, 1);
    double seconds = result->TotalSeconds();
    double interval = ask<double>(date, "timeIntervalSince1970"_sel);
    result->setTotalSeconds(seconds + interval + 3600 * result->GMTOffset());
    return result;
}

rendo::Ref<rendo::MemoryBlock> copyOfData(id data, NSUInteger length) {
    auto block = rendo::New<rendo::MemoryBlock>(static_cast<std::int64_t>(length));
    objc::send<void>(data, "getBytes:length:"_sel, static_cast<void*>(block->Data()), length);
    return block;
}

Variant dataValue(id data) {
    return copyOfData(data, ask<NSUInteger>(data, "length"_sel));
}

Variant typeIdentifierValue(id type) {
    return Foundation::textOf(ask<id>(type, "identifier"_sel));
}

// A colour without a generic-RGB form (a pattern) is read back from a pixel filled with it.
rendo::Color drawnColor(id color) {
    static auto pixel = rendo::New<rendo::Picture>(1, 1);
    auto graphics = pixel->Graphics();
    bool began = beginNSDrawing(graphics, false);
    objc::send<void>(color, "set"_sel);
    NSRectFill(Foundation::NSMakeRect(0, 0, 1, 1));
    if (began)
        endNSDrawing(graphics);
    return pixel->RGBSurface()->Pixel(0, 0);
}

// The kinds RendoValue converts, in the order it tests them.
struct Conversion {
    Class (*kind)();
    Variant (*convert)(id object);
};

const Conversion kConversions[] = {
    { [] { return Foundation::NSNumberClass; }, &numberValue },
    { [] { return NSClassFromString("NSCFConstantString"); }, &constantStringValue },
    { &Foundation::NSStringClass, &nsStringValue },
    { &Foundation::NSBooleanClass, &booleanValue },
    { [] { return Foundation::NSURLClass; }, &urlValue },
    { [] { return AppKit::NSColorClass; }, &colorValue },
    { &Foundation::NSDictionaryClass, &dictionaryValue },
    { &Foundation::NSArrayClass, &arrayValue },
    { &Foundation::NSDateClass, &dateValue },
    { &Foundation::NSDataClass, &dataValue },
    { [] { return NSClassFromString("UTType"); }, &typeIdentifierValue },
};

// Numbers inside the braces as Str writes a Double.
rendo::String pair(double first, double second) {
    return "{" + rendo::Str(first) + " x " + rendo::Str(second) + "}";
}

} // namespace

Variant RendoValue(id object) {
    if (!object)
        return nullptr;
    for (const Conversion& conversion : kConversions)
        if (Foundation::isKindOfClass(object, conversion.kind()))
            return conversion.convert(object);
    rendo::System::DebugLog(
        "KIVO.RendoValue unable to obtain that dataType as it's not supported at this time:" +
        rendo::String(className(object)) + rendo::EndOfLine() +
        Foundation::textOf(ask<id>(object, "debugDescription"_sel)));
    return nullptr;
}

rendo::Color rendoColorFromNSColor(id color) {
    id space = ask<id>(AppKit::NSColorSpaceClass, "genericRGBColorSpace"_sel);
    id rgb = objc::send<id>(color, "colorUsingColorSpace:"_sel, space);
    if (!rgb)
        return drawnColor(color);
    CGFloat red = 0, green = 0, blue = 0, alpha = 0;
    objc::send<void>(rgb, "getRed:green:blue:alpha:"_sel, &red, &green, &blue, &alpha);
    return rendo::RGB(static_cast<int>(255 * red), static_cast<int>(255 * green),
                      static_cast<int>(255 * blue), static_cast<int>(255 - 255 * alpha));
}

id NSColor(rendo::Color color) {
    return objc::send<id>(AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel,
                          color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0,
                          1 - color.Transparency() / 255.0);
}

rendo::Ref<rendo::MemoryBlock> rendoMemoryBlock(id data) {
    NSUInteger length = data ? ask<NSUInteger>(data, "length"_sel) : 0;
    return length > 0 ? copyOfData(data, length) : nullptr;
}

rendo::String stringValue(const Variant& value) {
    if (value.Type() == Variant::Kind::Object) {
        auto object = value.ObjectValue();
        if (auto size = std::dynamic_pointer_cast<rendo::core::Size>(object))
            return pair(size->Width(), size->Height());
        if (auto point = std::dynamic_pointer_cast<rendo::core::Point>(object))
            return pair(point->X(), point->Y());
        if (auto rect = std::dynamic_pointer_cast<rendo::core::Rect>(object))
            return "{" + stringValue(rect->Origin()) + " " + stringValue(rect->Size()) + "}";
    }
    if (value.Type() == Variant::Kind::Boolean)
        return value.BooleanValue() ? "YES" : "NO";
    return value.StringValue();
}

} // namespace KIVO
