// Analytics: the seven triggers and their names, the install date across
// restarts, events held until the backend is ready, the JSON lines and their
// rotation, and the collector (a real HTTP server on 127.0.0.1).
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/QXUtil.h"
#include "data/DateTime.h"
#include "engine/Host.h"
#include "platform/PrefsStore.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace glumhop {
namespace {

// Turns a date into a clock value by way of ticks of a ten-millionth of a second, counted from the
// Unix epoch. 7 March 2024 gives 1709812800 seconds, or 17098128000000000 ticks. The date must
// exist, since the optional is dereferenced unchecked. Noon keeps the value twelve hours away from
// either end of the UTC day.
std::chrono::system_clock::time_point NoonOf(int year, int month, int day) {
    const DateTime d = *DateTime::FromParts(year, month, day, 12, 0, 0, 0, DateTime::Kind::Utc);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
                d.Ticks() - DateTime::kUnixEpochTicks)));
}

// A missing file gives an empty list, the same as an empty one, so tests that care check for
// existence separately. A line that is not JSON makes parse throw and fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Only the events, not the activations.
std::vector<nlohmann::json> EventLines(const std::filesystem::path& dir) {
    std::vector<nlohmann::json> events;
    for (auto& line : ReadLines(dir / LocalAnalytics::kLogName))
        if (line.contains("event")) events.push_back(line);
    return events;
}

// One start of the game on a data folder: its preferences, a host, the
// desktop's analytics and the manager, as the program sets them up.
struct AnalyticsRun {
    // The order matters. The preferences are loaded and the clock is fixed before the manager
    // exists, and the backend is in place before the component is added, so the frame at the end
    // already runs with everything set up.
    AnalyticsRun(const std::filesystem::path& dir, std::chrono::system_clock::time_point now,
                 AnalyticsSettings settings = {})
        : prefs(dir) {
        prefs.Load();
        QXUtil::SetPrefsStore(&prefs);
        QXUtil::SetClock([now] { return now; });
        auto b = std::make_unique<LocalAnalytics>(dir, settings);
        // Kept before the move empties `b`; the host side owns the backend from then on.
        backend = b.get();
        AnalyticsManager::SetBackend(host, std::move(b));
        manager = host.CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
        host.StepFrame();
    }
    ~AnalyticsRun() {
        // Saves what the run stored, which is how the next run on the same folder gets to see the
        // install date. The clock is shared by the whole process, so it is cleared for later
        // tests.
        prefs.Flush();
        QXUtil::SetClock(nullptr);
    }
    platform::PrefsStore prefs;  // outlives the host
    engine::Host host{1};
    LocalAnalytics* backend = nullptr;
    AnalyticsManager* manager = nullptr;
};

TEST(Analytics, EveryTriggerWritesItsEventWithItsOption) {
    test::TempDir dir;
    AnalyticsRun run(dir.Path(), NoonOf(2024, 3, 7));
    // AppStart is called directly; the other seven events come in over the bus, as the game would
    // raise them.
    run.manager->AppStart();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    QXUtil::Send<GameEventType::Request_GameOver>();
    QXUtil::Send<GameEventType::ViewAD_Ingame>();
    QXUtil::Send<GameEventType::ViewAD_Result>();
    QXUtil::Send<GameEventType::ViewAD_Character>();
    QXUtil::Send<GameEventType::ViewAD_Quest>();
    QXUtil::Send<GameEventType::ViewAD_Shop>();
    run.host.StepFrame();

    // Names are compared letter for letter: the in-game advert is sent as "ViewAd", the other four
    // as "ViewAD".
    const struct {
        const char* name;
        const char* option1;  // null: none
    } expected[] = {
        {"AppStart", nullptr}, {"GameStart", nullptr},  {"GameOver", nullptr}, {"ViewAd", "InGame"},
        {"ViewAD", "Result"},  {"ViewAD", "Character"}, {"ViewAD", "Quest"},   {"ViewAD", "Shop"},
    };
    const auto events = EventLines(dir.Path());
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(events[i].at("event"), expected[i].name);
        const auto& params = events[i].at("params");
        EXPECT_EQ(params.at("install_date"), "240307");
        EXPECT_EQ(params.at("log_date"), "240307");
        // The exact size rules out stray parameters: the two dates are always there, and option1
        // makes a third only for adverts.
        EXPECT_EQ(params.size(), expected[i].option1 ? 3u : 2u) << params.dump();
        if (expected[i].option1) {
            EXPECT_EQ(params.at("option1"), expected[i].option1);
        }
        EXPECT_EQ(events[i].at("time"), "2024-03-07T12:00:00Z");
    }
    // The manager reported the app's activation once, as it woke.
    const auto all = ReadLines(dir.Path() / LocalAnalytics::kLogName);
    // Activations share the log with the events but carry a different key, which is why EventLines
    // skips them and this count reads the whole file.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const nlohmann::json& l) { return l.contains("activation"); }),
              1);
}

