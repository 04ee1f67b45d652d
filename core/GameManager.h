#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/SharedEnums.h"
#include "core/Singleton.h"
#include "core/VersionCheck.h"
#include "engine/Routine.h"

namespace engine {
struct SceneLoad;
}
namespace platform {
class HttpRequest;
}

namespace glumhop {

// Drives the application from launch to the play field: fixes the frame
// rate, reads the cached version-check document and fetches a fresh one,
// classifies the screen's shape, starts the table loading, initialises the
// managers that need the tables and loads "Main". Afterwards it counts every
// game over and saves the record when the application goes to the
// background or quits. It survives scene loads.
class GameManager : public EventSingleton<GameManager> {
public:
    // The pieces of the layers above that start-up drives, wired by the
    // front end (core knows none of them). Kept in the game session; a hook
    // left empty does nothing.
    struct Hooks {
        std::function<void()> initAdverts;  // ADManager's init
        // Adds a listener to the bundle manager's completion; returns its handle.
        std::function<int(std::function<void(bool)>)> subscribeBundles;
        std::function<void(int)> unsubscribeBundles;
        std::function<void()> startDownload;       // AssetBundleManager::StartDownload
        std::function<std::string()> bundleError;  // why the loading failed
        // TableManager::Init; false with the reason when a table did not read.
        std::function<bool(std::string& why)> initTables;
        std::function<void()> initAudio;          // AudioManager::Init
        std::function<void()> initAnalytics;      // AnalyticsManager's app start
        std::function<void()> initNotifications;  // NotificationManager's init
        // Whether a user record is loaded, and its save.
        std::function<bool()> hasRecord;
        std::function<void()> saveRecord;
        // A game over counted in the record (its UserDieCount), and the
        // advert facade's interstitial.
        std::function<void()> countGameOver;
        std::function<void()> showInterstitial;
    };
    static Hooks& hooks();

    // The check service's path under its root.
    static constexpr const char* kCheckServicePath = "qx_chksvc";
    // The preference entry of the last document received.
    static constexpr const char* kVersionCheckPref = "VersionCheck";
    // Requests made before the built-in document is used, and the wait
    // between two.
    static constexpr int kMaxCalls = 5;
    static constexpr float kRetrySeconds = 2.0f;

    ProjectType projectType = ProjectType::Dev;
    bool isAssetBundle = false;
    ResolutionType currentResolution = ResolutionType::resolution_9v16;
    bool isAssetBundleInit = false;
    int maxCall = 0;

    bool IsAssetBundleInit() const { return isAssetBundleInit; }
    // The last version-check document read; none while a request is in
    // flight or when the last text did not read. Kept in the game session.
    static std::optional<VersionCheck>& version();
    // The built-in document: [[10,2],...], 600 s, the fallback link.
    static std::string FallbackDocument();

    // Reads and stores a document: `version` becomes what it holds (none for
    // an empty or unreadable text) and the text is stored under
    // "VersionCheck". True when it read.
    static bool ParsingVersionCheck(const std::string& jsonText);

    // The shape of a portrait screen of aspect width / height, first match:
    // < 0.47 9:19.5, < 0.49 9:18.5, <= 0.5 9:18, < 0.57 9:16, < 0.63 10:16,
    // <= 0.75 3:4, anything wider 9:16.
    static ResolutionType ResolutionOfAspect(float aspect);
    // The widest aspect classified by its own shape (3:4).
    static constexpr float kWidestPortraitAspect = 0.75f;
    // Sets currentResolution from the screen the host reports.
    void CheckResolution();
    // Subscribes to the bundle manager's completion and starts the loading.
    void DownloadAssetBundle();
    // The end of the table loading; see the class comment.
    void OnCompleteAssetBundle(bool isSuccess);

    // Why the game could not start (the tables did not load), for the log
    // and the title's caption; empty while it can.
    const std::string& StartupFailure() const { return startupFailure_; }
    // Whether "Main" has been asked for (the tables are in), and whether it
    // is loaded and only waits for the next frame to take over.
    bool IsMainSceneRequested() const { return mainSceneLoad_ != nullptr; }
    bool IsMainSceneReady() const;
    // Whether a request to the check service is on its way.
    bool IsCheckInFlight() const;

    // At every game over, as the game-over screen opens: one more run ended
    // in the record, then the interstitial (which shows nothing here).
    static void ViewInterstitail();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void HandleGameEvent(GameEvent&) override {}

private:
    engine::Routine GetServerData();
    engine::Routine LoadMainScene();

    int bundleHandle_ = 0;
    bool subscribed_ = false;
    std::string startupFailure_;
    std::shared_ptr<platform::HttpRequest> checkRequest_;
    std::shared_ptr<engine::SceneLoad> mainSceneLoad_;
};

}  // namespace glumhop
