#pragma once

// Horizontal text alignment of labels and text fields; Default is the control's own (left).

#include <QtGlobal>

namespace rendo {

enum class TextAlignments { Default, Left, Center, Right };

inline Qt::Alignment horizontalAlignment(TextAlignments alignment) {
    switch (alignment) {
    case TextAlignments::Center:
        return Qt::AlignHCenter;
    case TextAlignments::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace rendo
