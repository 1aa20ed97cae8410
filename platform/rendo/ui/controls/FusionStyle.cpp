#include "platform/rendo/ui/controls/FusionStyle.h"

#include <QStyleFactory>

namespace rendo::detail {

QStyle* fusionStyle() {
    // Qt does not own a style made by the factory, so it lives as long as the process.
    static QStyle* style = QStyleFactory::create("Fusion");
    return style;
}

} // namespace rendo::detail
