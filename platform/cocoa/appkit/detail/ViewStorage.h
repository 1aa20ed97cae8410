#pragma once

// The C++ storage of NSView and NSResponder instances, shared by the files that implement them.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ClassBuilder.h"
#include "platform/objc/LeanVector.h"

#include <QPointer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace cocoa::appkit {

class ViewWidget;

// A view's subviews, back to front: empty for most views of a long list.
using SubviewList = objc::LeanVector<cocoa::Retained>;

struct ResponderIvars {
    // Not retained, as in AppKit.
    id nextResponder { nil };
};

// What few views have: kept apart, so the thousands of views of a long list stay small.
struct ViewExtras {
    cocoa::Retained identifier;
    cocoa::Retained toolTip;
    cocoa::Retained appearance;
    cocoa::Retained draggedTypes;
    // The view's animator proxy, made on first request; it does not hold the view.
    cocoa::Retained animator;
    // The CALayer of a layer-backed view, made on first request (views/ViewLayer.h).
    cocoa::Retained layer;
    NSUInteger focusRingType { 0 };
    NSInteger layerContentsRedrawPolicy { 0 };
    // Makes the Qt widget the view hosts, when the view's widget is made (NativeWidgets.h).
    std::function<QWidget*()> hostedWidgetMaker;
    // The Qt widget the view hosts, once made.
    QPointer<QWidget> hostedWidget;
    // Not retained: set on the root of a window's tree only, which the window owns.
    id frameViewOf { nil };
    // How far autoresizing would have taken the width and height below zero, where the frame stops
    // at zero; given back first when the superview grows again. Any other size change clears it.
    NSSize autoresizeShortfall {};
    double alphaValue { 1 };
    // The bounds' origin, once it left zero (a clip view scrolled, a view drawing offset).
    NSPoint boundsOrigin {};
    // The bounds' size when it is not the frame's (the view draws scaled).
    std::optional<NSSize> boundsSize;
};

// What a layout pass reads and writes of each view (frame, superview, stamp, hidden and the placement
// flags) comes first, within the object's first two cache lines: a pass over thousands of views
// waits on memory more than it computes.
struct ViewIvars {
    NSRect frame {};
    // Not retained: the superview owns the view.
    id superview { nil };
    // When the frame, bounds or superview last changed, on one clock for all views (GeometryStamp.h).
    std::uint64_t geometryStamp { 0 };
    // The flags take a bit each: a flex view's hundred thousand views take four bytes for them.
    bool hidden : 1 { false };
    // The widget, or the subviews' widgets, have yet to follow a changed frame; the widget was left
    // out of sight where it was (WidgetPlacement.h).
    bool widgetUnplaced : 1 { false };
    bool subviewsUnplaced : 1 { false };
    // In the list of views to place; the flags above may be cleared while it is, by an ancestor placed
    // first.
    bool unplacedListed : 1 { false };
    bool widgetParked : 1 { false };
    // Parked in its window's holder rather than in its host: meaningful only while parked.
    bool widgetHeld : 1 { false };
    // Taken out of its superview, the widget stays in its host until the widgets are next placed, so
    // a view added back at once (to bring it to the front) costs one restacking.
    bool widgetDetachPending : 1 { false };
    // Added back to the same superview: its widget is restacked, if it must be, when the widgets
    // are next placed, so views brought to the front again in the same order cost no restacking.
    bool restackPending : 1 { false };
    bool autoresizesSubviews : 1 { true };
    // The last answer to wantsDefaultClipping; NO hosts the subviews' widgets in an ancestor's.
    bool clipsSubviews : 1 { true };
    // A layout pass is about to place the subviews (cocoa::setSubviewsAwaitLayout): those with no
    // widget get none until it has.
    bool subviewsAwaitLayout : 1 { false };
    // The view may go without a widget of its own, its nearest ancestor with one drawing it
    // (AncestorDrawing.h); cleared for good once it needs one.
    bool drawableByAncestor : 1 { false };
    // Every subview has a widget of its own: one of them, or a view under them, needs one. Never
    // cleared, so a widget once made stays.
    bool subviewsOwnWidgets : 1 { false };
    // Drawn by an ancestor: where it stood is marked for drawing since its frame last changed.
    bool drawnAreaMarked : 1 { false };
    bool wantsLayer : 1 { false };
    // Draws into a transparent image of its own, as a layer-backed view does, without being one.
    bool drawsInOwnImage : 1 { false };
    bool canDrawSubviewsIntoLayer : 1 { false };
    bool needsDisplay : 1 { false };
    bool needsLayout : 1 { false };
    // The masks AppKit defines take six bits.
    std::uint8_t autoresizingMask { 0 };
    // Where the view last stood among its superview's subviews; checked before use, since the list
    // changes without telling every sibling.
    std::uint32_t siblingIndex { 0 };
    // The latest stamp of a subview's change, also when one hid or showed, came or went.
    std::uint64_t subviewsStamp { 0 };
    // Not retained: the window owns its frame view.
    id window { nil };
    // Neither retained. Setting a view's next makes it that view's previous; a view going takes
    // itself out of both. Inline: a window's key view loop links every view that takes Tab.
    id nextKeyView { nil };
    id previousKeyView { nil };
    SubviewList subviews;
    // Made when the view comes into sight or code asks for it (ViewTree.h). Qt may delete it with a
    // parent first, and the widget clears this as it goes (a weak pointer took 16 bytes); a missing
    // widget is made again on demand.
    ViewWidget* widget { nullptr };
    // Made on first use (ensureViewExtras).
    std::unique_ptr<ViewExtras> extras;
};
// The fields a layout pass reads stay within the storage's first line; with the object's header
// before it they span two at the most.
static_assert(offsetof(ViewIvars, siblingIndex) + sizeof(ViewIvars::siblingIndex) <= 64);
// The whole storage, which the check above does not see grow past the layout fields: a field added
// anywhere costs every view of a long list its size (the framework's views check their own total).
static_assert(sizeof(ViewIvars) == 112);

objc::Ivars<ResponderIvars>& responderStorage();
// Where NSView's storage lies in its instances; inline, as every view method reads it.
extern objc::Ivars<ViewIvars> s_viewStorage;
inline objc::Ivars<ViewIvars>& viewStorage() {
    return s_viewStorage;
}

inline ViewIvars& viewData(id view) {
    return viewStorage()(view);
}

// The view's extras, for reading: defaults for a view that has none.
inline const ViewExtras& viewExtras(id view) {
    static const ViewExtras s_none;
    const std::unique_ptr<ViewExtras>& extras = viewData(view).extras;
    return extras ? *extras : s_none;
}

// The view's bounds: their origin (zero unless given another, ViewExtras), and the frame's size
// unless they were given another.
inline NSRect viewBounds(id view) {
    const ViewIvars& data = viewData(view);
    const ViewExtras& extras = viewExtras(view);
    return NSRect { extras.boundsOrigin, extras.boundsSize ? *extras.boundsSize : data.frame.size };
}

// The view's extras, made when missing, for writing.
inline ViewExtras& ensureViewExtras(id view) {
    std::unique_ptr<ViewExtras>& extras = viewData(view).extras;
    if (!extras)
        extras = std::make_unique<ViewExtras>();
    return *extras;
}

} // namespace cocoa::appkit
