/*
 * Starts a program directly with posix_spawn, collects its error output through a pipe and blocks
 * until it has ended. Find supplies the absolute path that Run insists on, as neither the spawn
 * call nor Run searches a path list. Failures come back in the Result instead of being thrown.
 */
#include "services/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace glumhop {

namespace {
constexpr std::size_t kErrorTextLimit = 1024;
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv) {
    Result result;
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/') {
        result.errorText = "not an absolute program path";
        return result;
    }
    int pipeFds[2];
    // Close-on-exec keeps other programs started meanwhile from inheriting the write end, which
    // would delay the end of file. The copy made on descriptor 2 does not carry the flag, so the
    // child keeps its stderr.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.errorText = std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The list must end in a null pointer. The other entries point into argv's strings, which
    // outlive the call.
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before reading, or the loop below would never see the end
    // of the output.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        // posix_spawn returns the error number itself, so rc is used here and not errno.
        result.errorText = std::strerror(rc);
        return result;
    }
    result.started = true;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            // Text past the limit is read and thrown away, because a child facing a full pipe
            // would block and never exit. The last append may overshoot, say from 1000 to 1512
            // bytes, hence the cut to 1024 afterwards.
            if (result.errorText.size() < kErrorTextLimit)
                result.errorText.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    close(pipeFds[0]);
    if (result.errorText.size() > kErrorTextLimit) result.errorText.resize(kErrorTextLimit);
    while (!result.errorText.empty() &&
           (result.errorText.back() == '\n' || result.errorText.back() == '\r'))
        result.errorText.pop_back();

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.exitCode = -1;
            return result;
        }
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string ChildProcess::Find(std::string_view name, std::string_view searchPath) {
    if (name.empty() || name.find('/') != std::string_view::npos) return {};
    while (true) {
        const auto colon = searchPath.find(':');
        // The last entry has no colon, and substr then takes all that is left. In
        // "/usr/bin::bin:/bin" only "/usr/bin" and "/bin" are tried.
        const std::string_view dir = searchPath.substr(0, colon);
        // An empty or relative entry would mean the working folder: skipped.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate(dir);
            candidate += '/';
            candidate += name;
            // The file type is checked as well, since a folder can also pass the execute test.
            struct stat st {};
            if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos) return {};
        searchPath.remove_prefix(colon + 1);
    }
}

}  // namespace glumhop
