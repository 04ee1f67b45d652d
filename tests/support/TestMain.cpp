#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "platform/Logging.h"
#include "support/LogWatch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // An error logged during a test fails it unless the test declares it
    // (ExpectErrorLog); also through the loggers the game installs itself.
    auto sink = std::make_shared<glumhop::test::ErrorLogSink>();
    platform::AddLogSink(sink);
    auto logger = std::make_shared<spdlog::logger>("test", sink);
    logger->set_level(spdlog::level::err);
    spdlog::set_default_logger(std::move(logger));
    return RUN_ALL_TESTS();
}
