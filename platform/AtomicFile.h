#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `contents` so that a crash leaves either the old or the new file, never a
// torn one: writes `path`.tmp in the same folder, syncs it, renames it over `path` and syncs the
// folder so the rename itself survives a power cut. On failure returns false, removes the
// temporary file it created and stores a one-line reason in `error` (when given). The old file is
// untouched, except when only the final folder sync failed: the new contents are then in place
// but may not survive a power cut.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error = nullptr);

// Reads a whole regular file of at most `maxBytes`. Returns nullopt when the file is missing, is
// not a regular file, cannot be read or is larger than `maxBytes`; `error` then says which.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

// Renames `path` to `aside`, replacing an older `aside`, so that a file we could not understand
// is kept for inspection instead of being overwritten by a fresh one.
bool KeepAside(const std::filesystem::path& path, const std::filesystem::path& aside,
               std::string* error = nullptr);

}  // namespace platform
