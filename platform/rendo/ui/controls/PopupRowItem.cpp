#include "platform/rendo/ui/controls/PopupRowItem.h"

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/text/TextColors.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QComboBox>
#include <QListView>
#include <QStandardItemModel>

namespace rendo::detail {

PopupRowItem::PopupRowItem(QComboBox& box, int row)
    : m_box(&box)
    , m_row(box.model()->index(row, box.modelColumn())) {}

PopupRowItem::~PopupRowItem() {
    cocoa::unbindMenuItem(m_nativeItem);
    objc_release(m_nativeItem);
}

id PopupRowItem::nativeItem() {
    if (!m_nativeItem)
        m_nativeItem = cocoa::newMenuItem(*this);
    return m_nativeItem;
}

int PopupRowItem::row() const {
    return m_box && m_row.isValid() ? m_row.row() : -1;
}

std::string PopupRowItem::title() const {
    return row() < 0 ? std::string() : m_box->itemText(row()).toStdString();
}

void PopupRowItem::setTitle(const std::string& title) {
    if (row() >= 0)
        m_box->setItemText(row(), QString::fromStdString(title));
}

void PopupRowItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    showEnabled();
}

void PopupRowItem::setAutoenabled(bool autoenabled) {
    m_autoenabled = autoenabled;
    showEnabled();
}

void PopupRowItem::showEnabled() {
    if (auto* rows = row() >= 0 ? qobject_cast<QStandardItemModel*>(m_box->model()) : nullptr)
        rows->item(row(), m_box->modelColumn())->setEnabled(m_enabled || m_autoenabled);
}

bool PopupRowItem::isHidden() const {
    const auto* list = row() >= 0 ? qobject_cast<const QListView*>(m_box->view()) : nullptr;
    return list && list->isRowHidden(row());
}

void PopupRowItem::setHidden(bool hidden) {
    if (auto* list = row() >= 0 ? qobject_cast<QListView*>(m_box->view()) : nullptr)
        list->setRowHidden(row(), hidden);
}

std::string PopupRowItem::toolTip() const {
    return row() < 0 ? std::string() : m_box->itemData(row(), Qt::ToolTipRole).toString().toStdString();
}

void PopupRowItem::setToolTip(const std::string& toolTip) {
    if (row() >= 0)
        m_box->setItemData(row(), QString::fromStdString(toolTip), Qt::ToolTipRole);
}

void PopupRowItem::showImage(id image) {
    if (row() >= 0)
        m_box->setItemIcon(row(), toQIcon(pictureFromNSImage(image)));
}

void PopupRowItem::showTitleStyle(id font, id color) {
    if (row() < 0)
        return;
    m_box->setItemData(row(), font ? QVariant(cocoa::toQFont(font)) : QVariant(), Qt::FontRole);
    m_box->setItemData(row(), color ? QVariant(cocoa::appkit::qColorOf(color)) : QVariant(),
                       Qt::ForegroundRole);
}

} // namespace rendo::detail
