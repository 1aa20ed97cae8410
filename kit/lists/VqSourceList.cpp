// VqSourceList: the row records, tags, icons and badges, and adding rows.

#include "kit/lists/VqSourceList.h"

#include "kit/util/Pictures.h"
#include "platform/objc/ObjC.h"

namespace {

constexpr char kFullColorIconsNotification[] = "VqApplicationUseFullColorIconsInsteadOfGrey";

// The picture as an NSImage held by the current autorelease pool, as callers that keep it retain it.
id autoreleasedNSImage(const rendo::Ref<rendo::Picture>& picture) {
    return objc_autorelease(KIVO::NSImage(picture));
}

} // namespace

id VqSourceList::selectionColorActive = nil;
id VqSourceList::selectionColorInActive = nil;

VqSourceList::VqSourceList() {
    CellBackgroundPaint.keep();
    MouseDown.keep();
    MouseDrag.keep();
    ScrollViewSet.keep();
    ScrollViewStyleChanged.keep();
}

rendo::Ref<VqSourceListAttributes> VqSourceList::storedAttributes(std::int64_t row) const {
    return rendo::Cast<VqSourceListAttributes>(Listbox::RowTag(row));
}

rendo::Ref<VqSourceListAttributes> VqSourceList::rowAttributes(std::int64_t row) {
    if (auto record = storedAttributes(row))
        return record;
    auto record = rendo::New<VqSourceListAttributes>();
    Listbox::setRowTag(row, rendo::Variant(record));
    return record;
}

void VqSourceList::setRowAttributes(std::int64_t row, const rendo::Ref<VqSourceListAttributes>& attributes) {
    Listbox::setRowTag(row, attributes ? rendo::Variant(attributes) : rendo::Variant());
}

rendo::Variant VqSourceList::RowTag(std::int64_t row) const {
    auto record = storedAttributes(row);
    return record ? record->tag : rendo::Variant();
}

void VqSourceList::setRowTag(std::int64_t row, const rendo::Variant& value) {
    rowAttributes(row)->tag = value;
}

id VqSourceList::NSImage(std::int64_t row) {
    return rowAttributes(row)->NSImage();
}

void VqSourceList::setNSImage(std::int64_t row, id image) {
    rowAttributes(row)->setNSImage(image);
    InvalidateCell(row, 0);
}

rendo::Ref<rendo::Picture> VqSourceList::RowPicture(std::int64_t row) {
    id image = NSImage(row);
    if (!image)
        return nullptr;
    const auto size = objc::send<Foundation::NSSize>(image, "size"_sel);
    return KIVO::rendoPictureFromNSImage(image, int(size.width), int(size.height), 1.0, false);
}

void VqSourceList::setRowPicture(std::int64_t row, bool isTemplate,
                                 const rendo::Ref<rendo::Picture>& picture) {
    auto record = rowAttributes(row);
    record->setNSImage(autoreleasedNSImage(picture));
    if (isTemplate)
        objc::send<void>(record->NSImage(), "setTemplate:"_sel, YES);
}

void VqSourceList::setRowImageAt(std::int64_t row, const rendo::Ref<rendo::Picture>& picture) {
    rowAttributes(row)->setNSImage(autoreleasedNSImage(picture));
}

rendo::Ref<rendo::Picture> VqSourceList::rowBadge(std::int64_t row) const {
    auto record = storedAttributes(row);
    return record ? record->badge : nullptr;
}

void VqSourceList::setRowBadge(std::int64_t row, const rendo::Ref<rendo::Picture>& badge) {
    rowAttributes(row)->badge = badge;
    InvalidateCell(row, 0);
}

void VqSourceList::addHeader(const rendo::String& caption) {
    AddRow(caption);
    rowAttributes(LastAddedRowIndex())->setIsHeader(true);
}

void VqSourceList::addItem(const rendo::String& caption, const rendo::Variant& tag,
                           const rendo::Ref<rendo::Picture>& icon, const rendo::Ref<rendo::Picture>& badge) {
    AddRow(caption);
    auto record = rendo::New<VqSourceListAttributes>();
    record->tag = tag;
    record->badge = badge;
    if (icon)
        record->setNSImage(autoreleasedNSImage(icon));
    setRowAttributes(LastAddedRowIndex(), record);
}

void VqSourceList::notificationReceived(const rendo::String& name, const rendo::Variant&,
                                        const rendo::Variant&) {
    if (name == kFullColorIconsNotification)
        updateIcons();
}
