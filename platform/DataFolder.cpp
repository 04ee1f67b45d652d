/*
 * Picks the per-user folder for game data, creates it and tests whether it can be used. DataHome
 * chooses the base from the environment, then the password database, then a temporary folder, and
 * the game's own folder is appended to it. DefaultDataFolder only logs a creation failure, so
 * CheckDataFolder has to run after it to learn whether the folder works.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/ErrnoText.h"

namespace platform {
namespace {

namespace fs = std::filesystem;


// HOME can be unset when launched from some service managers; the password database still knows.
std::optional<fs::path> HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, and 16384 bytes are used then. The strings
    // in entry point into this buffer, so the home folder must be copied into a path before
    // returning.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return fs::path(found->pw_dir);
}

fs::path DataHome() {
    // Relative values are invalid under the XDG base directory rules and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && fs::path(xdg).is_absolute()) return fs::path(xdg);

    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".local" / "share";
    if (auto pwHome = HomeFromPasswordDatabase()) return *pwHome / ".local" / "share";

    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    spdlog::warn("no home folder known; keeping game data under {}", tmp.string());
    return tmp;
}

}  // namespace

fs::path DefaultDataFolderPath() {
    return DataHome() / "glumhop";
}

fs::path DefaultDataFolder() {
    const fs::path folder = DefaultDataFolderPath();
    const fs::path base = folder.parent_path();

    std::error_code ec;
    // Missing parents get the default mode; only the last folder is made with 0700. One that
    // already exists keeps the mode it has.
    fs::create_directories(base, ec);
    // Private to the player: the folder holds the device id.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        const int err = errno;
        spdlog::warn("cannot create data folder {}: {}", folder.string(), ErrnoText(err));
    }
    return folder;
}

std::optional<std::string> CheckDataFolder(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // Tested before ec, since a missing folder may set ec as well and would then get the vaguer
    // message.
    if (status.type() == fs::file_type::not_found) {
        return fmt::format("data folder {} does not exist", folder.string());
    }
    if (ec) return fmt::format("cannot inspect data folder {}: {}", folder.string(), ec.message());
    if (!fs::is_directory(status)) {
        return fmt::format("data folder {} is not a directory", folder.string());
    }

    // Permission bits do not tell the whole story (read-only mounts, root, ACLs): try it.
    const fs::path probe = folder / fmt::format(".write-probe-{}", ::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        return fmt::format("data folder {} is not writable: {}", folder.string(), ErrnoText(err));
    }
    constexpr std::string_view kProbe = "probe\n";
    const ssize_t written = ::write(fd, kProbe.data(), kProbe.size());
    // Saved at once, because close and unlink can overwrite errno.
    const int writeErr = errno;
    const int closeRc = ::close(fd);
    const int closeErr = errno;
    // The probe is removed before the write is judged, so a failed write does not leave it behind.
    if (::unlink(probe.c_str()) != 0) {
        const int err = errno;
        return fmt::format("cannot remove files in data folder {}: {}", folder.string(),
                           ErrnoText(err));
    }
    if (written != static_cast<ssize_t>(kProbe.size()) || closeRc != 0) {
        // A short write sets no errno: 3 of the 6 bytes followed by a successful close is reported
        // as ENOSPC. A failed close counts too, as some file systems report write errors only
        // there.
        const int err = written < 0 ? writeErr : (closeRc != 0 ? closeErr : ENOSPC);
        return fmt::format("cannot write to data folder {}: {}", folder.string(), ErrnoText(err));
    }
    return std::nullopt;
}

}  // namespace platform
