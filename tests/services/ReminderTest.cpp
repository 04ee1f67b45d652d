// Reminders: one pending after the player leaves, none once they are back;
// the desktop's timer command as it is run, and the data-folder reminder
// when the desktop lacks the timer or the notifier.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/QXUtil.h"
#include "data/DateTime.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "services/ChildProcess.h"
#include "services/DesktopReminders.h"
#include "services/NotificationManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace glumhop {
namespace {

// Keeps what it is asked, as the platform's notification service would.
class RecordingScheduler : public ReminderScheduler {
public:
    void RegisterChannel(const NotificationChannel& c) override { channels.push_back(c); }
    void Schedule(const Reminder& r) override {
        // The log of calls is kept apart from the pending list, so a test can tell a scheduler
        // that was never called from one that was called and ended up empty.
        calls.push_back("schedule");
        pending.push_back(r);
    }
    void CancelAll() override {
        // Cancelling drops every reminder, including one a test put straight into the list.
        calls.push_back("cancel");
        pending.clear();
    }
    std::vector<NotificationChannel> channels;
    std::vector<std::string> calls;
    std::vector<Reminder> pending;
};

// A bare host with the manager on a node and the recording scheduler behind it. The constructor
// stops short of Init, so each test decides whether and when the manager starts; until then the
// scheduler has seen no call.
struct ReminderHost {
    explicit ReminderHost(ReminderSettings settings = {}) {
        auto s = std::make_unique<RecordingScheduler>();
        // The raw pointer is taken before the move, since ownership goes away with the unique_ptr
        // and the tests still need to read what was recorded.
        scheduler = s.get();
        NotificationManager::SetScheduler(host, std::move(s), settings);
        host.Device().productName = "Glumhop";
        manager = host.CreateNode("NotificationManager")->AddComponent<NotificationManager>();
        host.StepFrame();
    }
    // The host is initialized before the constructor body runs, which already uses it. The two
    // pointers below are borrowed and must not be used once the host is gone.
    engine::Host host{1};
    RecordingScheduler* scheduler = nullptr;
    NotificationManager* manager = nullptr;
};

TEST(Reminders, StartRegistersTheChannelAndCancelsWhatAnEarlierRunLeft) {
    ReminderHost r;
    // Put into the list directly, not through Schedule, so the call log stays empty and the check
    // below sees just what Init does.
    r.scheduler->pending.push_back({"Glumhop", "left from before", 1});
    r.manager->Init();
    ASSERT_EQ(r.scheduler->channels.size(), 1u);
    const NotificationChannel& c = r.scheduler->channels[0];
    EXPECT_EQ(c.id, "GlumhopNotification");
    EXPECT_EQ(c.name, "Default Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 4);
    // Comparing the whole log proves that Init cancels exactly once and schedules nothing.
    EXPECT_EQ(r.scheduler->calls, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(r.scheduler->pending.empty());
}

// Each case plays a list of application events on a started manager and counts what is left. The
// recording scheduler appends without replacing, so "leave twice" gives 1 only because the manager
// cancels before it schedules; without that cancel it would give 2.
TEST(Reminders, OnlyTheLastDepartureLeavesOneReminderPending) {
    using engine::ApplicationEvent;
    const struct {
        const char* name;
        std::vector<ApplicationEvent> events;
        std::size_t pending;
    } cases[] = {
        {"nothing", {}, 0},
        {"leave", {ApplicationEvent::Background}, 1},
        {"leave and return", {ApplicationEvent::Background, ApplicationEvent::Foreground}, 0},
        {"leave twice", {ApplicationEvent::Background, ApplicationEvent::Background}, 1},
        {"leave, return, leave",
         {ApplicationEvent::Background, ApplicationEvent::Foreground, ApplicationEvent::Background},
         1},
        {"quit", {ApplicationEvent::Quit}, 1},
        {"leave, then quit", {ApplicationEvent::Background, ApplicationEvent::Quit}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so no reminder or call is carried over from the one before.
        ReminderHost r;
        r.manager->Init();
        for (ApplicationEvent e : c.events) r.host.NotifyApplication(e);
        // This has to be an ASSERT: the lines below read the first element, which doesn't exist if
        // the list is empty.
        ASSERT_EQ(r.scheduler->pending.size(), c.pending);
        if (c.pending) {
            EXPECT_EQ(r.scheduler->pending[0].title, "Glumhop");
            EXPECT_EQ(r.scheduler->pending[0].text, "push_0001");  // no tables here: the key
            // 43200 seconds are 12 hours (12 * 3600), counted from the departure.
            EXPECT_EQ(r.scheduler->pending[0].delaySeconds, 43200);
        }
    }
}

TEST(Reminders, NothingIsScheduledBeforeStartOrWhenSwitchedOff) {
    {
        ReminderHost r;  // the tables never came in: no Init
        r.host.NotifyApplication(engine::ApplicationEvent::Background);
        // Checks the call log and not the pending list: before Init even a cancel would be wrong
        // here.
        EXPECT_TRUE(r.scheduler->calls.empty());
    }
    ReminderSettings off;
    off.enabled = false;
    ReminderHost r(off);
    r.scheduler->pending.push_back({"Glumhop", "left from before", 1});
    r.manager->Init();
    r.host.NotifyApplication(engine::ApplicationEvent::Background);
    r.host.NotifyApplication(engine::ApplicationEvent::Quit);
    EXPECT_TRUE(r.scheduler->pending.empty());  // switched off, an old one is still cancelled
}

// The command is a list of arguments, so quotes, spaces and the semicolon pass through unchanged.
// Two things still need care: the text starts with a dash, so "--" must come before it or
// notify-send would read it as an option, and "$" is doubled because systemd expands variables in
// a unit's command line, so "$$HOME" arrives as "$HOME".
TEST(Reminders, TheTimerCommandKeepsEachTextOneArgument) {
    NotificationChannel channel{"GlumhopNotification", "Default Channel", "Generic notifications",
                                4};
    const Reminder reminder{"Glumhop", "-x Come back; \"now\" $HOME 'up'", 43200};
    EXPECT_EQ(DesktopReminders::ScheduleCommand("/usr/bin/systemd-run", "/usr/bin/notify-send",
                                                channel, reminder),
              (std::vector<std::string>{"/usr/bin/systemd-run", "--user", "--quiet", "--collect",
                                        "--on-active=43200", "--unit=glumhop-reminder",
                                        "--description=Glumhop reminder", "/usr/bin/notify-send",
                                        "--app-name=Glumhop", "--urgency=normal", "--", "Glumhop",
                                        "-x Come back; \"now\" $$HOME 'up'"}));
    // The ".timer" suffix is needed: systemctl takes a name without a suffix for a service, and it
    // is the timer that has to be stopped.
    EXPECT_EQ(DesktopReminders::CancelCommand("/usr/bin/systemctl"),
              (std::vector<std::string>{"/usr/bin/systemctl", "--user", "--quiet", "stop",
                                        "glumhop-reminder.timer"}));
}

// Stand-ins for the desktop's programs in a folder of their own: each
// writes its arguments, one a line, to calls.log. The timer tool refuses a
// second timer of the same name until it is stopped, as the real one does;
// `timerExit` is its status otherwise.
class FakeDesktop {
public:
    explicit FakeDesktop(const std::filesystem::path& bin, int timerExit = 0) : bin_(bin) {
        std::filesystem::create_directories(bin);
        // Shared head of each script: the program's bare name, then its arguments indented by two
        // spaces, so a reader of the log can tell where one call ends and the next begins.
        const std::string record = "log=\"" + (bin / "calls.log").string() +
                                   "\"\necho \"$(basename \"$0\")\" >> \"$log\"\n"
                                   "for a in \"$@\"; do echo \"  $a\" >> \"$log\"; done\n";
        // This marker file stands for the pending timer: the systemd-run script creates it and the
        // systemctl script removes it.
        const std::string timer = (bin / "timer").string();
        // The call is logged before the refusal, so a refused one shows up too. With status 0 the
        // marker is made and the script succeeds; with 1 no marker appears and it fails. The bus
        // message goes to stderr in both cases, so the exit status is what tells them apart.
        Write("systemd-run", record + "if [ -e \"" + timer +
                                 "\" ]; then echo 'Unit glumhop-reminder.timer already exists.' "
                                 ">&2; exit 1; fi\n[ " +
                                 std::to_string(timerExit) + " -eq 0 ] && touch \"" + timer +
                                 "\"\necho 'Failed to connect to bus' >&2\nexit " +
                                 std::to_string(timerExit) + "\n");
        // With -f a missing marker is no error, so a stop with nothing pending succeeds.
        Write("systemctl", record + "rm -f \"" + timer + "\"\n");
        Write("notify-send", record);
    }
    void Remove(const char* program) { std::filesystem::remove(bin_ / program); }
    bool TimerPending() const { return std::filesystem::exists(bin_ / "timer"); }
    // A log that was never written can't be opened and gives an empty list.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::ifstream in(bin_ / "calls.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    void Write(const char* name, const std::string& body) {
        const auto path = bin_ / name;
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), 0755);
    }
    std::filesystem::path bin_;
};

// Like ReminderHost, but with the real DesktopReminders, which looks for its programs in the given
// search path. It calls Init itself, so the log of a FakeDesktop there starts with a stop before
// any event is sent.
struct DesktopHost {
    DesktopHost(const std::filesystem::path& dataDir, const std::string& searchPath) {
        DesktopReminders::Options o;
        o.dataDir = dataDir;
        o.searchPath = searchPath;
        auto s = std::make_unique<DesktopReminders>(o);
        scheduler = s.get();
        NotificationManager::SetScheduler(host, std::move(s));
        host.Device().productName = "Glumhop";
        manager = host.CreateNode("NotificationManager")->AddComponent<NotificationManager>();
        host.StepFrame();
        manager->Init();
    }
    engine::Host host{1};
    DesktopReminders* scheduler = nullptr;
    NotificationManager* manager = nullptr;
};

TEST(DesktopRemindersRun, LeavingTwiceLeavesOneTimerAndComingBackStopsIt) {
    test::TempDir dir;
    FakeDesktop desktop(dir.Path() / "bin");
    DesktopHost d(dir.Path(), (dir.Path() / "bin").string());
    d.host.NotifyApplication(engine::ApplicationEvent::Background);
    d.host.NotifyApplication(engine::ApplicationEvent::Background);
    // The log and the marker are read only after the scheduler is idle, when its commands have
    // finished.
    d.scheduler->WaitIdle();
    EXPECT_TRUE(desktop.TimerPending());
    const std::string bin = (dir.Path() / "bin").string();
    const std::vector<std::string> stop = {"systemctl", "  --user", "  --quiet", "  stop",
                                           "  glumhop-reminder.timer"};
    const std::vector<std::string> run = {"systemd-run",
                                          "  --user",
                                          "  --quiet",
                                          "  --collect",
                                          "  --on-active=43200",
                                          "  --unit=glumhop-reminder",
                                          "  --description=Glumhop reminder",
                                          "  " + bin + "/notify-send",
                                          "  --app-name=Glumhop",
                                          "  --urgency=normal",
                                          "  --",
                                          "  Glumhop",
                                          "  push_0001"};
    std::vector<std::string> expected;
    for (const auto* part : {&stop, &stop, &run, &stop, &run}) {
        expected.insert(expected.end(), part->begin(), part->end());
    }
    EXPECT_EQ(desktop.Calls(), expected);
    // An accepted timer leaves no copy in the data folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / DesktopReminders::kFileName));

    d.host.NotifyApplication(engine::ApplicationEvent::Foreground);
    d.scheduler->WaitIdle();
    EXPECT_FALSE(desktop.TimerPending());
}

// A clock that stands still, so the due time can be compared exactly.
std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'766'664'000));
}

