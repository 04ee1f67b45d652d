#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests provoke errors on purpose; keep their log lines out of the report.
    spdlog::set_level(spdlog::level::off);
    return RUN_ALL_TESTS();
}
