#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Settings.h"
#include "engine/Host.h"
#include "engine/ui/AtlasRegistry.h"
#include "platform/DataFolderLock.h"
#include "platform/PrefsStore.h"
#include "services/AnalyticsSettings.h"
#include "services/ReminderSettings.h"

namespace glumhop::app {

// Everything a run of the game needs around the host: the data folder, the
// log, the preference store and its flushing, the device facts and the
// game's scenes. Windowed and headless runs share it.
class GameSession {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir;
        int screenWidth = 720;
        int screenHeight = 1280;
        bool quietLog = false;
        std::filesystem::path artDir;  // empty: the packaged art
        // Start as a player who has seen the intro, straight in the lobby.
        bool skipIntro = false;
        AnalyticsSettings analytics;
        ReminderSettings reminders;  // kept in the data folder unless told otherwise
        Settings settings;             // the build's settings (defaults: offline)
    };

    // The session a command line asks for.
    template <class RunOptions>
    static Options From(const RunOptions& o) {
        Options so;
        so.seed = o.seed;
        so.dataDir = o.dataDir;
        so.screenWidth = o.screenWidth;
        so.screenHeight = o.screenHeight;
        so.skipIntro = o.skipIntro;
        so.analytics = o.analytics;
        so.reminders = o.reminders;
        so.settings = o.settings;
        return so;
    }

    // Fails (returns null, reason in `error`) when the data folder is unusable
    // or another program holds its lock (the reason names the process).
    static std::unique_ptr<GameSession> Create(const Options& options, std::string& error);
    ~GameSession();

    engine::Host& Host() { return *host_; }
    platform::PrefsStore& Prefs() { return *prefs_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    const engine::AtlasRegistry& Atlases() const { return atlases_; }

    // Opens the first scene; it becomes active at the start of the next frame.
    void Start();
    // The normal end: quit notifications, then the final flush.
    void Quit();

private:
    GameSession() = default;
    // First, so it is let go of last: after the final save.
    std::unique_ptr<platform::DataFolderLock> lock_;
    std::filesystem::path dataDir_;
    engine::AtlasRegistry atlases_;  // before the host: the scenes point into it
    std::unique_ptr<platform::PrefsStore> prefs_;
    std::unique_ptr<engine::Host> host_;
    bool quit_ = false;
};

}  // namespace glumhop::app
