#pragma once

#include <string>

namespace glumhop {

// The one notification channel the game's reminders go out on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4: high
};

// One reminder: shown `delaySeconds` from the moment it is scheduled.
struct Reminder {
    std::string title;
    std::string text;
    int delaySeconds = 0;
};

// Where reminders are kept until they are due: the desktop's timer and
// notifier, or a stand-in. The game never waits for it.
class ReminderScheduler {
public:
    virtual ~ReminderScheduler() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Adds a reminder; the caller cancels the earlier ones first.
    virtual void Schedule(const Reminder& reminder) = 0;
    // Cancels every reminder of the game; nothing pending is fine.
    virtual void CancelAll() = 0;
};

}  // namespace glumhop
