/*
 * Schedules a reminder when the game is paused or quit and cancels it on resume. The scheduler and
 * its settings sit in the host's session rather than in the component, so SetScheduler needs no
 * instance. The pause and quit hooks do nothing until Init_LocalPush has run. Without a host or a
 * scheduler, scheduling and cancelling are skipped.
 */
#include "services/NotificationManager.h"

#include "core/GameSession.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

namespace {
struct NotificationShared {
    std::unique_ptr<ReminderScheduler> scheduler;
    ReminderSettings settings;
};

NotificationShared& NotificationSharedOf(engine::Host& host) {
    return GameSession::Of(host).Get<NotificationShared>();
}
}  // namespace

void NotificationManager::SetScheduler(engine::Host& host,
                                       std::unique_ptr<ReminderScheduler> scheduler,
                                       ReminderSettings settings) {
    NotificationShared& shared = NotificationSharedOf(host);
    // Replacing the scheduler destroys the previous one, so a raw pointer obtained from Scheduler
    // must not be kept across this call.
    shared.scheduler = std::move(scheduler);
    shared.settings = settings;
}

ReminderScheduler* NotificationManager::Scheduler(engine::Host& host) {
    return NotificationSharedOf(host).scheduler.get();
}

ReminderScheduler* NotificationManager::CurrentScheduler() {
    engine::Host* host = GetHost();
    return host ? Scheduler(*host) : nullptr;
}

void NotificationManager::Awake() {
    engine::Node* node = GetNode();
    // True only for a node with exactly one ancestor; a root node or one nested deeper is left
    // alone.
    if (node && node->Parent() && !node->Parent()->Parent()) GetHost()->DontDestroyOnLoad(node);
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (paused)
        CheckLocalPush();
    else
        CloseAllLocalPush();
}

// Quitting on the desktop is leaving the game, as going to the background is
// on a phone.
void NotificationManager::OnApplicationQuit() {
    CheckLocalPush();
}

void NotificationManager::Init_LocalPush() {
    if (ReminderScheduler* scheduler = CurrentScheduler())
        scheduler->RegisterChannel(
            {kChannelId, kChannelName, kChannelDescription, kChannelImportance});
    // Set before the cancel below, because CloseAllLocalPush returns at once while the flag is
    // false and a reminder still pending would survive the start.
    isInit_ = true;
    CloseAllLocalPush();
}

void NotificationManager::CloseAllLocalPush() {
    if (!isInit_) return;
    if (ReminderScheduler* scheduler = CurrentScheduler()) scheduler->CancelAll();
}

void NotificationManager::CheckLocalPush() {
    if (!isInit_) return;
    // A pause followed by a quit comes through here twice; cancelling first leaves one reminder,
    // not two. It happens even with reminders disabled, since that setting is checked only in
    // ScheduleNotification.
    CloseAllLocalPush();
    engine::Host* host = GetHost();
    // Looked up, not made: at quit a fresh table manager would hold nothing.
    auto* tables = host ? host->FindObjectOfType<TableManager>() : nullptr;
    const std::string title =
        host && !host->Device().productName.empty() ? host->Device().productName : "Glumhop";
    const std::string text = tables ? tables->GetCaption("push_0001") : "push_0001";
    ScheduleNotification(title, text, kReminderSeconds, 0);
}

void NotificationManager::ScheduleNotification(const std::string& title, const std::string& desc,
                                               int scheduleTime, int /*id*/) {
    engine::Host* host = GetHost();
    if (!host || !NotificationSharedOf(*host).settings.enabled) return;
    if (ReminderScheduler* scheduler = Scheduler(*host))
        scheduler->Schedule({title, desc, scheduleTime});
}

}  // namespace glumhop
