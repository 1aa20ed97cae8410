#include "platform/rendo/graphics/Cursors.h"

namespace rendo::System::Cursors {

namespace {

template <SystemCursor shape> Ref<MouseCursor> shared() {
    static const Ref<MouseCursor> cursor = New<MouseCursor>(shape);
    return cursor;
}

} // namespace

Ref<MouseCursor> StandardPointer() {
    return shared<SystemCursor::StandardPointer>();
}
Ref<MouseCursor> FingerPointer() {
    return shared<SystemCursor::FingerPointer>();
}
Ref<MouseCursor> IBeam() {
    return shared<SystemCursor::IBeam>();
}
Ref<MouseCursor> Wait() {
    return shared<SystemCursor::Wait>();
}
Ref<MouseCursor> Copy() {
    return shared<SystemCursor::Copy>();
}
Ref<MouseCursor> Crosshair() {
    return shared<SystemCursor::Crosshair>();
}
Ref<MouseCursor> NotAllowed() {
    return shared<SystemCursor::NotAllowed>();
}
Ref<MouseCursor> ArrowAllDirections() {
    return shared<SystemCursor::ArrowAllDirections>();
}
Ref<MouseCursor> ArrowNorthSouth() {
    return shared<SystemCursor::ArrowNorthSouth>();
}
Ref<MouseCursor> ArrowEastWest() {
    return shared<SystemCursor::ArrowEastWest>();
}
Ref<MouseCursor> ArrowNortheastSouthwest() {
    return shared<SystemCursor::ArrowNortheastSouthwest>();
}
Ref<MouseCursor> ArrowNorthwestSoutheast() {
    return shared<SystemCursor::ArrowNorthwestSoutheast>();
}
Ref<MouseCursor> ArrowNorth() {
    return shared<SystemCursor::ArrowNorth>();
}
Ref<MouseCursor> SplitterNorthSouth() {
    return shared<SystemCursor::SplitterNorthSouth>();
}
Ref<MouseCursor> SplitterEastWest() {
    return shared<SystemCursor::SplitterEastWest>();
}
Ref<MouseCursor> HandOpen() {
    return shared<SystemCursor::HandOpen>();
}
Ref<MouseCursor> HandClosed() {
    return shared<SystemCursor::HandClosed>();
}
Ref<MouseCursor> MagnifyLarger() {
    return shared<SystemCursor::MagnifyLarger>();
}
Ref<MouseCursor> MagnifySmaller() {
    return shared<SystemCursor::MagnifySmaller>();
}
Ref<MouseCursor> Hidden() {
    return shared<SystemCursor::Hidden>();
}

} // namespace rendo::System::Cursors
