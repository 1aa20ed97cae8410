#include "demo/mainwindow/rootContainerControl.h"

rootContainerControl::rootContainerControl() {
    Resized.keep();
    Resizing.keep();
}

void rootContainerControl::updateLayout() {
    onUpdateLayout();
}
