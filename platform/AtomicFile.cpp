#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

// Without this the rename may be lost on power failure even though the file data was synced.
bool SyncFolder(const fs::path& folder, std::string* error) {
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return Fail(error, fmt::format("cannot open folder {} to sync it: {}", dir.string(),
                                       ErrnoText(err)));
    }
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    // Some filesystems cannot sync a folder at all; the rename is then as durable as they allow.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) {
        return Fail(error, fmt::format("cannot sync folder {}: {}", dir.string(), ErrnoText(err)));
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view contents, std::string* error) {
    if (!path.has_filename()) {
        return Fail(error, fmt::format("cannot write \"{}\": not a file path", path.string()));
    }
    fs::path tmp = path;
    tmp += ".tmp";

    // O_NOFOLLOW: a planted symlink at the temporary name must not redirect the write.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        // Nothing was created, so there is nothing to clean up (whatever sits there is not ours).
        const int err = errno;
        return Fail(error, fmt::format("cannot create {}: {}", tmp.string(), ErrnoText(err)));
    }
    const auto abandon = [&](std::string_view what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, fmt::format("cannot {} {}: {}", what, tmp.string(), ErrnoText(err)));
    };

    const char* next = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, next, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write", errno);
        }
        next += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("sync", errno);
    const int closeRc = ::close(fd);
    fd = -1;
    if (closeRc != 0) return abandon("close", errno);

    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error, fmt::format("cannot rename {} to {}: {}", tmp.string(), path.string(),
                                       ErrnoText(err)));
    }
    return SyncFolder(path.parent_path(), error);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::size_t maxBytes,
                                         std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<std::string> {
        Fail(error, std::move(message));
        return std::nullopt;
    };
    const auto tooLarge = [&]() {
        return fail(fmt::format("{} is too large (limit {} bytes)", path.string(), maxBytes));
    };

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return fail(fmt::format("{} is missing", path.string()));
        return fail(fmt::format("cannot open {}: {}", path.string(), ErrnoText(err)));
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        return fail(fmt::format("cannot stat {}: {}", path.string(), ErrnoText(err)));
    }
    if (!S_ISREG(info.st_mode)) return fail(fmt::format("{} is not a regular file", path.string()));
    // Checked up front so a huge file is refused without reading it; the read loop below still
    // enforces the cap in case the file grows while we read.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

    std::string data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::array<char, 16 * 1024> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            return fail(fmt::format("cannot read {}: {}", path.string(), ErrnoText(err)));
        }
        if (n == 0) break;
        const auto got = static_cast<std::size_t>(n);
        if (got > maxBytes - data.size()) return tooLarge();
        data.append(chunk.data(), got);
    }
    return data;
}

bool KeepAside(const fs::path& path, const fs::path& aside, std::string* error) {
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        const int err = errno;
        return Fail(error, fmt::format("cannot move {} aside to {}: {}", path.string(),
                                       aside.string(), ErrnoText(err)));
    }
    // Best effort: the move already happened, losing it on a power cut only means redoing it.
    SyncFolder(aside.parent_path(), nullptr);
    return true;
}

}  // namespace platform
