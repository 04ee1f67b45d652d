#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "services/AnalyticsSettings.h"
#include "services/ReminderSettings.h"
#include "app/Settings.h"

namespace glumhop::app {

// What `glumhop --headless` runs.
struct HeadlessOptions {
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::uint64_t frames = 600;
    std::optional<std::filesystem::path> script;
    std::optional<std::string> trace;  // a file, or "-" for standard output
    int screenWidth = 720;
    int screenHeight = 1280;
    std::optional<std::filesystem::path> dumpScene;
    bool autoplay = false;  // a bot plays (see AutoPlayer)
    bool skipIntro = false;  // start in the lobby even on a first start
    // Every input of the run (the script's and the bot's) written as a script
    // that replays it without the bot.
    std::optional<std::filesystem::path> recordScript;
    // Windowed: the number of frames was asked for, so the window steps one
    // frame per picture and closes after the last one.
    bool framesGiven = false;
    std::optional<std::filesystem::path> screenshot;  // windowed: the last frame as PNG
    AnalyticsSettings analytics;
    ReminderSettings reminders;
    Settings settings;  // the settings file's, with the command line's changes
    // When the tables do not load: stop the run (headless) or keep the
    // title, which says so (the window).
    bool stopOnStartupFailure = true;
    // Each frame waits for the network (the version check, the bundle), so
    // a headless run steps the same frames however fast its network is; the
    // window's frames go on, its title showing the progress.
    bool framesWaitForNetwork = true;
};

// Runs the real game without a window for a number of fixed frames, applying
// the script's actions before the frame they name, tracing every bus raise,
// and quitting the normal way at the end. Returns the process exit status;
// problems are reported to `err` in one line.
int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// Layout point of a lane tap: the middle of the left, centre or right third.
void LaneTapPoint(const std::string& lane, float layoutHeight, float& x, float& y);

}  // namespace glumhop::app
