/*
 * Maps a bundle name and version to one file on disk, and reads or replaces that file. Find and
 * Store both get their path from PathOf, so a refused name never reaches the disk. The object
 * holds no state beyond its root folder.
 */
#include "platform/BundleCache.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/BundleArchive.h"

namespace platform {
namespace fs = std::filesystem;

std::optional<fs::path> BundleCache::PathOf(std::string_view name, std::uint32_t version) const {
    // "." would drop out of the path and put version folders directly under the root.
    if (!BundleArchive::IsPlainName(name) || name == ".") return std::nullopt;
    return folder_ / std::string(name) / std::to_string(version) / "bundle.zip";
}

std::optional<std::string> BundleCache::Find(std::string_view name, std::uint32_t version) const {
    const auto path = PathOf(name, version);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    return ReadWholeFile(*path, BundleArchive::kMaxBundleBytes);
}

bool BundleCache::Store(std::string_view name, std::uint32_t version, std::string_view bytes,
                        std::string& error) const {
    const auto path = PathOf(name, version);
    if (!path) {
        error = fmt::format("bundle name '{}' is not a plain file name", name);
        return false;
    }
    std::error_code ec;
    fs::create_directories(path->parent_path(), ec);
    if (ec) {
        error = fmt::format("cannot make {}: {}", path->parent_path().string(), ec.message());
        return false;
    }
    RemoveStaleTemporaries(path->parent_path());
    if (!WriteFileAtomically(*path, bytes, &error)) return false;
    // Older versions of the bundle are of no more use.
    const fs::path versions = path->parent_path().parent_path();
    // Reached only after the new file is written, so a failed store leaves the other versions
    // alone. Higher numbers go too: storing 7 removes 6 and 8. Removal errors do not fail the
    // store.
    for (fs::directory_iterator it(versions, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != path->parent_path().filename()) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
    return true;
}

}  // namespace platform
