#pragma once

// The view tree and its widgets: how a view's widget is parented, placed and shown from the view's
// frame, its superview's coordinates and its ancestors' state. Main thread only.
//
// A view's widget normally lives in its superview's widget. A view that answers NO to
// wantsDefaultClipping lets its subviews draw outside it, so their widgets live in the widget of
// the nearest ancestor that clips (the "host"); their order there follows the tree.

#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/ViewGeometry.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Types.h"

#include <QRect>

#include <vector>

class QObject;
class QWidget;

namespace cocoa::appkit {

class ViewWidget;

// The NSView class.
Class viewClass();
bool isView(id object);
// The view's frame, bounds or superview changed: its geometry stamp moves on.
void noteGeometryChanged(id view);
// A subview of the view hid or showed, or left it.
void noteSubviewsChanged(id view);
// NSInvalidArgumentException naming the method when `object` is not an NSView.
void requireView(id object, id self, SEL cmd);

// Asked through the runtime, so overrides are honoured.
bool isFlipped(id view);
ViewPlacement placement(id view);

std::vector<id> subviewsOf(id view);

// The subviews in order, for a loop: read from the view's own list by index, without a copy, so a
// loop whose messages change the list neither copies it nor reads freed memory.
class SubviewLoop {
public:
    class Iterator {
    public:
        Iterator(const SubviewList& list, std::size_t index)
            : m_list(&list)
            , m_index(index) {}
        id operator*() const { return (*m_list)[m_index].get(); }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator&) const { return m_index < m_list->size(); }

    private:
        const SubviewList* m_list;
        std::size_t m_index;
    };

    explicit SubviewLoop(const SubviewList& list)
        : m_list(list) {}
    Iterator begin() const { return Iterator(m_list, 0); }
    Iterator end() const { return Iterator(m_list, 0); }

private:
    const SubviewList& m_list;
};
SubviewLoop eachSubview(id view);
id superviewOf(id view);
// The view's index among its superview's subviews.
std::size_t positionAmongSiblings(id view);

// Whether the view's subviews' widgets live in its own (it clips them, or it is a root).
bool clips(id view);
// The widget the view's widget lives in; nullptr for a view in no tree.
QWidget* hostWidget(id view);
// The view's rectangle in `host` (its hostWidget), from the frames alone: the widgets between may
// not have followed their views yet.
QRect rectInHost(id view, QWidget* host);
// The view of a child of a host's widget, or nil for a child that is no view's widget.
id viewOfWidget(QObject* child);
// A rectangle in a widget's coordinates, as a widget takes it.
QRect toWidgetRect(NSRect rect);

// The widget, made when missing and put in its place in the tree, with its ancestors' widgets; a
// view an ancestor drew needs a widget of its own from then on.
ViewWidget* ensureWidget(id view);
// Parents, places and shows the view's widget from the tree at once; a view in no tree keeps a
// hidden, parentless widget. A view with no widget gets one only when it comes into sight: its
// host has a widget and the view lies in it (or does not clip); so thousands of views out of sight,
// or out of any window, cost no Qt widgets. A view an ancestor draws gets none (AncestorDrawing.h):
// where it stands is marked for drawing.
void placeWidget(id view);
// After the view's size or bounds changed: its subviews' widgets follow at once.
void placeSubviews(id view);
void updateVisibility(id view);
// The views whose widgets live in `host`'s widget, in tree order (the last on top).
std::vector<id> hostedBy(id host);
// Puts the widgets of the views hosted by `host` in tree order: every one of them.
void restack(id host);
// Puts the view's widget in its place among its host's, unless it already stands there.
void restackUnlessInPlace(id view);
// The view whose widget hosts `view`'s widget; nil for a view in no tree or a root.
id hostOf(id view);

// Adds `view` to `superview` at `index` of its subviews (removing it from any previous superview)
// and removes it, with AppKit's notifications to the views.
void insertSubview(id superview, id view, std::size_t index);
void removeFromSuperview(id view);

// Tells every view of the tree under `view` that it moves to `window`.
void moveTreeToWindow(id view, id window);

// Sends `selector` (taking no argument) to `view` and every view under it.
void sendToTree(id view, SEL selector);

} // namespace cocoa::appkit
