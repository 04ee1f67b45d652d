// The window front end is a program of its own, glumhop-window, beside this
// one: a headless run then never loads SDL and the libraries under it. A
// window run becomes that program, with the same arguments.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "app/ProgramArguments.h"
#include "app/WindowedApp.h"

namespace glumhop::app {

int RunWindowed(const HeadlessOptions&, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "glumhop: cannot find the window front end (" << ec.message()
            << "); run with --headless\n";
        return 1;
    }
    const std::filesystem::path window = self.parent_path() / GLUMHOP_WINDOW_PROGRAM;
    int argc = 0;
    char** argv = ProgramArguments(argc);
    std::vector<char*> args;
    args.push_back(const_cast<char*>(window.c_str()));
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    err.flush();
    execv(window.c_str(), args.data());
    err << "glumhop: cannot start the window front end " << window.string() << " ("
        << std::strerror(errno) << "); run with --headless\n";
    return 1;
}

}  // namespace glumhop::app