TEST(Analytics, TheInstallDateIsTheFirstEventsAndSurvivesRestarts) {
    test::TempDir dir;
    std::string storedTicks;
    {
        AnalyticsRun first(dir.Path(), NoonOf(2024, 3, 7));
        // Starting up is not enough to fix the install date; it is the first event that stores it.
        EXPECT_FALSE(first.prefs.HasKey("install_date"));
        first.manager->AppStart();
        storedTicks = first.prefs.GetString("install_date");
    }
    // The date is stored as a decimal tick count in a string, not in the short form that the
    // events carry.
    EXPECT_EQ(storedTicks, std::to_string(DateTime::FromTimePoint(NoonOf(2024, 3, 7)).Ticks()));
    for (auto day : {NoonOf(2024, 3, 8), NoonOf(2025, 1, 2)}) {
        AnalyticsRun later(dir.Path(), day);
        later.manager->AppStart();
        EXPECT_EQ(later.prefs.GetString("install_date"), storedTicks);
    }
    const auto events = EventLines(dir.Path());
    ASSERT_EQ(events.size(), 3u);
    // install_date stays at the first day while log_date follows the clock of the run that sent
    // the event.
    const char* logDates[] = {"240307", "240308", "250102"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].at("params").at("install_date"), "240307");
        EXPECT_EQ(events[i].at("params").at("log_date"), logDates[i]);
    }
}

TEST(Analytics, AnUnreadableInstallDateStartsAgainFromToday) {
    test::TempDir dir;
    {
        // A store of its own writes the bad value and is gone before the run loads the file.
        platform::PrefsStore prefs(dir.Path());
        prefs.SetString("install_date", "yesterday");
        prefs.Flush();
    }
    AnalyticsRun run(dir.Path(), NoonOf(2026, 12, 25));
    run.manager->GameStart();
    EXPECT_EQ(EventLines(dir.Path()).at(0).at("params").at("install_date"), "261225");
    // The unusable text is replaced in the preferences too, so the next start will find a valid
    // date.
    EXPECT_EQ(run.prefs.GetString("install_date"),
              std::to_string(DateTime::FromTimePoint(NoonOf(2026, 12, 25)).Ticks()));
}

TEST(Analytics, DatesAsYYMMDD) {
    const struct {
        int y, m, d;
        const char* shortForm;
        const char* longForm;
    } cases[] = {
        {2024, 3, 7, "240307", "20240307"},
        {2000, 12, 31, "001231", "20001231"},
        {1, 1, 1, "010101", "00010101"},
        {9999, 12, 31, "991231", "99991231"},
    };
    for (const auto& c : cases) {
        // The last second of the day, where a shift or rounding upwards would change the date.
        const DateTime d = *DateTime::FromParts(c.y, c.m, c.d, 23, 59, 59, 0, DateTime::Kind::Utc);
        EXPECT_EQ(AnalyticsManager::ToString_YYMMDD(true, d), c.shortForm);
        EXPECT_EQ(AnalyticsManager::ToString_YYMMDD(false, d), c.longForm);
    }
}

