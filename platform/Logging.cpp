#include "platform/Logging.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace platform {
namespace {

// Rotating rather than truncating at start: when a player relaunches after a crash, the crashed
// run's log must still be there to attach to a bug report. 1 MiB x 3 bounds the disk use.
constexpr std::size_t kMaxLogBytes = 1024 * 1024;
constexpr std::size_t kKeptLogFiles = 3;

std::vector<spdlog::sink_ptr>& ExtraSinks() {
    static std::vector<spdlog::sink_ptr> sinks;
    return sinks;
}

}  // namespace

void AddLogSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    if (sink) ExtraSinks().push_back(std::move(sink));
}

void InitLogging(const std::filesystem::path& dataDir, bool quiet) {
    std::vector<spdlog::sink_ptr> sinks;
    if (!quiet) {
        auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        console->set_level(spdlog::level::warn);
        sinks.push_back(std::move(console));
    }

    const std::filesystem::path logPath = dataDir / "glumhop.log";
    std::string fileError;
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            logPath.string(), kMaxLogBytes, kKeptLogFiles);
        file->set_level(spdlog::level::info);
        sinks.push_back(std::move(file));
    } catch (const spdlog::spdlog_ex& e) {
        fileError = e.what();
    }

    sinks.insert(sinks.end(), ExtraSinks().begin(), ExtraSinks().end());
    auto logger = std::make_shared<spdlog::logger>("glumhop", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::info);
    // The game logs rarely (never per frame), so flushing every line is cheap and keeps the last
    // lines before a crash.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));

    if (!fileError.empty()) {
        spdlog::warn("cannot open log file {}: {}; logging to stderr only", logPath.string(),
                     fileError);
    }
}

}  // namespace platform
