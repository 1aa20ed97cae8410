#pragma once

// A control that holds controls of its own, laid out in its own coordinates, and is embedded in a
// window, another container or a page of a page panel. Its Handle is an RDOCanvasView. Its controls
// open before it and close after it; while it is not embedded their Left and Top count from its
// own top left, afterwards from the window's content.

#include "platform/rendo/ui/ControlParent.h"
#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class ContainerControl;

// A control with pages that containers can be embedded in (the page panel of the controls work):
// it takes the container onto the page and places it.
class PagedControl {
public:
    virtual void embedOnPage(const Ref<ContainerControl>& container, std::int64_t page, int left, int top,
                             int width, int height) = 0;

protected:
    ~PagedControl() = default;
};

class ContainerControl : public RectControl, public ControlParent {
public:
    ContainerControl();
    ~ContainerControl() override;

    // Embeds the container at (left, top) of `target` (a Window or a ContainerControl), with that
    // size; -1 keeps the container's own. NilObjectException for Nil, InvalidArgumentException for
    // another kind of object.
    void EmbedWithin(const Ref<Object>& target, int left = 0, int top = 0, int width = -1, int height = -1);
    // Embeds the container on a page of `panel`, which must be a PagedControl.
    void EmbedWithinPanel(const Ref<Object>& panel, std::int64_t page, int left = 0, int top = 0,
                          int width = -1, int height = -1);

    // ControlParent
    Ref<rendo::Window> TrueWindow() const override { return Control::TrueWindow(); }
    id controlsView() const override { return nativeView(); }
    id coordinateRoot() const override;
    Object& parentObject() override { return *this; }
    bool isParentOpen() const override { return isOpen(); }

protected:
    void open() override;
    void close() override;
};

} // namespace rendo
