#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ReminderScheduler.h"

namespace glumhop {

// Reminders on the desktop. A reminder is a transient timer of the user's
// service manager that runs the desktop notifier when it is due:
//   systemd-run --user --on-active=<s> --unit=glumhop-reminder ... notify-send
// which makes glumhop-reminder.timer (and the .service it starts); cancelling
// stops the timer. Without a user service manager or a notifier (or when
// told not to use them), the pending reminder is written to
// `reminder.json` in the data folder instead and logged, and the game goes
// on. The programs run on a worker thread, in order, so a slow service
// manager never holds up a frame.
class DesktopReminders : public ReminderScheduler {
public:
    static constexpr const char* kUnitName = "glumhop-reminder";
    static constexpr const char* kFileName = "reminder.json";

    struct Options {
        std::filesystem::path dataDir;
        // Where the programs are looked for ($PATH by default).
        std::string searchPath = DefaultSearchPath();
        bool useDesktop = true;
    };

    explicit DesktopReminders(Options options);
    ~DesktopReminders() override;  // finishes the queued work first

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const Reminder& reminder) override;
    void CancelAll() override;

    // Waits until the queued work is done (tests, and before quitting).
    void WaitIdle();

    // The command that schedules `reminder` (program paths as found).
    static std::vector<std::string> ScheduleCommand(const std::string& systemdRun,
                                                    const std::string& notifySend,
                                                    const NotificationChannel& channel,
                                                    const Reminder& reminder);
    static std::vector<std::string> CancelCommand(const std::string& systemctl);
    static std::string DefaultSearchPath();

private:
    void Enqueue(std::function<void()> job);
    void WorkerLoop();
    void ScheduleNow(const Reminder& reminder, const std::string& due,
                     const NotificationChannel& channel);
    void CancelNow();
    void KeepInDataFolder(const Reminder& reminder, const std::string& due,
                          const NotificationChannel& channel, const std::string& why);

    Options options_;
    NotificationChannel channel_;  // main thread; each job has its copy

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace glumhop
