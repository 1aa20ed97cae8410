#pragma once

// Icons drawn in code, for the names the desktop's icon theme lacks, so that every image name AppKit
// knows gives an image on any machine. Monochrome icons are drawn black, for template images; the
// others in a few flat colours.

#include <QIcon>

namespace cocoa::drawing {

enum class DrawnShape {
    Generic,
    Folder,
    Document,
    Application,
    Computer,
    Caution,
    Information,
    Gear,
    Person,
    Trash,
    Plus,
    Minus,
    Check,
    Search,
    Share,
    Download,
    Lock,
    Bell,
    Window,
    Grid,
    List,
    Columns,
    Home,
    Eye,
    Text,
    Stop,
    Refresh,
    StatusNone,
    StatusAvailable,
    Dimple,
};

QIcon drawnIcon(DrawnShape shape, bool monochrome);

} // namespace cocoa::drawing
