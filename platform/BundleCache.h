#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Downloaded data bundles kept in the data folder, one per name and version:
// <folder>/<name>/<version>/bundle.zip. A bundle is stored whole or not at
// all (written atomically), so a download cut short is never found here.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // Where a bundle of this name and version lies; none for a name that is
    // not a plain file name (the name comes from a server).
    std::optional<std::filesystem::path> PathOf(std::string_view name, std::uint32_t version) const;
    // The stored bytes, or none when that version is not there or cannot be
    // read.
    std::optional<std::string> Find(std::string_view name, std::uint32_t version) const;
    // Stores the bytes as that version and removes the name's other
    // versions. False, with the reason in `error`, when it cannot be written.
    bool Store(std::string_view name, std::uint32_t version, std::string_view bytes,
               std::string& error) const;

private:
    std::filesystem::path folder_;
};

}  // namespace platform
