#include "demo/windows/preferencesWindow.h"

#include "demo/windows/ImplicitInstance.h"

preferencesWindow::preferencesWindow()
    : rendo::Window(rendo::FrameTypes::Document) {
    setTitle("Preferences");
    setWidth(500);
    setHeight(400);
    setResizeable(false);
}

rendo::Ref<class preferencesWindow> preferencesWindow() {
    return demo::implicitInstance<class preferencesWindow>();
}
