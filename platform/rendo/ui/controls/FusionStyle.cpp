#include "platform/rendo/ui/controls/FusionStyle.h"

#include "platform/rendo/ui/controls/BoundaryStyle.h"

#include <QStyleFactory>

namespace rendo::detail {

QStyle* fusionStyle() {
    // Qt does not own a style made this way, so it lives as long as the process.
    static QStyle* style = new BoundaryStyle(QStyleFactory::create("Fusion"));
    return style;
}

} // namespace rendo::detail
