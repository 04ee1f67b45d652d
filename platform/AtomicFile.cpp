#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>  // renameat2

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <random>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/ErrnoText.h"

namespace platform {
namespace {

namespace fs = std::filesystem;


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

constexpr std::string_view kTempMarker = ".glumhop-tmp-";
constexpr std::size_t kTempRandomChars = 6;

bool IsOurTemporaryName(std::string_view name) {
    // ".<name>.glumhop-tmp-XXXXXX", the XXXXXX being letters and digits.
    if (name.size() < 2 + kTempMarker.size() + kTempRandomChars || name[0] != '.') return false;
    const std::size_t marker = name.size() - kTempRandomChars - kTempMarker.size();
    if (name.substr(marker, kTempMarker.size()) != kTempMarker) return false;
    for (const char c : name.substr(name.size() - kTempRandomChars)) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// kTempRandomChars letters and digits, different in every call and every process.
std::string RandomName() {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 source = [] {
        std::random_device device;
        return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                               static_cast<std::uint64_t>(::getpid()));
    }();
    std::string name(kTempRandomChars, '0');
    for (char& c : name) c = kChars[source() % kChars.size()];
    return name;
}

// Writes `contents` to a new file of a unique name beside `path` and syncs it; its name goes to
// `tmp`. A stale file or folder under any fixed name can therefore never block a write.
bool WriteTemporary(const fs::path& path, std::string_view contents, std::string* tmp,
                    std::string* error) {
    const fs::path folder = path.parent_path();
    const std::string prefix =
        (folder / ("." + path.filename().string() + std::string(kTempMarker))).string();
    int fd = -1;
    // O_EXCL: a planted file or symlink under the name cannot redirect the write either. Not
    // mkstemp, whose files are 0600: ours keep the usual 0644 less the umask.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        *tmp = prefix + RandomName();
        fd = ::open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // Nothing was created, so there is nothing to clean up.
        const int err = errno;
        return Fail(error, fmt::format("cannot create a temporary file in {}: {}",
                                       folder.empty() ? "." : folder.string(), ErrnoText(err)));
    }
    const auto abandon = [&](std::string_view what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp->c_str());
        return Fail(error, fmt::format("cannot {} {}: {}", what, *tmp, ErrnoText(err)));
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
    return true;
}

// rename() that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
    // Filesystems without RENAME_NOREPLACE: check first, racy only against another writer.
    struct stat info {};
    if (::lstat(to, &info) == 0) return EEXIST;
    return ::rename(from, to) == 0 ? 0 : errno;
}

// Moves `from` to the first free "<stem><stamp>[-N]<ext>" in `folder`; returns errno or 0.
int MoveToFreeName(const char* from, const fs::path& folder, std::string_view stem,
                   std::string_view ext, std::chrono::system_clock::time_point t, fs::path* to) {
    const std::string base = std::string(stem) + FileStamp(t);
    // Bounded only so that a folder gone mad cannot loop us forever.
    for (int i = 0; i < 100000; ++i) {
        *to =
            folder / (base + (i == 0 ? std::string() : "-" + std::to_string(i)) + std::string(ext));
        const int err = RenameNoReplace(from, to->c_str());
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view contents, std::string* error) {
    if (!path.has_filename()) {
        return Fail(error, fmt::format("cannot write \"{}\": not a file path", path.string()));
    }
    std::string tmp;
    if (!WriteTemporary(path, contents, &tmp, error)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return Fail(error,
                    fmt::format("cannot rename {} to {}: {}", tmp, path.string(), ErrnoText(err)));
    }
    return SyncFolder(path.parent_path(), error);
}

void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsOurTemporaryName(name)) continue;
        std::error_code typeEc;
        if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
        if (::unlink(it->path().c_str()) == 0) {
            spdlog::info("removed {}, left behind by a write that did not finish", name);
        }
    }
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

    const auto notRegular = [&]() {
        return fail(fmt::format("{} is not a regular file", path.string()));
    };
    // Opening a FIFO for reading waits for a writer, and a device may do anything: look first.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        const int err = errno;
        if (err == ENOENT) return fail(fmt::format("{} is missing", path.string()));
        return fail(fmt::format("cannot stat {}: {}", path.string(), ErrnoText(err)));
    }
    if (!S_ISREG(before.st_mode)) return notRegular();
    // O_NONBLOCK: should the file be swapped for a FIFO since, the open still returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
    if (!S_ISREG(info.st_mode)) return notRegular();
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

std::string FileStamp(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buf, n);
}

std::optional<fs::path> KeepAside(const fs::path& path, std::chrono::system_clock::time_point t,
                                  std::string* error) {
    fs::path aside;
    const int err = MoveToFreeName(path.c_str(), path.parent_path(),
                                   path.filename().string() + ".corrupt-", "", t, &aside);
    if (err != 0) {
        Fail(error, fmt::format("cannot move {} aside to {}: {}", path.string(), aside.string(),
                                ErrnoText(err)));
        return std::nullopt;
    }
    // Best effort: the move already happened, losing it on a power cut only means redoing it.
    SyncFolder(aside.parent_path(), nullptr);
    return aside;
}

std::optional<fs::path> WriteCopyAside(const fs::path& folder, std::string_view stem,
                                       std::string_view ext, std::string_view contents,
                                       std::chrono::system_clock::time_point t,
                                       std::string* error) {
    std::string tmp;
    if (!WriteTemporary(folder / (std::string(stem) + "copy"), contents, &tmp, error)) {
        return std::nullopt;
    }
    fs::path aside;
    const int err = MoveToFreeName(tmp.c_str(), folder, stem, ext, t, &aside);
    if (err != 0) {
        ::unlink(tmp.c_str());
        Fail(error, fmt::format("cannot write {}: {}", aside.string(), ErrnoText(err)));
        return std::nullopt;
    }
    if (!SyncFolder(folder, error)) return std::nullopt;
    return aside;
}

}  // namespace platform
