#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One file of a data bundle.
struct BundleEntry {
    std::string name;
    std::string data;
};

// The data bundle's container: a zip archive of plain files, read with
// libzip's consistency checks. Everything in it comes from a server, so the
// reader refuses what could reach outside a folder or fill the memory.
class BundleArchive {
public:
    static constexpr std::size_t kMaxEntryBytes = 16u * 1024u * 1024u;
    static constexpr std::size_t kMaxBundleBytes = 64u * 1024u * 1024u;

    struct ReadResult {
        std::vector<BundleEntry> entries;  // in archive order
        std::string error;                 // empty on success
        explicit operator bool() const { return error.empty(); }
    };

    // Reads every entry of the archive held in `bytes`. Fails, naming the
    // reason, for a buffer that is no consistent zip or holds no file, an entry whose name is
    // not a plain file name (absolute, with a folder, "..", control
    // characters), a name twice, an entry over kMaxEntryBytes uncompressed,
    // or a bundle over kMaxBundleBytes (packed or unpacked).
    static ReadResult Read(std::string_view bytes);

    // A plain file name: not empty, no '/', '\\', control character or "..",
    // at most 255 bytes.
    static bool IsPlainName(std::string_view name);

    // The archive's bytes for these entries (stored in this order, with a
    // fixed time stamp, so the same files always pack the same); empty with
    // `error` set on failure.
    static std::string Write(const std::vector<BundleEntry>& entries, std::string& error);
};

}  // namespace platform
