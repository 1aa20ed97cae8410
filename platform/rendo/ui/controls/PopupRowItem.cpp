#include "platform/rendo/ui/controls/PopupRowItem.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/ImageFitting.h"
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

namespace {

// A template row's own black shape, kept so that the row can take a new text colour.
constexpr int kTemplateShapeRole = Qt::UserRole + 1;

QIcon inTextColour(const QComboBox& box, const QIcon& shape) {
    return cocoa::appkit::tintedIcon(shape, box.iconSize(), box.devicePixelRatioF(),
                                     box.palette().color(QPalette::Active, QPalette::ButtonText));
}

} // namespace

// A template image is a mask, drawn in the text colour as a menu draws it: its black would vanish in
// a dark appearance.
void PopupRowItem::showImage(id image) {
    if (row() < 0)
        return;
    const QIcon icon = toQIcon(pictureFromNSImage(image));
    const bool isTemplate = image && !icon.isNull() && objc::send<BOOL>(image, "isTemplate"_sel);
    m_box->setItemData(row(), isTemplate ? QVariant(icon) : QVariant(), kTemplateShapeRole);
    m_box->setItemIcon(row(), isTemplate ? inTextColour(*m_box, icon) : icon);
}

void showTemplateRows(QComboBox& box) {
    for (int row = 0; row < box.count(); ++row)
        if (const QVariant shape = box.itemData(row, kTemplateShapeRole); shape.isValid())
            box.setItemIcon(row, inTextColour(box, shape.value<QIcon>()));
}

void PopupRowItem::showTitleStyle(id font, id color) {
    if (row() < 0)
        return;
    m_box->setItemData(row(), font ? QVariant(cocoa::toQFont(font)) : QVariant(), Qt::FontRole);
    m_box->setItemData(row(), color ? QVariant(cocoa::appkit::qColorOf(color)) : QVariant(),
                       Qt::ForegroundRole);
    m_dynamicTitleColor = cocoa::Retained(color && cocoa::drawing::isDynamicColor(color) ? color : nil);
}

void PopupRowItem::showTitleColorIn(bool dark) {
    if (!m_dynamicTitleColor || row() < 0)
        return;
    if (const auto rgba = cocoa::drawing::colorComponentsIn(m_dynamicTitleColor.get(), dark))
        m_box->setItemData(row(), cocoa::drawing::toQColor(*rgba), Qt::ForegroundRole);
}

} // namespace rendo::detail
