// KivoWindowButton: a standard button of the title bar (close, minimise, zoom, document icon). It
// draws itself from the window's state and acts on its window when clicked.

#include "platform/cocoa/appkit/windows/WindowButton.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "platform/cocoa/appkit/windows/Titlebar.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace cocoa::appkit {

namespace {

struct ButtonIvars {
    NSInteger kind { 0 };
    bool pressed { false };
    bool hovered { false };
};

objc::Ivars<ButtonIvars> s_button;

QColor fillColor(NSInteger kind) {
    switch (kind) {
    case NSWindowCloseButton:
        return QColor(0xFF, 0x5F, 0x57);
    case NSWindowMiniaturizeButton:
        return QColor(0xFE, 0xBC, 0x2E);
    default:
        return QColor(0x28, 0xC8, 0x40);
    }
}

bool isEnabled(id window, NSInteger kind) {
    const NSUInteger style = objc::send<NSUInteger>(window, "styleMask"_sel);
    switch (kind) {
    case NSWindowCloseButton:
        return style & NSWindowStyleMaskClosable;
    case NSWindowMiniaturizeButton:
        return style & NSWindowStyleMaskMiniaturizable;
    default:
        return style & NSWindowStyleMaskResizable;
    }
}

void drawGlyph(QPainter& painter, NSInteger kind, const QRectF& circle) {
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.2));
    const QPointF c = circle.center();
    const double r = circle.width() * 0.25;
    if (kind == NSWindowCloseButton) {
        painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        return;
    }
    painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
    if (kind == NSWindowZoomButton)
        painter.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
}

void drawCircle(id self, QPainter& painter) {
    const ButtonIvars& state = s_button(self);
    id window = viewData(self).window;
    const bool dark = isDarkAppearance(objc::send<id>(window, "effectiveAppearance"_sel));
    const bool lit = isEnabled(window, state.kind) && objc::send<BOOL>(window, "isKeyWindow"_sel);
    const QRectF circle = QRectF(0.5, 0.5, kWindowButtonSize - 1, kWindowButtonSize - 1);
    QColor fill = lit ? fillColor(state.kind) : (dark ? QColor(0x4D, 0x4D, 0x4D) : QColor(0xDC, 0xDC, 0xDC));
    if (state.pressed)
        fill = fill.darker(120);
    painter.setPen(QPen(fill.darker(115), 0.5));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (lit && state.hovered)
        drawGlyph(painter, state.kind, circle);
    else if (state.kind == NSWindowCloseButton && objc::send<BOOL>(window, "isDocumentEdited"_sel)) {
        painter.setBrush(QColor(0, 0, 0, lit ? 140 : 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle.center(), 2.5, 2.5);
    }
}

void drawDocumentIcon(id self, QPainter& painter) {
    id url = objc::send<id>(viewData(self).window, "representedURL"_sel);
    const QString path = QString::fromStdString(cocoa::toStdString(objc::send<id>(url, "path"_sel)));
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    icon.paint(&painter, QRect(0, 0, int(kDocumentIconSize), int(kDocumentIconSize)));
}

void drawWindowButton(id self, SEL, NSRect) {
    QPainter* painter = cocoa::currentPainter();
    if (!painter)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (s_button(self).kind == NSWindowDocumentIconButton)
        drawDocumentIcon(self, *painter);
    else
        drawCircle(self, *painter);
}

void perform(id self) {
    id window = viewData(self).window;
    switch (s_button(self).kind) {
    case NSWindowCloseButton:
        objc::send<void>(window, "performClose:"_sel, self);
        break;
    case NSWindowMiniaturizeButton:
        objc::send<void>(window, "performMiniaturize:"_sel, self);
        break;
    case NSWindowZoomButton:
        objc::send<void>(window, "performZoom:"_sel, self);
        break;
    default:
        break;
    }
}

void setPressed(id self, bool pressed) {
    s_button(self).pressed = pressed;
    objc::send<void>(self, "setNeedsDisplay:"_sel, YES);
}

void mouseUp(id self, SEL, id event) {
    const bool wasPressed = s_button(self).pressed;
    setPressed(self, false);
    const NSPoint point = objc::send<NSPoint>(self, "convertPoint:fromView:"_sel,
                                              objc::send<NSPoint>(event, "locationInWindow"_sel), nil);
    if (wasPressed && NSPointInRect(point, objc::send<NSRect>(self, "bounds"_sel)))
        perform(self);
}

// The three buttons show their symbols together, as the pointer nears any of them.
void setGroupHovered(id self, bool hovered) {
    for (NSInteger kind : { NSWindowCloseButton, NSWindowMiniaturizeButton, NSWindowZoomButton })
        if (id button = standardWindowButton(viewData(self).window, kind))
            setWindowButtonHovered(button, hovered);
}

} // namespace

id makeWindowButton(NSInteger kind, NSRect frame) {
    id button =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("KivoWindowButton")), "alloc"_sel),
                       "initWithFrame:"_sel, frame);
    s_button(button).kind = kind;
    return button;
}

void setWindowButtonHovered(id button, bool hovered) {
    s_button(button).hovered = hovered;
    objc::send<void>(button, "setNeedsDisplay:"_sel, YES);
}

void registerWindowButtonClass() {
    objc::ClassBuilder("KivoWindowButton", "NSView")
        .storage(s_button)
        .method("isFlipped", [](id, SEL) -> BOOL { return YES; })
        .method("drawRect:", &drawWindowButton)
        .method("mouseDown:",
                [](id self, SEL, id) {
                    if (isEnabled(viewData(self).window, s_button(self).kind))
                        setPressed(self, true);
                })
        .method("mouseDragged:", [](id, SEL, id) {})
        .method("mouseUp:", &mouseUp)
        .method("mouseEntered:", [](id self, SEL, id) { setGroupHovered(self, true); })
        .method("mouseExited:", [](id self, SEL, id) { setGroupHovered(self, false); })
        .registerClass();
}

} // namespace cocoa::appkit
