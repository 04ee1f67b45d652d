#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glumhop {

// Runs a program of the desktop (the timer and notifier tools) with a
// fixed argument list: no shell ever sees the arguments, so a text such as a
// caption stays one argument whatever characters it holds.
class ChildProcess {
public:
    struct Result {
        bool started = false;   // false: the program could not be run at all
        int exitCode = -1;      // its exit status; -1 when killed by a signal
        std::string errorText;  // the first part of what it wrote to stderr
        bool Succeeded() const { return started && exitCode == 0; }
    };

    // Runs argv[0] (an absolute path) with the arguments and waits for it.
    // Its stdin and stdout are /dev/null; stderr is kept for the log.
    static Result Run(const std::vector<std::string>& argv);

    // The absolute path of the executable `name` in the ':'-separated
    // `searchPath` (as $PATH reads), or empty when it is in none of them.
    static std::string Find(std::string_view name, std::string_view searchPath);
};

}  // namespace glumhop
