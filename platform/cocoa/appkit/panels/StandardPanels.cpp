#include "platform/cocoa/appkit/panels/StandardPanels.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/ImageLookup.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace cocoa::appkit {

namespace {

QString option(id options, const char* key) {
    id value = options ? objc::send<id>(options, "objectForKey:"_sel, cocoa::makeNSString(key)) : nil;
    return cocoa::isNSString(value) ? QString::fromStdString(cocoa::toStdString(value)) : QString();
}

// The bundle's value for an Info.plist key, when Foundation has bundles.
QString infoValue(const char* key) {
    id bundleClass = reinterpret_cast<id>(objc_lookUpClass("NSBundle"));
    id value = objc::send<id>(objc::send<id>(bundleClass, "mainBundle"_sel),
                              "objectForInfoDictionaryKey:"_sel, cocoa::makeNSString(key));
    return cocoa::isNSString(value) ? QString::fromStdString(cocoa::toStdString(value)) : QString();
}

QString applicationName(id options) {
    QString name = option(options, "ApplicationName");
    return name.isEmpty() ? QApplication::applicationDisplayName() : name;
}

// The options' "ApplicationIcon", else the application's own, as AppKit's panels show it.
QPixmap panelIcon(id options) {
    constexpr int kPanelIconSize = 64;
    id icon =
        options ? objc::send<id>(options, "objectForKey:"_sel, cocoa::makeNSString("ApplicationIcon")) : nil;
    if (!icon)
        icon = drawing::imageNamed("NSApplicationIcon");
    return QPixmap::fromImage(toQImage(icon, QSize(kPanelIconSize, kPanelIconSize)));
}

// Each standard panel is one panel: asked for again while it shows, it takes the new text and comes
// to the front as the key window instead of a second one opening. It goes when closed, and at the
// latest as the application quits: left open, it would outlive the application's widgets.
void showPanel(QPointer<QMessageBox>& panel, const QString& title, const QString& text, id options) {
    if (!panel) {
        panel = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setModal(false);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, panel, &QObject::deleteLater);
    }
    panel->setWindowTitle(title);
    panel->setText(text);
    panel->setIconPixmap(panelIcon(options));
    // The panel belongs to no window: it takes the application's appearance.
    applyPanelAppearance(panel, nullptr);
    panel->show();
    panel->raise();
    panel->activateWindow();
}

QPointer<QMessageBox> s_aboutPanel;
QPointer<QMessageBox> s_noHelpPanel;

} // namespace

void showAboutPanel(id options) {
    const QString name = applicationName(options);
    QString version = option(options, "ApplicationVersion");
    if (version.isEmpty())
        version = QApplication::applicationVersion();
    QString build = option(options, "Version");
    QString copyright = option(options, "Copyright");
    if (copyright.isEmpty())
        copyright = infoValue("NSHumanReadableCopyright");
    QString text = "<b>" + name.toHtmlEscaped() + "</b>";
    if (!version.isEmpty())
        text += "<br>Version " + version.toHtmlEscaped() +
                (build.isEmpty() ? "" : " (" + build.toHtmlEscaped() + ")");
    if (!copyright.isEmpty())
        text += "<br><small>" + copyright.toHtmlEscaped() + "</small>";
    showPanel(s_aboutPanel, "About " + name, text, options);
}

void showNoHelpPanel() {
    const QString name = applicationName(nil);
    showPanel(s_noHelpPanel, "Help", "Help isn't available for " + name + ".", nil);
}

} // namespace cocoa::appkit
