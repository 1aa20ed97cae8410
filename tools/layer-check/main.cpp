// kivo-layer-check SOURCE_ROOT: fails when a file of a layer includes one of a layer above it.

#include "tools/layer-check/LayerCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kivo-layer-check SOURCE_ROOT\n";
        return 2;
    }
    return kivo::layers::checkTree(argv[1], std::cout);
}
