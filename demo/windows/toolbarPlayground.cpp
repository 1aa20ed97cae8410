#include "demo/windows/toolbarPlayground.h"

#include "demo/pages/PageStandIn.h"
#include "demo/windows/ImplicitInstance.h"

toolbarPlayground::toolbarPlayground()
    : rendo::Window(rendo::FrameTypes::Document) {
    setTitle("Toolbar Playground");
    setWidth(600);
    setHeight(400);
    demo::showStandInCaption(*this, Width(), "toolbarPlayground");
}

rendo::Ref<class toolbarPlayground> toolbarPlayground() {
    return demo::implicitInstance<class toolbarPlayground>();
}
