#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

namespace platform {

// Sends everything logged through the default logger to a string while alive, then puts the
// previous default logger back.
class LogCapture {
public:
    LogCapture() : previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
        sink->set_pattern("%l %v");
        auto logger = std::make_shared<spdlog::logger>("capture", std::move(sink));
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(std::move(logger));
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return stream.str(); }

    // Lines logged at `level`, e.g. "warning" or "error".
    int Count(const std::string& level) const {
        std::istringstream lines(stream.str());
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(level + " ", 0) == 0) ++count;
        }
        return count;
    }

private:
    std::ostringstream stream;
    std::shared_ptr<spdlog::logger> previous;
};

}  // namespace platform
