// A real run of the program: the run's moments reach analytics.jsonl and a
// collector on 127.0.0.1, and quitting leaves one reminder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

// A run started from the lobby, a fall, the revive video, a second fall that
// ends the run; three more runs from the game-over screen's Play button, each
// left to fall; the fourth game-over screen offers its chest for a video,
// which is watched.
constexpr const char* kRunScript =
    "30 click UI_Main/StartButton\n"
    "93 tap center\n"
    "115 tap right\n"
    "347 click InGameUI_ViewAds/ViewAdsButton\n"
    "760 tap left\n"
    "1100 click UI_GameOver/Content/PlayButton\n"
    "1421 click UI_GameOver/Content/PlayButton\n"
    "1742 click UI_GameOver/Content/PlayButton\n"
    "2100 click UI_GameOver/Content/Gacha/GachaButton\n";

std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(AnalyticsRun, TheRunsMomentsAreWrittenAndPostedAndQuittingLeavesAReminder) {
    glumhop::test::TempDir scratch;
    const auto data = scratch.Path() / "data";
    std::filesystem::create_directory(data);
    std::ofstream(scratch.Path() / "run.txt") << kRunScript;

    std::mutex mutex;
    std::vector<std::string> received;
    httplib::Server collector;
    collector.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        std::size_t start = 0;
        while (start < req.body.size()) {
            const auto end = req.body.find('\n', start);
            received.push_back(req.body.substr(start, end - start));
            start = end + 1;
        }
        res.status = 200;
    });
    const int port = collector.bind_to_any_port("127.0.0.1");
    std::thread server([&] { collector.listen_after_bind(); });
    while (!collector.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto r = glumhop::test::RunProgram(
        GLUMHOP_APP_PATH,
        "--headless --skip-intro --seed 3 --frames 2500 --script " + (scratch.Path() / "run.txt").string() +
            " --data-dir " + data.string() +
            " --analytics-collector http://127.0.0.1:" + std::to_string(port) + "/collect",
        scratch.Path());
    collector.stop();
    server.join();
    ASSERT_EQ(r.status, 0) << r.err;

    const auto lines = FileLines(data / "analytics.jsonl");
    std::vector<std::string> events;
    for (const auto& text : lines) {
        const auto line = nlohmann::json::parse(text);
        if (!line.contains("event")) continue;
        std::string name = line.at("event").get<std::string>();
        if (line.at("params").contains("option1"))
            name += " " + line.at("params").at("option1").get<std::string>();
        events.push_back(name);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"AppStart", "GameStart", "ViewAd InGame", "GameOver",
                                        "GameStart", "GameOver", "GameStart", "GameOver",
                                        "GameStart", "GameOver", "ViewAD Result"}));
    // Every line reached the collector or is kept for the next start.
    std::set<std::string> delivered(received.begin(), received.end());
    for (const auto& kept : FileLines(data / "analytics-outbox.jsonl")) delivered.insert(kept);
    for (const auto& line : lines) EXPECT_TRUE(delivered.count(line)) << line;

    const auto reminder = nlohmann::json::parse(std::ifstream(data / "reminder.json"));
    EXPECT_EQ(reminder.at("title"), "Glumhop");
    EXPECT_EQ(reminder.at("channel"), "GlumhopNotification");
}

}  // namespace
