#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Returns the id that stays the same for this installation, kept in `dataDir/device-id`. The first
// call makes 32 lowercase hex characters from the kernel's random source and saves them. A file
// holding anything but 8 to 128 printable, non-space ASCII characters (surrounding whitespace is
// ignored), or that is not a regular file at all, is moved to device-id.corrupt-<UTC time>
// (never replacing an earlier one) and replaced by a fresh id. When the id cannot be saved
// it is still returned, valid for this run only. Empty only if no random source is available.
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataDir);

}  // namespace platform
