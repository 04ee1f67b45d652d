#pragma once

#include <filesystem>

namespace platform {

// Installs spdlog's default logger "glumhop": warnings and above on stderr (none when `quiet`),
// info and above in `dataDir/glumhop.log`. If the log file cannot be opened the logger keeps only
// the stderr side. Calling it again replaces the logger.
void InitLogging(const std::filesystem::path& dataDir, bool quiet = false);

}  // namespace platform
