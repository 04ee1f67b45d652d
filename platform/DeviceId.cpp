/*
 * Reads the installation's id from its file, or makes a random one and saves it.
 * LoadOrCreateDeviceId trims and checks what it read, and moves an unusable file aside before a
 * new id takes its place. NewId draws its bytes through FillRandom, which tries two sources; an
 * empty id means that both failed.
 */
#include "platform/DeviceId.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Far above the longest acceptable id; anything bigger is not an id file.
constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::size_t kMinIdLength = 8;
constexpr std::size_t kMaxIdLength = 128;

bool ReadFully(int fd, unsigned char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        // Zero means end of file, which is a failure here because the buffer is not yet full.
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool FillRandom(unsigned char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::getrandom(out + got, size - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got == size) return true;

    // getrandom() is missing on old kernels and in some sandboxes.
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Refills the whole buffer, so bytes from a partial getrandom() are overwritten.
    const bool ok = ReadFully(fd, out, size);
    ::close(fd);
    return ok;
}

std::string NewId() {
    std::array<unsigned char, 16> bytes{};
    if (!FillRandom(bytes.data(), bytes.size())) return {};
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string id;
    id.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        // High half first: 0xa7 gives 'a' and then '7', so 16 bytes make 32 characters.
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " ab\n" first is 1 and the last kept index is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsUsableId(std::string_view id) {
    if (id.size() < kMinIdLength || id.size() > kMaxIdLength) return false;
    for (const char c : id) {
        // Bytes above 127 fail whether char is signed (negative, so below ' ') or unsigned (above
        // '~').
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

}  // namespace

std::string LoadOrCreateDeviceId(const fs::path& dataDir) {
    const fs::path file = dataDir / "device-id";

    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and is moved
    // aside, not taken for a missing file.
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
        std::string reason;
        if (const auto text = ReadWholeFile(file, kMaxFileBytes, &reason)) {
            const std::string_view id = Trim(*text);
            // Returns a copy, since id is only a view into text.
            if (IsUsableId(id)) return std::string(id);
            // The content itself stays out of the log: it may be a real id.
            reason = "not a usable id";
        }
        std::string error;
        const auto aside = KeepAside(file, std::chrono::system_clock::now(), &error);
        if (!aside) {
            // Never overwrite what we could not keep; this run gets an id of its own.
            spdlog::error("device id file {} is unusable ({}) and {}; using a temporary id",
                          file.string(), reason, error);
            return NewId();
        }
        spdlog::warn("device id file {} is unusable ({}); kept as {}, making a new id",
                     file.string(), reason, aside->filename().string());
    }

    std::string id = NewId();
    if (id.empty()) {
        spdlog::error("no random source available; cannot make a device id");
        return id;
    }
    std::string error;
    // Trim removes the added newline on the next load.
    if (!WriteFileAtomically(file, id + "\n", &error)) {
        spdlog::error("cannot save device id: {}; it will change next run", error);
    }
    return id;
}

}  // namespace platform
