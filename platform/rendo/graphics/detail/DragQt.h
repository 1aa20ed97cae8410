#pragma once

// Drags to and from Qt's drag and drop, for the controls. Platform code only.

#include "platform/rendo/graphics/DragItem.h"

#include <QMimeData>

#include <memory>

namespace rendo::detail {

// The DragItem a control's DropObject receives for what was dropped.
Ref<DragItem> dragItemFromMimeData(const QMimeData& data);

// Everything a drag's items carry, as one QMimeData: the files of all items in one URL list, other
// kinds from the first item that has them.
std::unique_ptr<QMimeData> mimeDataOf(const DragItem& item);

} // namespace rendo::detail
