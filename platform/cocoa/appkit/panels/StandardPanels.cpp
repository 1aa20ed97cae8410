#include "platform/cocoa/appkit/panels/StandardPanels.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QMessageBox>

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

void showPanel(const QString& title, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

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
    showPanel("About " + name, text);
}

void showNoHelpPanel() {
    const QString name = applicationName(nil);
    showPanel("Help", "Help isn't available for " + name + ".");
}

} // namespace cocoa::appkit