// An analytics service that is ready when the test says so.
class LateBackend : public AnalyticsBackend {
public:
    bool IsInitialized() const override { return ready; }
    // Only keeps the callback. The count shows whether the manager asks again while it waits.
    void Initialize(std::function<void()> onDone) override {
        ++initializations;
        whenReady = std::move(onDone);
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string& name, const Parameters&) override {
        logged.push_back(name);
    }
    void Step() override {
        // The exchange empties whenReady before the callback runs, so it fires once however many
        // frames follow.
        if (ready && whenReady) std::exchange(whenReady, nullptr)();
    }
    bool ready = false;
    int initializations = 0;
    int activations = 0;
    std::function<void()> whenReady;
    std::vector<std::string> logged;
};

TEST(Analytics, EventsRaisedBeforeTheBackendIsReadyAreSentOnceItIs) {
    engine::Host host{1};
    auto b = std::make_unique<LateBackend>();
    LateBackend* backend = b.get();
    AnalyticsManager::SetBackend(host, std::move(b));
    auto* manager = host.CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
    host.StepFrame();
    manager->AppStart();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    host.StepFrames(30);
    EXPECT_TRUE(backend->logged.empty());
    EXPECT_EQ(manager->HeldEvents(), 2u);
    // Thirty frames of waiting must not lead to a second Initialize.
    EXPECT_EQ(backend->initializations, 1);

    backend->ready = true;
    host.StepFrame();
    // The held events leave in the order they were raised, within the one frame in which the
    // backend reports ready.
    EXPECT_EQ(backend->logged, (std::vector<std::string>{"AppStart", "GameStart"}));
    EXPECT_EQ(backend->activations, 1);  // reported once the service is up
    host.StepFrames(10);
    QXUtil::Send<GameEventType::Request_GameOver>();  // sent at once now
    // No frame is stepped between the send and this check, so the event did not go through the
    // queue.
    EXPECT_EQ(backend->logged, (std::vector<std::string>{"AppStart", "GameStart", "GameOver"}));
    EXPECT_EQ(manager->HeldEvents(), 0u);
}

TEST(Analytics, EventsRaisedBeforeAnyBackendIsSetReachTheFileOnceOneIs) {
    test::TempDir dir;
    engine::Host host{1};
    auto* manager = host.CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
    host.StepFrame();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    host.StepFrames(5);
    // With no backend at all, the manager holds the event just as it does for one that is not
    // ready.
    EXPECT_EQ(manager->HeldEvents(), 1u);
    AnalyticsManager::SetBackend(host,
                                 std::make_unique<LocalAnalytics>(dir.Path(), AnalyticsSettings{}));
    host.StepFrames(2);
    const auto events = EventLines(dir.Path());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("event"), "GameStart");
}

TEST(Analytics, ThePlayButtonOfTheLobbySendsGameStart) {
    test::GameHarness game;
    game.StepSeconds(3);  // title, then the lobby
    // Makes sure that the event seen later comes from the click and not from the start of the
    // game.
    ASSERT_TRUE(game.EventsOf(GameEventType::OnClickButton_GameStart).empty());
    game.Click("UI_Main/StartButton");
    game.StepFrames(2);
    ASSERT_EQ(game.EventsOf(GameEventType::OnClickButton_GameStart).size(), 1u);
    std::vector<std::string> names;
    for (const auto& e : EventLines(game.DataDir()))
        names.push_back(e.at("event").get<std::string>());
    // AppStart was sent by the game itself on its way to the lobby, so the whole path from the
    // button to the file is covered.
    EXPECT_EQ(names, (std::vector<std::string>{"AppStart", "GameStart"}));
}

TEST(Analytics, AnalyticsSwitchedOffWriteNothing) {
    test::TempDir dir;
    AnalyticsRun run(dir.Path(), NoonOf(2024, 3, 7), AnalyticsSettings{false, ""});
    run.manager->AppStart();
    run.host.StepFrame();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / LocalAnalytics::kLogName));
    // Switched off means dropped, not waiting: held events would otherwise pile up for as long as
    // the game runs.
    EXPECT_EQ(run.manager->HeldEvents(), 0u);
}

