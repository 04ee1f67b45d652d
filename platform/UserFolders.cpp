/*
 * Finds per-user folders from the environment, the password database and the xdg-user-dir tool.
 * CacheFolder and PicturesFolder choose a path, falling back to one under HomeFolder(), and hand
 * it to MadeFolder, which creates it or reports why not. XdgUserDir runs the tool as a child
 * process and reads its answer through a pipe under a deadline; it gives no error text, as
 * PicturesFolder then uses its fallback.
 */
#include "platform/UserFolders.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

// POSIX leaves this declaration to the program. It is passed on so that the tool sees the same
// environment.
extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

// Longer than any folder name the tool prints; the rest is not read.
constexpr std::size_t kMaxAnswer = 4096;
// Budget for the whole answer, not for each poll.
constexpr int kAnswerMillis = 2000;

void Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
}

std::optional<fs::path> MadeFolder(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The result of create_directories() is not used, as it is false for a folder that already
    // exists.
    if (ec || !fs::is_directory(folder, ec)) {
        Fail(error, fmt::format("cannot create the folder {}: {}", folder.string(),
                                ec ? ec.message() : "not a folder"));
        return std::nullopt;
    }
    return folder;
}

// The same folder, a trailing separator or a "." aside.
bool SameFolder(const fs::path& a, const fs::path& b) {
    // "/home/u/" and "/home/u/." both become "/home/u", while a lone "/" is kept. Only the text is
    // compared; symbolic links are not resolved.
    auto plain = [](const fs::path& p) {
        std::string s = p.lexically_normal().string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    return plain(a) == plain(b);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

std::optional<fs::path> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return fs::path(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when there is no fixed limit, hence the 16384.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives 0 with `found` null, so both are tested. `pw_dir` points into
    // `buffer` and must be copied into a path before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::nullopt;
    return fs::path(found->pw_dir);
}

std::optional<fs::path> CacheFolder(std::string* error) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute())
        return MadeFolder(fs::path(xdg) / "glumhop", error);
    const auto home = HomeFolder();
    if (!home) {
        Fail(error, "no home folder is known");
        return std::nullopt;
    }
    return MadeFolder(*home / ".cache" / "glumhop", error);
}

std::optional<fs::path> XdgUserDir(const std::string& name) {
    int out[2];
    // Both ends close in the child at exec; the duplicate made as its stdout does not inherit the
    // flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Fixed arguments, no shell: nothing the environment holds becomes a command.
    std::string program = "xdg-user-dir";
    // argv takes non-const pointers, so the words live in local strings that outlast the spawn.
    std::string arg = name;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "xdg-user-dir", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string answer;
    bool timedOut = false;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMillis);
    while (true) {
        // Worked out anew each round, so slow output cannot stretch the wait: after 1500 ms, poll
        // gets 500.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        struct pollfd p {
            out[0], POLLIN, 0
        };
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char chunk[512];
        const ssize_t n = ::read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file, which can arrive only because the parent closed its own write end
        // above.
        if (n <= 0) break;
        // Bytes past the limit are read but discarded, so the tool does not block on a full pipe.
        // As the size is tested before appending, up to 4095 + 512 = 4607 bytes can gather; they
        // are cut to 4096 below.
        if (answer.size() < kMaxAnswer) answer.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    // Reached after a timeout too, so that the killed child is reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) {
        spdlog::warn("xdg-user-dir {} gave no answer in time", name);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    answer = Trimmed(answer.substr(0, std::min(answer.size(), kMaxAnswer)));
    // Trimming removed the final newline; one still inside means several lines, not a folder.
    if (answer.empty() || answer.find('\n') != std::string::npos) return std::nullopt;
    return fs::path(answer);
}

std::optional<fs::path> PicturesFolder(std::string* error) {
    const auto home = HomeFolder();
    auto pictures = XdgUserDir("PICTURES");
    // Without a known home the comparison is skipped, and an absolute answer is still used.
    if (pictures && (!pictures->is_absolute() || (home && SameFolder(*pictures, *home))))
        pictures.reset();
    if (!pictures) {
        if (!home) {
            Fail(error, "no home folder is known");
            return std::nullopt;
        }
        pictures = *home / "Pictures";
    }
    return MadeFolder(*pictures, error);
}

}  // namespace platform
