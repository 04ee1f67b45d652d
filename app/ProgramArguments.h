#pragma once

namespace glumhop::app {

// The command line as main() got it, for a front end that runs as a program
// of its own with the same arguments.
void SetProgramArguments(int argc, char** argv);
char** ProgramArguments(int& argc);

}  // namespace glumhop::app