TEST(LocalAnalyticsFile, PastOneMebibyteTheLogRotatesKeepingOneOldFile) {
    test::TempDir dir;
    LocalAnalytics log(dir.Path(), {});
    log.Initialize([] {});
    // One event takes a little over 10,000 bytes, so about a hundred fit into a mebibyte and 320
    // come to some 3.2 MB.
    const std::string filler(10'000, 'x');
    // Three files' worth: the first rotation's old file is replaced by the second's.
    const int count = 320;
    for (int i = 0; i < count; ++i)
        log.LogAppEvent("Filler", {{"n", std::to_string(i)}, {"pad", filler}});
    const auto current = dir.Path() / LocalAnalytics::kLogName;
    const auto old = dir.Path() / LocalAnalytics::kOldLogName;
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(current), LocalAnalytics::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(old), LocalAnalytics::kRotateBytes);
    // 20,000 bytes is less than two of these lines, so the old file must be almost full: the log
    // may not rotate long before the limit.
    EXPECT_GT(std::filesystem::file_size(old), LocalAnalytics::kRotateBytes - 20'000);
    // Rejects a third file, such as an older generation or a leftover from the rotation.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_TRUE(entry.path() == current || entry.path() == old) << entry.path();

    // The two files hold the newest events, in order and without a gap.
    auto lines = ReadLines(old);
    const auto newer = ReadLines(current);
    // The old file goes first, because its events are the earlier ones.
    lines.insert(lines.end(), newer.begin(), newer.end());
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(std::stoi(lines.front().at("params").at("n").get<std::string>()), 0);
    // Works back from the last event. If 120 lines are left, the first must be number 200 and the
    // last 319, so a gap, a repeat or a swap shows up at its line.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(std::stoi(lines[i].at("params").at("n").get<std::string>()),
                  count - static_cast<int>(lines.size()) + static_cast<int>(i));
}

// A collector on 127.0.0.1 that records what it is sent.
class Collector {
public:
    Collector() {
        // Runs on the server's threads while the test reads from its own, hence the lock here and
        // in the accessors.
        server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            if (!accept_) {
                // A refused post is not recorded, so the lines hold only what was accepted.
                res.status = 503;
                return;
            }
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            std::size_t start = 0;
            // Counts on a newline after each line, the last one included. For "{}\n{}\n" start
            // goes 0, 3, 6 and stops at the end of the body.
            while (start < req.body.size()) {
                const auto end = req.body.find('\n', start);
                lines_.push_back(nlohmann::json::parse(req.body.substr(start, end - start)));
                start = end + 1;
            }
            res.status = 204;
        });
        // Binding here, before the thread starts, means the port is known by the time Url() is
        // called. The constructor then waits until the server runs, so neither a post nor stop()
        // can come too early.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Collector() {
        server_.stop();
        // stop() makes the listening call return. The join must follow, since destroying a thread
        // that is still joinable ends the program.
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    void Accept(bool accept) {
        std::lock_guard lock(mutex_);
        accept_ = accept;
    }
    std::vector<nlohmann::json> Lines() {
        // Hands out a copy made under the lock, because a handler may be appending at the same
        // time.
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    bool accept_ = true;
    std::vector<nlohmann::json> lines_;
    std::vector<std::string> contentTypes_;
};

void PostEverything(LocalAnalytics& log) {
    // Events logged during a post may need another one, so waiting once is not enough. The limit
    // of 50 rounds keeps a log that goes on posting from hanging the test.
    for (int i = 0; i < 50 && log.Posting(); ++i) log.WaitForPost();
}

