/*
 * Forwards the command line to SaveTool::Main, whose result becomes the exit status.
 */
#include <iostream>

#include "tools/save/SaveTool.h"

int main(int argc, char** argv) {
    return glumhop::SaveTool::Main(argc, argv, std::cout, std::cerr);
}
