#pragma once

// Each AppKit family registers its classes, or adds its methods to the class being built, in one
// function; AppKitClasses.cpp calls them so that every superclass comes before its subclasses.

namespace objc {
class ClassBuilder;
}

namespace cocoa::appkit {

void registerResponderClass();
void registerViewClass();
void addViewHierarchyMethods(objc::ClassBuilder& builder);
void addViewGeometryMethods(objc::ClassBuilder& builder);
void addViewDisplayMethods(objc::ClassBuilder& builder);
void addViewDraggingMethods(objc::ClassBuilder& builder);
void addViewCachingMethods(objc::ClassBuilder& builder);
void registerDraggingInfoClass();
void registerTitlebarClasses();
void registerWindowFrameViewClass();
void registerWindowButtonClass();
void registerWindowClass();
void addWindowFrameMethods(objc::ClassBuilder& builder);
void addWindowAutosaveMethods(objc::ClassBuilder& builder);
void addWindowOrderingMethods(objc::ClassBuilder& builder);
void addWindowEventMethods(objc::ClassBuilder& builder);
void addWindowSheetMethods(objc::ClassBuilder& builder);
void addWindowTabMethods(objc::ClassBuilder& builder);
void registerWindowTabClasses();
void addWindowDocumentMethods(objc::ClassBuilder& builder);
void addWindowContentBorderMethods(objc::ClassBuilder& builder);
void registerApplicationClass();
void registerEventClass();
void registerScreenClass();
void registerAppearanceClass();

} // namespace cocoa::appkit
