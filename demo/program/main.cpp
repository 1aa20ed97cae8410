// The demo application's entry: its classes registered with the shell, then the shell's start-up.

#include "app/shell/Startup.h"
#include "demo/DemoRegistration.h"

int main(int argc, char** argv) {
    demo::registerWithShell();
    return app::runKIVO(argc, argv);
}