TEST(LocalAnalyticsCollector, EventsArePostedAndNoLongerKept) {
    test::TempDir dir;
    Collector collector;
    LocalAnalytics log(dir.Path(), {true, collector.Url()});
    log.Initialize([] {});
    log.LogAppEvent("AppStart", {{"install_date", "240307"}});
    log.LogAppEvent("GameStart", {{"install_date", "240307"}});
    PostEverything(log);
    // Sent after the first round is over, so a new event has to start posting again by itself.
    log.LogAppEvent("GameOver", {{"install_date", "240307"}});
    PostEverything(log);

    const auto received = collector.Lines();
    ASSERT_EQ(received.size(), 3u);
    // The local log keeps its lines after they are posted, so both sides must match in content and
    // order.
    EXPECT_EQ(received, ReadLines(dir.Path() / LocalAnalytics::kLogName));
    EXPECT_EQ(collector.ContentTypes().at(0), "application/x-ndjson");
    EXPECT_EQ(log.PendingPosts(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / LocalAnalytics::kOutboxName));
}

TEST(LocalAnalyticsCollector, AFailedPostKeepsTheEventsForTheNextStart) {
    test::TempDir dir;
    Collector collector;
    collector.Accept(false);
    {
        LocalAnalytics log(dir.Path(), {true, collector.Url()});
        log.Initialize([] {});
        log.LogAppEvent("AppStart", {});
        log.LogAppEvent("GameStart", {});
        PostEverything(log);
        EXPECT_EQ(log.PendingPosts(), 2u);
        // After a failure this run posts no more; the new event waits too.
        log.LogAppEvent("GameOver", {});
        // A refused post ends posting for this instance, so an unavailable collector is not tried
        // again with each new event.
        EXPECT_FALSE(log.Posting());
        EXPECT_EQ(log.PendingPosts(), 3u);
    }
    // Read after the log is destroyed: the three events have to be on disk, as nothing else
    // carries them to the next start.
    EXPECT_EQ(ReadLines(dir.Path() / LocalAnalytics::kOutboxName).size(), 3u);
    EXPECT_TRUE(collector.Lines().empty());

    collector.Accept(true);
    LocalAnalytics next(dir.Path(), {true, collector.Url()});
    next.Initialize([] {});
    // Nothing new is logged here. Initialize alone has to pick up the outbox and begin to post.
    PostEverything(next);
    std::vector<std::string> names;
    for (const auto& line : collector.Lines()) names.push_back(line.at("event").get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"AppStart", "GameStart", "GameOver"}));
    EXPECT_EQ(next.PendingPosts(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / LocalAnalytics::kOutboxName));
}

TEST(LocalAnalyticsCollector, AnUnreachableCollectorKeepsTheEvents) {
    test::TempDir dir;
    // A port that was free a moment ago and that nothing listens on.
    int port = 0;
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname then tells which.
        // The socket never listens and is closed again, so a connection to that port is refused.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        close(fd);
    }
    LocalAnalytics log(dir.Path(), {true, "http://127.0.0.1:" + std::to_string(port) + "/"});
    log.Initialize([] {});
    log.LogAppEvent("AppStart", {});
    PostEverything(log);
    EXPECT_EQ(log.PendingPosts(), 1u);
    // Checked while the log is still alive: the outbox is on disk after the failed post and does
    // not depend on a tidy shutdown.
    EXPECT_EQ(ReadLines(dir.Path() / LocalAnalytics::kOutboxName).size(), 1u);
}

TEST(LocalAnalyticsCollector, OnlyWebAddressesArePostedTo) {
    test::TempDir dir;
    // Two schemes that are not web addresses, and an address with no scheme at all.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1:8080"}) {
        LocalAnalytics log(dir.Path(), {true, url});
        log.Initialize([] {});
        log.LogAppEvent("AppStart", {});
        EXPECT_FALSE(log.Posting()) << url;
        // Nothing is queued for an address that will not be posted to, or the outbox would only
        // grow.
        EXPECT_EQ(log.PendingPosts(), 0u) << url;
    }
    // The local log works regardless of the address. The three instances append to the same file,
    // one line each.
    EXPECT_EQ(ReadLines(dir.Path() / LocalAnalytics::kLogName).size(), 3u);
}

}  // namespace
}  // namespace glumhop
