#include "platform/rendo/ui/ContainerControl.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/OwnerPaint.h"
#include "platform/rendo/ui/Window.h"

#include <utility>

namespace rendo {

// A container draws only itself and its controls: the widget of the view it lies in may draw it.
ContainerControl::ContainerControl()
    : RectControl("RDOCanvasView") {
    cocoa::drawWithoutOwnWidget(nativeView());
}

ContainerControl::~ContainerControl() = default;

// Sized before it joins the target: its controls, stretched or moved by their locks, come into sight
// where they stay, so no widget is shown at the design size and placed again (a text laid out twice).
void ContainerControl::EmbedWithin(const Ref<Object>& target, int left, int top, int width, int height) {
    if (!target)
        throw NilObjectException("A container cannot be embedded within Nil.");
    // Asked as a control first: rows embed within a canvas by the thousand, and a cast across to the
    // parent that a canvas is not costs a search of the whole class tree.
    auto control = std::dynamic_pointer_cast<RectControl>(target);
    auto* parent = control ? control->asControlParent() : dynamic_cast<ControlParent*>(target.get());
    if (!parent && !control)
        throw InvalidArgumentException("A container embeds within a window, a container or a control.");
    if (!parent)
        requireParent(control);
    if (width >= 0)
        setWidth(width);
    if (height >= 0)
        setHeight(height);
    if (parent) {
        parent->AddControl(std::static_pointer_cast<rendo::Control>(shared_from_this()));
    } else {
        moveInto(*control->parentHolder(), control);
        left += control->Left();
        top += control->Top();
    }
    setLeft(left);
    setTop(top);
}

void ContainerControl::EmbedWithinPanel(const Ref<Object>& panel, std::int64_t page, int left, int top,
                                        int width, int height) {
    if (!panel)
        throw NilObjectException("A container cannot be embedded within a Nil panel.");
    auto* paged = dynamic_cast<PagedControl*>(panel.get());
    if (!paged)
        throw InvalidArgumentException("EmbedWithinPanel needs a control with pages.");
    paged->embedOnPage(std::static_pointer_cast<ContainerControl>(shared_from_this()), page, left, top, width,
                       height);
}

// Its controls open first, and close after it.
void ContainerControl::open() {
    openControls();
    if (!isOpen() && !isClosed())
        AddMenuHandlers();
    RectControl::open();
}

Ref<RectControl> ContainerControl::Focus() const {
    const auto window = TrueWindow();
    Ref<RectControl> focus = window ? window->Focus() : nullptr;
    for (const rendo::Control* holder = focus.get(); holder;) {
        if (holder == this)
            return focus;
        const auto owner = holder->Window();
        holder = owner ? owner->asContainerControl() : nullptr;
    }
    return nullptr;
}

void ContainerControl::close() {
    auto self = std::static_pointer_cast<rendo::Control>(shared_from_this());
    RectControl::close();
    closeControls();
    if (ControlParent* parent = parentHolder(); parent && !parent->isParentClosed())
        parent->RemoveControl(self);
}

void ContainerControl::setTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

void ContainerControl::drawControl(QPainter& painter, const QRectF& area) {
    detail::paintForOwner(
        painter, QSizeF(Width(), Height()), area,
        m_transparent ? nullptr : cocoa::drawingWidgetOfView(nativeView()),
        [this](Ref<Graphics> g, std::vector<Ref<Rect>> areas) { onPaint(std::move(g), std::move(areas)); });
}

// While its window is resized live, each step is Resizing; the end of that resize is Resized.
void ContainerControl::resized() {
    if (!isOpen())
        return;
    if (!objc::send<BOOL>(nativeView(), "inLiveResize"_sel))
        return onResized();
    m_resizedLive = true;
    onResizing();
}

void ContainerControl::liveResizeEnded() {
    if (std::exchange(m_resizedLive, false) && isOpen())
        onResized();
}

} // namespace rendo