// The fallback is reached in two ways: a program that can't be found, or a timer tool that is
// found but exits with 1. Either way the reminder goes to the file and coming back deletes it.
TEST(DesktopRemindersRun, WithoutTheTimerOrTheNotifierTheReminderIsKeptInTheDataFolder) {
    const struct {
        const char* name;
        const char* missing;  // null: all there
        int timerExit;
    } cases[] = {
        {"no systemd-run", "systemd-run", 0},
        {"no notify-send", "notify-send", 0},
        {"no user service manager", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        FakeDesktop desktop(dir.Path() / "bin", c.timerExit);
        // Removed before the host is made, so no lookup can still find it.
        if (c.missing) desktop.Remove(c.missing);
        DesktopHost d(dir.Path(), (dir.Path() / "bin").string());
        QXUtil::SetClock(FixedNow);  // the host's clock
        d.host.NotifyApplication(engine::ApplicationEvent::Background);
        d.scheduler->WaitIdle();
        const auto file = dir.Path() / DesktopReminders::kFileName;
        ASSERT_TRUE(std::filesystem::exists(file));
        const auto doc = nlohmann::json::parse(std::ifstream(file));
        EXPECT_EQ(doc.at("title"), "Glumhop");
        EXPECT_EQ(doc.at("text"), "push_0001");
        EXPECT_EQ(doc.at("channel"), "GlumhopNotification");
        EXPECT_EQ(doc.at("due"), DateTime::FromTimePoint(FixedNow()).AddSeconds(43200).ToString());
        // The reminder is in one place only: with the file written, no timer may be pending as
        // well, even where systemd-run itself is present.
        EXPECT_FALSE(desktop.TimerPending());

        d.host.NotifyApplication(engine::ApplicationEvent::Foreground);
        d.scheduler->WaitIdle();
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST(DesktopRemindersRun, AHeadlessGameKeepsItsReminderInTheDataFolderWithTheCaption) {
    test::GameHarness game;
    game.StepSeconds(2);
    game.Host().NotifyApplication(engine::ApplicationEvent::Background);
    // The harness chose this scheduler, so the cast also checks that a headless session uses the
    // desktop one.
    auto* scheduler = dynamic_cast<DesktopReminders*>(NotificationManager::Scheduler(game.Host()));
    ASSERT_NE(scheduler, nullptr);
    scheduler->WaitIdle();
    const auto file = game.DataDir() / DesktopReminders::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto doc = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(doc.at("title"), "Glumhop");
    const std::string caption = TableManager::Instance()->GetCaption("push_0001");
    // Without this check the next one could pass on a missing caption, with the bare key on both
    // sides.
    EXPECT_NE(caption, "push_0001");
    EXPECT_EQ(doc.at("text"), caption);
    game.Host().NotifyApplication(engine::ApplicationEvent::Foreground);
    scheduler->WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ChildProcessFind, LooksOnlyInAbsoluteFoldersForExecutableFiles) {
    test::TempDir dir;
    FakeDesktop desktop(dir.Path() / "bin");
    // Written without the execute bit, so it exists in the folder but doesn't count as a program.
    std::ofstream(dir.Path() / "bin" / "plain") << "not a program\n";
    const std::string bin = (dir.Path() / "bin").string();
    // The path has three entries: a folder that doesn't exist, an empty one and the real one. The
    // search has to get past the first two.
    EXPECT_EQ(ChildProcess::Find("systemctl", "/nonexistent::" + bin), bin + "/systemctl");
    EXPECT_EQ(ChildProcess::Find("plain", bin), "");
    EXPECT_EQ(ChildProcess::Find("systemctl", "relative/bin"), "");
    // The file would be reachable by this route, but a name with folders in it is refused.
    EXPECT_EQ(ChildProcess::Find("../bin/systemctl", bin), "");
    // A program given without an absolute path is not started, and the caller learns it from the
    // result.
    const auto r = ChildProcess::Run({"relative-program"});
    EXPECT_FALSE(r.started);
}

}  // namespace
}  // namespace glumhop
