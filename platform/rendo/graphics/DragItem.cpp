#include "platform/rendo/graphics/DragItem.h"

#include "platform/cocoa/appkit/events/DragSession.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/NativeWidgetHost.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/DragQt.h"
#include "platform/rendo/graphics/detail/MimeContent.h"
#include "platform/rendo/graphics/detail/PictureQt.h"

#include <QCursor>
#include <QDrag>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace rendo {

struct DragItem::Item {
    int left { 0 };
    int top { 0 };
    int width { 0 };
    int height { 0 };
    std::unique_ptr<QMimeData> data { std::make_unique<QMimeData>() };
};

namespace {

QWidget* sourceWidget(const Ref<Object>& source) {
    const auto* host = dynamic_cast<const NativeWidgetHost*>(source.get());
    QWidget* widget = host ? host->nativeWidget() : nullptr;
    if (!widget)
        throw UnsupportedOperationException("Only a drag from a shown window or control can be started.");
    return widget;
}

} // namespace

DragItem::DragItem() = default;

DragItem::DragItem(const Ref<Object>& source, int left, int top, int width, int height,
                   const Ref<rendo::Picture>& dragPicture)
    : m_source(source)
    , m_dragPicture(dragPicture) {
    if (!source)
        throw NilObjectException("A DragItem needs the window or control it is dragged from; it was Nil.");
    AddItem(left, top, width, height);
}

DragItem::~DragItem() = default;

void DragItem::AddItem(int left, int top, int width, int height) {
    Item item;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    m_items.push_back(std::move(item));
    m_current = m_items.size() - 1;
}

bool DragItem::NextItem() {
    if (m_current + 1 >= m_items.size())
        return false;
    ++m_current;
    return true;
}

const DragItem::Item& DragItem::current() const {
    return m_items[m_current];
}

const QMimeData& DragItem::data() const {
    return *current().data;
}

QMimeData& DragItem::data() {
    return *m_items[m_current].data;
}

int DragItem::Left() const {
    return current().left;
}

int DragItem::Top() const {
    return current().top;
}

int DragItem::Width() const {
    return current().width;
}

int DragItem::Height() const {
    return current().height;
}

Ref<FolderItem> DragItem::FolderItem() const {
    const auto items = detail::folderItems(data());
    return items.empty() ? nullptr : items.front();
}

void DragItem::setFolderItem(const Ref<rendo::FolderItem>& item) {
    data().setUrls({});
    if (item)
        detail::addFolderItem(data(), *item);
}

bool DragItem::FolderItemAvailable() const {
    return !detail::folderItems(data()).empty();
}

String DragItem::Text() const {
    return detail::text(data());
}

void DragItem::setText(const String& text) {
    detail::setText(data(), text);
}

bool DragItem::TextAvailable() const {
    return detail::hasText(data());
}

Ref<Picture> DragItem::Picture() const {
    return detail::picture(data());
}

void DragItem::setPicture(const Ref<rendo::Picture>& picture) {
    if (!picture)
        throw NilObjectException("A DragItem was given a Nil picture.");
    detail::setPicture(data(), *picture);
}

bool DragItem::PictureAvailable() const {
    return detail::hasPicture(data());
}

String DragItem::RawData(const String& type) const {
    return detail::rawData(data(), type);
}

void DragItem::setRawData(const String& type, const String& bytes) {
    detail::setRawData(data(), type, bytes);
}

bool DragItem::RawDataAvailable(const String& type) const {
    return detail::hasRawData(data(), type);
}

void DragItem::Drag() {
    QWidget* widget = sourceWidget(m_source);
    QPointer<QDrag> drag = new QDrag(widget);
    drag->setMimeData(detail::mimeDataOf(*this).release());
    if (m_dragPicture) {
        const double scale = widget->devicePixelRatioF();
        QPixmap pixmap = QPixmap::fromImage(detail::toQImage(*m_dragPicture, scale));
        pixmap.setDevicePixelRatio(double(pixmap.width()) / m_dragPicture->Width());
        // The picture keeps its place under the pointer, as it lay over the control.
        const QPoint pointer =
            widget->mapFromGlobal(QCursor::pos()) - QPoint(m_items.front().left, m_items.front().top);
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(std::clamp(pointer.x(), 0, m_dragPicture->Width()),
                                std::clamp(pointer.y(), 0, m_dragPicture->Height())));
    }
    {
        cocoa::DraggingScope dragging;
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
    }
    if (drag)
        drag->deleteLater();
}

namespace detail {

Ref<DragItem> dragItemFromMimeData(const QMimeData& data) {
    Ref<DragItem> item(new DragItem());
    item->AddItem(0, 0, 0, 0);
    item->m_items.front().data = copyOf(data);
    const QList<QUrl> urls = data.urls();
    for (qsizetype i = 1; i < urls.size(); ++i) {
        item->AddItem(0, 0, 0, 0);
        item->data().setUrls({ urls[i] });
    }
    item->m_current = 0;
    return item;
}

std::unique_ptr<QMimeData> mimeDataOf(const DragItem& item) {
    auto merged = std::make_unique<QMimeData>();
    for (const auto& each : item.m_items)
        mergeInto(*merged, *each.data);
    return merged;
}

} // namespace detail

} // namespace rendo
