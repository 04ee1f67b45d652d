/*
 * Turns reminder calls from the main thread into jobs for one worker thread, which runs the
 * desktop programs or falls back to a file. Schedule and CancelAll copy what they need into a job
 * and return at once; ScheduleNow and CancelNow then run on the worker in the order asked. The
 * mutex guards the queue and the busy and stopping flags, and is released while a job runs. The
 * unit name and the file name are fixed, so there is one place for a pending reminder of each
 * kind.
 */
#include "services/DesktopReminders.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "data/DateTime.h"
#include "platform/AtomicFile.h"
#include "services/ChildProcess.h"

namespace glumhop {

namespace {
// The service manager expands $VAR in a unit's command line; "$$" is its
// literal dollar, so a text reaches the notifier as it was written.
std::string UnitArgument(const std::string& text) {
    // For example, "Win $5" becomes "Win $$5".
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// Importance 5 and above is critical, 3 and 4 are normal, and 2 and below is low.
const char* UrgencyOf(int importance) {
    if (importance >= 5) return "critical";
    if (importance <= 2) return "low";
    return "normal";
}
}  // namespace

DesktopReminders::DesktopReminders(Options options)
    : options_(std::move(options)), worker_([this] { WorkerLoop(); }) {}

// The flag is set under the mutex so the worker cannot miss the wake-up between testing it and
// going to sleep. The lock is released before the join because the worker needs it to finish.
DesktopReminders::~DesktopReminders() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::string DesktopReminders::DefaultSearchPath() {
    const char* path = std::getenv("PATH");
    return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::vector<std::string> DesktopReminders::ScheduleCommand(const std::string& systemdRun,
                                                           const std::string& notifySend,
                                                           const NotificationChannel& channel,
                                                           const Reminder& reminder) {
    // Everything up to notifySend is for systemd-run, and the rest is the notifier's own command
    // line. A delay of 3600 gives "--on-active=3600", which counts in seconds from the moment the
    // timer starts.
    return {systemdRun, "--user", "--quiet",
            // A reminder that fired (or failed) leaves nothing behind to
            // block the next one of the same name.
            "--collect", "--on-active=" + std::to_string(reminder.delaySeconds),
            std::string("--unit=") + kUnitName,
            "--description=" + UnitArgument(reminder.title + " reminder"), notifySend,
            "--app-name=" + UnitArgument(reminder.title),
            std::string("--urgency=") + UrgencyOf(channel.importance),
            // Whatever the texts begin with, they are texts, not options.
            "--", UnitArgument(reminder.title), UnitArgument(reminder.text)};
}

std::vector<std::string> DesktopReminders::CancelCommand(const std::string& systemctl) {
    // Stopping the timer unit is enough to cancel, since the notifier's service starts only when
    // the timer fires.
    return {systemctl, "--user", "--quiet", "stop", std::string(kUnitName) + ".timer"};
}

// Applies to reminders scheduled from now on; jobs already queued keep the channel they copied.
void DesktopReminders::RegisterChannel(const NotificationChannel& channel) {
    channel_ = channel;
}

void DesktopReminders::Schedule(const Reminder& reminder) {
    // The clock is the game's, read here on the main thread.
    const std::string due =
        DateTime::FromTimePoint(QXUtil::GetTime()).AddSeconds(reminder.delaySeconds).ToString();
    Enqueue([this, reminder, due, channel = channel_] { ScheduleNow(reminder, due, channel); });
}

void DesktopReminders::CancelAll() {
    // Goes through the same queue as Schedule, so a cancel followed by a new reminder cannot
    // remove the new one.
    Enqueue([this] { CancelNow(); });
}

void DesktopReminders::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the worker takes a job off before running it, so busy_ covers
    // the last one.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void DesktopReminders::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DesktopReminders::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Queued work is finished even when stopping: a reminder asked for at
        // quit must still be scheduled.
        if (jobs_.empty()) {
            if (stopping_) return;
            continue;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so the main thread can queue more work without waiting for
        // a slow program.
        lock.unlock();
        // An exception leaving the thread function would end the whole game; caught here, it costs
        // only this job.
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogWarningFormat("reminder: {}", e.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

// Tries the timer first and writes the file when any step towards it fails, passing on the reason
// for the log. A timer of the same name that is still waiting makes systemd-run refuse, so
// replacing a reminder takes a cancel first.
void DesktopReminders::ScheduleNow(const Reminder& reminder, const std::string& due,
                                   const NotificationChannel& channel) {
    if (!options_.useDesktop) {
        KeepInDataFolder(reminder, due, channel, "desktop reminders are not used by this run");
        return;
    }
    const std::string systemdRun = ChildProcess::Find("systemd-run", options_.searchPath);
    if (systemdRun.empty()) {
        KeepInDataFolder(reminder, due, channel, "systemd-run is not installed");
        return;
    }
    const std::string notifySend = ChildProcess::Find("notify-send", options_.searchPath);
    if (notifySend.empty()) {
        KeepInDataFolder(reminder, due, channel, "notify-send is not installed");
        return;
    }
    const ChildProcess::Result r =
        ChildProcess::Run(ScheduleCommand(systemdRun, notifySend, channel, reminder));
    // Covers both a program that could not be started and one that exited with an error. Its
    // stderr text is preferred as the reason, with the exit status used when it wrote nothing.
    if (!r.Succeeded()) {
        KeepInDataFolder(
            reminder, due, channel,
            "the user service manager did not take the timer (" +
                (r.errorText.empty() ? "exit status " + std::to_string(r.exitCode) : r.errorText) +
                ")");
        return;
    }
    Debug::LogFormat("reminder: {}.timer fires in {} s", kUnitName, reminder.delaySeconds);
}

void DesktopReminders::CancelNow() {
    if (options_.useDesktop) {
        const std::string systemctl = ChildProcess::Find("systemctl", options_.searchPath);
        // A timer that is not there is the usual case: nothing to report.
        if (!systemctl.empty()) ChildProcess::Run(CancelCommand(systemctl));
    }
    // The file is removed whether or not the desktop is used, as an earlier fallback may have left
    // one. With an error code, a missing file returns false without throwing, and nothing is
    // logged.
    std::error_code ec;
    if (std::filesystem::remove(options_.dataDir / kFileName, ec))
        Debug::Log("reminder: the pending reminder in the data folder is cancelled");
}

void DesktopReminders::KeepInDataFolder(const Reminder& reminder, const std::string& due,
                                        const NotificationChannel& channel,
                                        const std::string& why) {
    nlohmann::ordered_json doc;
    doc["title"] = reminder.title;
    doc["text"] = reminder.text;
    doc["channel"] = channel.id;
    doc["due"] = due;
    // Bytes that are not valid UTF-8 are written as replacement characters; the default handling
    // would throw and lose the reminder.
    const std::string text =
        doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    const std::filesystem::path path = options_.dataDir / kFileName;
    // An empty data folder is tested first, because the path would then be relative and the file
    // would land in the working folder.
    if (options_.dataDir.empty() || !platform::WriteFileAtomically(path, text, &error)) {
        Debug::LogWarningFormat("reminder: {}; the reminder due {} could not be kept: {}", why, due,
                                error);
        return;
    }
    Debug::LogFormat("reminder: {}; pending reminder due {} kept in {}", why, due, path.string());
}

}  // namespace glumhop
