#pragma once

class QStyle;

namespace rendo::detail {

// The style every standard control paints with: Qt's Fusion on the current palette, the closest
// Qt has to the desktop controls the framework shows, with boundaries and titles that read in every
// appearance (BoundaryStyle.h). One instance for the process.
QStyle* fusionStyle();

} // namespace rendo::detail
