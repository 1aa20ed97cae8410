#pragma once

// What a drag carries: one or more items, each a rectangle of the control it was dragged from with
// files, text, a picture or data of other types. A drag starts from a window or control (which must
// be a NativeWidgetHost with its widget shown) with Drag; a drop hands the controls a DragItem made
// from what was dropped (detail/DragQt.h), whose first item holds everything the drop carries and
// whose further items hold one further file each.
//
// Reading and writing address the current item; NextItem moves on to the next. Kinds of data are
// uniform type identifiers, as on the Clipboard.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;

namespace rendo {

class DragItem;
class FolderItem;
class Picture;

namespace detail {
Ref<DragItem> dragItemFromMimeData(const QMimeData& data);
std::unique_ptr<QMimeData> mimeDataOf(const DragItem& item);
} // namespace detail

class DragItem : public Object {
public:
    // The first item covers (left, top, width, height) of `source`, in its points. NilObjectException
    // for a Nil source.
    DragItem(const Ref<Object>& source, int left, int top, int width, int height,
             const Ref<rendo::Picture>& dragPicture = nullptr);
    ~DragItem() override;

    // Adds an item and makes it the current one.
    void AddItem(int left, int top, int width, int height);
    // Moves to the next item; False, staying put, after the last.
    bool NextItem();

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

    // Nil when the item carries no local file.
    Ref<rendo::FolderItem> FolderItem() const;
    void setFolderItem(const Ref<rendo::FolderItem>& item);
    bool FolderItemAvailable() const;
    String Text() const;
    void setText(const String& text);
    bool TextAvailable() const;
    Ref<rendo::Picture> Picture() const;
    void setPicture(const Ref<rendo::Picture>& picture);
    bool PictureAvailable() const;
    // The bytes, without an encoding; empty when the item has none of the type.
    String RawData(const String& type) const;
    void setRawData(const String& type, const String& data);
    bool RawDataAvailable(const String& type) const;

    // Shown under the pointer while dragging; Nil drags without a picture.
    const Ref<rendo::Picture>& DragPicture() const { return m_dragPicture; }
    void setDragPicture(const Ref<rendo::Picture>& picture) { m_dragPicture = picture; }

    // The native dragging information of a drop, set by whoever made the item from it; 0 otherwise.
    std::int64_t Handle() const { return m_handle; }
    void setHandle(std::int64_t handle) { m_handle = handle; }

    // Runs the drag until it is dropped or cancelled. UnsupportedOperationException for a drag
    // without a source widget (a drop, or a control not yet shown).
    void Drag();

private:
    struct Item;
    friend Ref<DragItem> detail::dragItemFromMimeData(const QMimeData& data);
    friend std::unique_ptr<QMimeData> detail::mimeDataOf(const DragItem& item);

    DragItem();
    const QMimeData& data() const;
    QMimeData& data();
    const Item& current() const;

    Ref<Object> m_source;
    std::vector<Item> m_items;
    std::size_t m_current { 0 };
    Ref<rendo::Picture> m_dragPicture;
    std::int64_t m_handle { 0 };
};

} // namespace rendo
