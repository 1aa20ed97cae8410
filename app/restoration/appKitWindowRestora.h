#pragma once

// The application's window restoration: it makes the demo's document windows by class identifier
// ("demoWindow", "quicktimePlayerWindow"; any other gives Nil).

#include "app/restoration/VqWindowRestoration.h"

class appKitWindowRestora : public VqWindowRestoration {
public:
    appKitWindowRestora() { windowByClassIdentifier.keep(); }

protected:
    rendo::Ref<rendo::Window> onWindowByClassIdentifier(rendo::String classIdentifier) override;
};
