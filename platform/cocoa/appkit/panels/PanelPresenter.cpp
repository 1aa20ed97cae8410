#include "platform/cocoa/appkit/panels/PanelPresenter.h"

#include "platform/cocoa/appkit/panels/PanelCompletion.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace cocoa::appkit {

void presentWindowModal(QDialog* dialog, std::shared_ptr<PanelCompletion> completion,
                        DialogResponse response) {
    dialog->setWindowModality(dialog->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, completion, response = std::move(response)] {
                         const NSInteger code = response(*dialog);
                         dialog->deleteLater();
                         completion->deliver(code);
                     });
    dialog->open();
}

void deliverLater(std::shared_ptr<PanelCompletion> completion, NSInteger response) {
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [completion, response] { completion->deliver(response); });
}

} // namespace cocoa::appkit
