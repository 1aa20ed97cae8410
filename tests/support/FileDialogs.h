#pragma once

// The list of a Qt file dialog that shows the folder's items, found by what it shows rather than by
// the object names Qt gives its inner views: the visible item view over the dialog's file system model
// (the sidebar of places lists URLs instead).

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileSystemModel>

namespace kivo::test {

inline QAbstractItemView* shownFileList(const QFileDialog& dialog) {
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
            model = proxy->sourceModel();
        if (view->isVisible() && qobject_cast<const QFileSystemModel*>(model))
            return view;
    }
    return nullptr;
}

} // namespace kivo::test
