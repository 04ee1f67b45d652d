#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "platform/AtomicFile.h"
#include "platform/ErrnoText.h"

namespace platform {
namespace {


// The holder's process id as written in the lock file, "an unknown process" when unreadable.
std::string Holder(int fd) {
    std::array<char, 32> buf{};
    const ssize_t n = ::pread(fd, buf.data(), buf.size() - 1, 0);
    std::string_view text(buf.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return "an unknown process";
    }
    return fmt::format("process {}", text);
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string* error) {
    const std::filesystem::path file = folder / kFileName;
    const auto fail = [&](std::string message) -> std::unique_ptr<DataFolderLock> {
        if (error != nullptr) *error = std::move(message);
        return nullptr;
    };
    // Anything but a regular file here (a FIFO, a folder, a symlink) is moved aside like any
    // file we cannot use, so it never keeps the game from starting.
    struct stat existing {};
    if (::lstat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        std::string asideError;
        if (!KeepAside(file, std::chrono::system_clock::now(), &asideError)) {
            return fail(fmt::format("the lock file {} is not a regular file and {}", file.string(),
                                    asideError));
        }
    }
    // O_NONBLOCK and O_NOFOLLOW: should one be planted since, a FIFO must not hang the start,
    // nor a symlink send the pid elsewhere.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        const int err = errno;
        return fail(fmt::format("cannot open the lock file {}: {}", file.string(), ErrnoText(err)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(fmt::format("the lock file {} is not a regular file", file.string()));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) continue;
        std::string message =
            err == EWOULDBLOCK
                ? fmt::format("data folder {} is in use by {} (another Glumhop or glumhop-save)",
                              folder.string(), Holder(fd))
                : fmt::format("cannot lock {}: {}", file.string(), ErrnoText(err));
        ::close(fd);
        return fail(std::move(message));
    }
    // Only the holder writes the file, so a reader sees either the old or the new pid.
    const std::string pid = fmt::format("{}\n", ::getpid());
    // A failure here loses only the note of who holds the lock, not the lock.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it would let a third process lock a new file while a second
    // still waits on the old one.
    ::close(fd_);
}

}  // namespace platform
