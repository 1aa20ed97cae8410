// kivo-defaults: the platform's `defaults` tool (DefaultsTool.h).

#include "platform/cocoa/foundation/system/DefaultsTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return cocoa::runDefaultsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
