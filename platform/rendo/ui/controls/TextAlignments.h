#pragma once

// Horizontal text alignment of labels and text fields; Default is the control's own (left).

namespace rendo {

enum class TextAlignments { Default, Left, Center, Right };

} // namespace rendo
