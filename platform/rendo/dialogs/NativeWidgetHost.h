#pragma once

// How ShowModalWithin finds the window a dialog attaches to as a sheet. Windows and controls come
// from the layer above, so they implement this interface and answer their Qt widget; the dialog
// becomes modal to that widget's window only. A control stands for the window that holds it, as the
// framework's TrueWindow does. Window and Control inherit it as an ordinary base, not virtually: a
// virtual base gave every class below Control a construction vtable for each class between, 200 KB
// that the loader relocates, a page at a time, at every start (tools/check-launch-relocations.sh).

#include "platform/rendo/core/Object.h"

class QWidget;

namespace rendo {

class NativeWidgetHost {
public:
    virtual ~NativeWidgetHost() = default;
    virtual QWidget* nativeWidget() const = 0;
};

// The top-level widget of `parent`'s window. NilObjectException for Nil; UnsupportedOperationException
// for an object that is no NativeWidgetHost or has no widget (a window not yet shown).
QWidget* sheetParentOf(const Ref<Object>& parent);

} // namespace rendo
