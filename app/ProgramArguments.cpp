/*
 * Keeps the argument count and pointer without copying the strings; until they are set, readers
 * get 0 and null.
 */
#include "app/ProgramArguments.h"

namespace glumhop::app {
namespace {
int gArgc = 0;
char** gArgv = nullptr;
}  // namespace

void SetProgramArguments(int argc, char** argv) {
    gArgc = argc;
    gArgv = argv;
}

char** ProgramArguments(int& argc) {
    argc = gArgc;
    return gArgv;
}

}  // namespace glumhop::app
