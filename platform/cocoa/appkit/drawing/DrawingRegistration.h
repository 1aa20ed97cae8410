#pragma once

// Each family of drawing classes registers its classes in one function; DrawingClasses.cpp calls
// them so that every superclass comes before its subclasses.

namespace cocoa::drawing {

void registerColorSpaceClass();
void registerColorClass();
void registerGraphicsContextClass();
void registerBezierPathClass();
void registerFontClass();
void registerFontDescriptorClass();
void registerFontCollectionClass();
void registerFontManagerClass();
void registerTextTabClass();
void registerParagraphStyleClasses();
void registerAttributedStringClasses();
void addStringDrawingMethods();
void registerImageRepClass();
void registerBitmapImageRepClass();
void registerIconImageRepClass();
void registerImageClass();
void addBundleImageMethods();
void registerCursorClass();

} // namespace cocoa::drawing
