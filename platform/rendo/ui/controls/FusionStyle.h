#pragma once

class QStyle;

namespace rendo::detail {

// The style every standard control paints with: Qt's Fusion on the current palette, the closest
// Qt has to the desktop controls the framework shows. One instance for the process.
QStyle* fusionStyle();

} // namespace rendo::detail
