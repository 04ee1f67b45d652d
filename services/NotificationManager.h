#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "services/ReminderScheduler.h"
#include "services/ReminderSettings.h"

namespace engine {
class Host;
}

namespace glumhop {

// The reminder that brings the player back: scheduled 12 hours ahead when
// the player leaves the game (to the background or by quitting), cancelled
// when they come back and at start, so only one is ever pending and none
// fires while the game is open. The platform keeps the reminder; the
// scheduler is set per game by the program (the desktop's, or a stand-in in
// tests). It lives across play-field loads.
class NotificationManager : public MonoSingleton<NotificationManager> {
public:
    static constexpr const char* kChannelId = "GlumhopNotification";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 4;
    static constexpr int kReminderSeconds = 12 * 60 * 60;

    // The scheduler and settings of the game on `host`; without a scheduler
    // reminders go nowhere.
    static void SetScheduler(engine::Host& host, std::unique_ptr<ReminderScheduler> scheduler,
                             ReminderSettings settings = {});
    static ReminderScheduler* Scheduler(engine::Host& host);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The start-up hook, once the tables are in: Init_LocalPush.
    void Init() { Init_LocalPush(); }
    // Registers the channel, then cancels every scheduled reminder.
    void Init_LocalPush();
    void CloseAllLocalPush();
    // Cancels all, then schedules the reminder.
    void CheckLocalPush();
    // One reminder firing `scheduleTime` seconds from now; `id` is not used.
    void ScheduleNotification(const std::string& title, const std::string& desc, int scheduleTime,
                              int id);

private:
    ReminderScheduler* CurrentScheduler();
    // Until the tables are in there is no text to remind with.
    bool isInit_ = false;
};

}  // namespace glumhop
