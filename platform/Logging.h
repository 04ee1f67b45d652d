#pragma once

#include <filesystem>
#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace platform {

// Installs spdlog's default logger "glumhop": warnings and above on stderr (none when `quiet`),
// info and above in `dataDir/glumhop.log`. If the log file cannot be opened the logger keeps only
// the stderr side. Calling it again replaces the logger.
void InitLogging(const std::filesystem::path& dataDir, bool quiet = false);

// A sink every logger InitLogging installs writes to as well, for the whole
// process (the tests watch the log through one).
void AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink);

}  // namespace platform
