// NSColorWell and the shared NSColorPanel. A well shows its colour as a framed swatch; a click
// makes it the active well (exclusively) and brings up the application's one colour panel, a
// non-modal QColorDialog. Every colour the panel takes (a person picking, or setColor:) colours the
// active well, which then sends its action. setShowsAlpha: offers the opacity control or hides it.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/cocoa/appkit/views/ControlClasses.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Loader.h"
#include "platform/objc/ObjC.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

namespace cocoa::appkit {

namespace {

// The colour a new well shows, and the panel first offers.
const QColor kInitialWellColor = Qt::white;

// The well's face: its colour inside a frame, ringed while the well is active. A click (press and
// release inside) or Space tells the well.
class ColorSwatch final : public QWidget {
public:
    explicit ColorSwatch(std::function<void()> clicked)
        : m_clicked(std::move(clicked)) {}

    void show(const QColor& color, bool active) {
        m_color = color;
        m_active = active;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(m_active ? QPalette::Highlight : QPalette::Mid));
        painter.drawRect(frame);
        painter.fillRect(QRectF(rect()).adjusted(4, 4, -4, -4), m_color);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && isEnabled())
            m_clicked();
    }
    // Space on the focused well does what a click does.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space && isEnabled())
            m_clicked();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_clicked;
    QColor m_color { kInitialWellColor };
    bool m_active { false };
};

struct ColorWellIvars {
    Retained color;
    bool active { false };
    QPointer<ColorSwatch> swatch;
};

objc::Ivars<ColorWellIvars> s_well;

// Wells that are active now; a well leaves when it deactivates or goes.
std::vector<id>& activeWells() {
    static std::vector<id> wells;
    return wells;
}

class SharedPanel {
public:
    static SharedPanel& instance() {
        static SharedPanel* panel = new SharedPanel;
        return *panel;
    }

    QColorDialog& dialog() {
        if (!m_dialog) {
            m_dialog = new QColorDialog(kInitialWellColor);
            m_dialog->setOption(QColorDialog::NoButtons);
            m_dialog->setOption(QColorDialog::DontUseNativeDialog);
            m_dialog->setOption(QColorDialog::ShowAlphaChannel, m_showsAlpha);
            QObject::connect(m_dialog, &QColorDialog::currentColorChanged, m_dialog,
                             [](const QColor& color) { runReporting([&] { colorActiveWells(color); }); });
        }
        return *m_dialog;
    }

    bool showsAlpha() const { return m_showsAlpha; }
    void setShowsAlpha(bool shows) {
        m_showsAlpha = shows;
        if (m_dialog)
            m_dialog->setOption(QColorDialog::ShowAlphaChannel, shows);
    }

    id object { nil };

private:
    static void colorActiveWells(const QColor& color);

    QPointer<QColorDialog> m_dialog;
    bool m_showsAlpha { true };
};

void showWell(id self) {
    const ColorWellIvars& data = s_well(self);
    if (data.swatch)
        data.swatch->show(data.color ? qColorOf(data.color.get()) : kInitialWellColor, data.active);
}

void setWellColor(id self, SEL, id color) {
    s_well(self).color = Retained(color);
    showWell(self);
}

void SharedPanel::colorActiveWells(const QColor& color) {
    const std::vector<id> wells = activeWells();
    for (id well : wells) {
        Retained kept(well);
        objc::send<void>(well, "setColor:"_sel, colorOf(color));
        objc::send<BOOL>(well, "sendAction:to:"_sel, objc::send<SEL>(well, "action"_sel),
                         objc::send<id>(well, "target"_sel));
    }
}

void deactivateWell(id self, SEL) {
    s_well(self).active = false;
    std::erase(activeWells(), self);
    showWell(self);
}

void activateWell(id self, SEL, BOOL exclusive) {
    if (exclusive) {
        const std::vector<id> others = activeWells();
        for (id other : others)
            if (other != self)
                objc::send<void>(other, "deactivate"_sel);
    }
    if (!s_well(self).active) {
        s_well(self).active = true;
        activeWells().push_back(self);
    }
    showWell(self);
    QColorDialog& dialog = SharedPanel::instance().dialog();
    {
        const QSignalBlocker quiet(dialog);
        dialog.setCurrentColor(qColorOf(objc::send<id>(self, "color"_sel)));
    }
    dialog.show();
    dialog.raise();
}

// The swatch goes with the view, so its click never outlives the id it sends to.
id initWellWithFrame(id self, SEL, NSRect frame) {
    objc_super super { self, objc_getClass("NSControl") };
    self = objc_msgSendSuper<id>(&super, "initWithFrame:"_sel, frame);
    if (!self)
        return self;
    auto* swatch = new ColorSwatch([self] { runReporting([self] { activateWell(self, nullptr, YES); }); });
    s_well(self).swatch = swatch;
    s_well(self).color = Retained(colorOf(kInitialWellColor));
    cocoa::hostWidget(self, swatch);
    showWell(self);
    return self;
}

void deallocWell(id self, SEL) {
    std::erase(activeWells(), self);
    objc_super super { self, objc_getClass("NSControl") };
    objc_msgSendSuper<void>(&super, "dealloc"_sel);
}

void setWellEnabled(id self, SEL cmd, BOOL enabled) {
    objc_super super { self, objc_getClass("NSControl") };
    objc_msgSendSuper<void>(&super, cmd, enabled);
    if (ColorSwatch* swatch = s_well(self).swatch)
        swatch->setEnabled(enabled);
}

id sharedColorPanel(id cls, SEL) {
    SharedPanel& panel = SharedPanel::instance();
    if (!panel.object)
        panel.object = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    return panel.object;
}

void registerColorWellClasses() {
    objc::ClassBuilder("NSColorWell", "NSControl")
        .storage(s_well)
        .method("initWithFrame:", &initWellWithFrame)
        .method("dealloc", &deallocWell)
        .method("color", [](id self, SEL) { return s_well(self).color.get(); })
        .method("setColor:", &setWellColor)
        .method("isActive", [](id self, SEL) -> BOOL { return s_well(self).active; })
        .method("activate:", &activateWell)
        .method("deactivate", &deactivateWell)
        .method("setEnabled:", &setWellEnabled)
        .method("acceptsFirstResponder", &acceptsFocusWhenEnabled)
        .registerClass();
    objc::ClassBuilder("NSColorPanel", "NSObject")
        .classMethod("sharedColorPanel", &sharedColorPanel)
        .classMethod("sharedColorPanelExists",
                     [](id, SEL) -> BOOL { return SharedPanel::instance().object != nil; })
        .method("showsAlpha", [](id, SEL) -> BOOL { return SharedPanel::instance().showsAlpha(); })
        .method("setShowsAlpha:", [](id, SEL, BOOL shows) { SharedPanel::instance().setShowsAlpha(shows); })
        .method("color", [](id, SEL) { return colorOf(SharedPanel::instance().dialog().currentColor()); })
        .method("setColor:",
                [](id, SEL, id color) { SharedPanel::instance().dialog().setCurrentColor(qColorOf(color)); })
        .method("isVisible", [](id, SEL) -> BOOL { return SharedPanel::instance().dialog().isVisible(); })
        .method("orderFront:", [](id, SEL, id) { SharedPanel::instance().dialog().show(); })
        .method("orderOut:", [](id, SEL, id) { SharedPanel::instance().dialog().hide(); })
        .registerClass();
}

objc::ClassLoader s_colorWellLoader { objc::LoadOrder::Late, &registerColorWellClasses };

} // namespace

} // namespace cocoa::appkit
