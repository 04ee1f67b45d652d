#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `path` with `contents` so that a crash leaves either the old or the new file, never a
// torn one: writes a temporary file of a unique name in the same folder (see
// RemoveStaleTemporaries), syncs it, renames it over `path` and syncs the folder so the rename
// itself survives a power cut. On failure returns false, removes the temporary file it created
// and stores a one-line reason in `error` (when given). The old file is untouched, except when
// only the final folder sync failed: the new contents are then in place but may not survive a
// power cut.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error = nullptr);

// Removes the temporary files WriteFileAtomically leaves behind when a process dies half-way
// (".<name>.glumhop-tmp-XXXXXX", regular files only) from `folder`. Only safe while no other
// process writes there, i.e. while holding the folder's lock.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Reads a whole regular file of at most `maxBytes`. Returns nullopt when the file is missing, is
// not a regular file, cannot be read or is larger than `maxBytes`; `error` then says which. A
// FIFO, device or socket is refused before it is opened, so it can never block the read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::string* error = nullptr);

// "20261223T154501Z": the UTC time in the names of files kept aside.
std::string FileStamp(std::chrono::system_clock::time_point t);

// Renames `path` to "<path>.corrupt-<stamp>" (then "-1", "-2", ... when taken), never replacing
// an earlier file, so that a file we could not understand is kept for inspection instead of
// being overwritten by a fresh one. Returns where it went.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path,
                                               std::chrono::system_clock::time_point t,
                                               std::string* error = nullptr);

// Writes `contents` as a new file "<folder>/<stem><stamp><ext>" (then "-1", "-2", ... before
// `ext` when taken), durably and never replacing an earlier file. Returns its path.
std::optional<std::filesystem::path> WriteCopyAside(const std::filesystem::path& folder,
                                                    std::string_view stem, std::string_view ext,
                                                    std::string_view contents,
                                                    std::chrono::system_clock::time_point t,
                                                    std::string* error = nullptr);

}  // namespace platform
