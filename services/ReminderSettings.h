#pragma once

namespace glumhop {

// How reminders are kept; the settings file and the command line fill it.
struct ReminderSettings {
    // Off: no reminder is ever scheduled (one left pending is still cancelled).
    bool enabled = true;
    // The desktop's own timer and notifier (the window); otherwise, as when
    // the desktop lacks them, the pending reminder is kept in the data folder.
    bool useDesktop = false;
};

}  // namespace glumhop
