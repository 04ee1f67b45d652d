#include "app/GameSession.h"

#include "app/ArtLoader.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameBoot.h"
#include "core/BuildSettings.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/Logging.h"
#include "ui/UIController.h"
#include "services/AnalyticsManager.h"
#include "services/DesktopReminders.h"
#include "services/LocalAnalytics.h"
#include "services/NotificationManager.h"
#include "services/Links.h"

namespace glumhop::app {

std::unique_ptr<GameSession> GameSession::Create(const Options& options, std::string& error) {
    if (auto problem = platform::CheckDataFolder(options.dataDir)) {
        error = *problem;
        return nullptr;
    }
    // Two programs on one folder would each save their own record over the
    // other's, so the folder is ours alone until the session ends.
    auto lock = platform::DataFolderLock::Acquire(options.dataDir, &error);
    if (!lock) return nullptr;
    std::unique_ptr<GameSession> s(new GameSession);
    s->lock_ = std::move(lock);
    s->dataDir_ = options.dataDir;
    platform::InitLogging(options.dataDir, options.quietLog);
    // Only safe under the lock: no one else can be half-way through a write.
    platform::RemoveStaleTemporaries(options.dataDir);

    DataManager::SetDataFolder(options.dataDir);
    s->prefs_ = std::make_unique<platform::PrefsStore>(options.dataDir);
    s->prefs_->Load();

    s->host_ = std::make_unique<engine::Host>(options.seed);
    engine::Host& host = *s->host_;
    // The game-wide state belongs to the host, so the store is handed over
    // once the host is running.
    QXUtil::SetPrefsStore(s->prefs_.get());
    host.SetScreenSize(options.screenWidth, options.screenHeight);
    host.Device() = engine::DeviceInfo::Detect(options.dataDir, GLUMHOP_VERSION);
    host.Device().productName = "Glumhop";
    // The build's settings belong to this host's game; downloaded bundles
    // are kept in the data folder.
    BuildSettings& build = glumhop::GameSession::Of(host).Get<BuildSettings>();
    build = options.settings.build;
    build.bundleCacheFolder = options.dataDir / "bundles";
    Links::SetAddresses(options.settings.links);

    // Preferences reach the disk at most once a frame, and always when the
    // application goes to the background or quits.
    platform::PrefsStore* prefs = s->prefs_.get();
    host.AddEndOfFrameHook([prefs] {
        if (prefs->IsDirty()) prefs->Flush();
    });
    host.AddApplicationHook([prefs](engine::ApplicationEvent e) {
        if (e != engine::ApplicationEvent::Foreground) prefs->Flush();
    });
    // The desktop's analytics and reminders, kept with the game's state.
    AnalyticsManager::SetBackend(
        host, std::make_unique<LocalAnalytics>(options.dataDir, options.analytics));
    DesktopReminders::Options reminders;
    reminders.dataDir = options.dataDir;
    reminders.useDesktop = options.reminders.useDesktop;
    NotificationManager::SetScheduler(host, std::make_unique<DesktopReminders>(reminders),
                                      options.reminders);
    // The art is optional to the game's logic: without it sprites only lose
    // their pictures, so a missing folder is a warning.
    std::string artError;
    const std::filesystem::path artDir =
        options.artDir.empty() ? PackagedArtFolder() : options.artDir;
    if (!LoadAtlases(artDir, s->atlases_, artError)) spdlog::warn("art: {}", artError);
    RegisterGameScenes(host, &s->atlases_);
    UIController::introSkipped(host) = options.skipIntro;
    spdlog::info("Glumhop {} starting, data folder {}", GLUMHOP_VERSION, options.dataDir.string());
    spdlog::info("packaged data: tables {}, art {}, sounds {}",
                 AssetBundleManager::PackagedDataFolder().string(), artDir.string(),
                 AssetBundleManager::PackagedSoundFolder().string());
    return s;
}

GameSession::~GameSession() {
    if (host_) {
        Quit();
        host_.reset();  // and with it the game-wide state
    }
}

void GameSession::Start() {
    host_->LoadScene(FirstSceneName());
}

namespace {
// The process's peak resident memory in KiB (VmHWM), 0 when unknown.
long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}
}  // namespace

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    host_->NotifyApplication(engine::ApplicationEvent::Quit);
    spdlog::info("quit after {} frames, peak memory {} MiB", host_->GetTime().frameCount,
                 PeakMemoryKiB() / 1024);
}

}  // namespace glumhop::app
