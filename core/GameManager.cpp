/*
 * Runs the game's start-up, with a version check beside it. Awake applies the build settings,
 * parses the stored document and starts GetServerData, which retries until a document reads or the
 * built-in one is taken. Separately, Start on the title scene begins the data download; its
 * completion prepares tables, audio, analytics and notifications through hooks, then loads the
 * play scene. If the data or the tables fail, that chain stops and startupFailure_ keeps the
 * reason. Hooks and the version document come from the current session, and an unset hook just
 * skips its step.
 */
#include "core/GameManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/BuildSettings.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/HttpRequest.h"

namespace glumhop {
namespace {

struct GameManagerShared {
    GameManager::Hooks hooks;
    std::optional<VersionCheck> version;
};

// Looked up through the current session on every call, so no copy of this state is held in a
// static here.
GameManagerShared& Shared() {
    return GameSession::Current().Get<GameManagerShared>();
}

}  // namespace

GameManager::Hooks& GameManager::hooks() {
    return Shared().hooks;
}

std::optional<VersionCheck>& GameManager::version() {
    return Shared().version;
}

std::string GameManager::FallbackDocument() {
    nlohmann::json doc = nlohmann::json::object();
    // The value is a string that contains array text, not a nested JSON array; the number below is
    // likewise a string.
    doc["Ad_Frequency"] = "[[10,2],[15,1],[20,1],[1000000,1]]";
    doc["Target_Url"] = BuildSettings::Current().fallbackTargetUrl;
    doc["Shop_Ad_Time"] = "600";
    return doc.dump();
}

// Returns true only if the text was read; otherwise version() is left empty. The text is stored
// for the next start in both cases.
bool GameManager::ParsingVersionCheck(const std::string& jsonText) {
    version().reset();
    version() = VersionCheck::Read(jsonText);
    QXUtil::Prefs_Set(std::string(kVersionCheckPref), jsonText);
    return version().has_value();
}

// Takes width over height and tests from the narrowest shape up, so the order of the lines
// matters: 1080 by 1920 gives 0.5625, passes the first three limits and lands on 9v16. Anything
// wider than the last limit also gets 9v16.
ResolutionType GameManager::ResolutionOfAspect(float a) {
    if (a < 0.47f) return ResolutionType::resolution_9v19_5;
    if (a < 0.49f) return ResolutionType::resolution_9v18_5;
    // Inclusive, because 9 by 18 is exactly 0.5 and would otherwise fall through to 9v16.
    if (a <= 0.5f) return ResolutionType::resolution_9v18;
    if (a < 0.57f) return ResolutionType::resolution_9v16;
    if (a < 0.63f) return ResolutionType::resolution_10v16;
    if (a <= kWidestPortraitAspect) return ResolutionType::resolution_3v4;
    return ResolutionType::resolution_9v16;
}

// Without a host or a positive height the previous value stays, which also avoids a division by
// zero.
void GameManager::CheckResolution() {
    const engine::Host* host = GetHost();
    if (!host || host->ScreenHeight() <= 0) return;
    currentResolution = ResolutionOfAspect(static_cast<float>(host->ScreenWidth()) /
                                           static_cast<float>(host->ScreenHeight()));
}

void GameManager::Awake() {
    _instance = this;
    engine::Host* host = GetHost();
    host->targetFrameRate = 60;
    host->vSyncCount = 0;
    host->DontDestroyOnLoad(GetNode());
    const BuildSettings& settings = BuildSettings::Current();
    projectType = settings.projectType;
    isAssetBundle = settings.isAssetBundle;
    CheckResolution();
    if (hooks().initAdverts) hooks().initAdverts();
    // The document of the last start, until a fresh one arrives; a stored
    // text that does not read is of no consequence.
    const std::string key(kVersionCheckPref);
    if (QXUtil::Prefs_HasKey(key)) ParsingVersionCheck(QXUtil::Prefs_Get(key, std::string()));
    StartRoutine("GetServerData", GetServerData());
}

void GameManager::Start() {
    const engine::Scene* scene = GetHost()->ActiveScene();
    if (!scene || scene->Name() != "Title") return;
    CheckResolution();
    DownloadAssetBundle();
}

void GameManager::DownloadAssetBundle() {
    Hooks& h = hooks();
    if (h.subscribeBundles) {
        // Subscribed before the download starts, so a completion reported from within
        // startDownload still reaches the callback.
        bundleHandle_ = h.subscribeBundles([this](bool ok) { OnCompleteAssetBundle(ok); });
        subscribed_ = true;
    }
    if (h.startDownload) h.startDownload();
}

void GameManager::OnCompleteAssetBundle(bool isSuccess) {
    Hooks& h = hooks();
    // The flag keeps an unset handle from being passed on when nothing was subscribed.
    if (subscribed_ && h.unsubscribeBundles) h.unsubscribeBundles(bundleHandle_);
    subscribed_ = false;
    isAssetBundleInit = isSuccess;
    if (!isSuccess) {
        const std::string why = h.bundleError ? h.bundleError() : std::string();
        startupFailure_ = why.empty() ? "the data tables could not be loaded" : why;
        spdlog::error("start-up: {}; staying on the title", startupFailure_);
        return;
    }
    std::string why;
    // Tables come before the other set-up and can still turn a good download into a failure. An
    // unset hook counts as success.
    if (h.initTables && !h.initTables(why)) {
        isAssetBundleInit = false;
        startupFailure_ = why.empty() ? "the data tables could not be read" : why;
        spdlog::error("start-up: {}; staying on the title", startupFailure_);
        return;
    }
    if (h.initAudio) h.initAudio();
    if (h.initAnalytics) h.initAnalytics();
    if (h.initNotifications) h.initNotifications();
    StartRoutine("LoadMainScene", LoadMainScene());
}

// Saves only on entering the pause, not on resuming; an unset hasRecord hook counts as no record.
void GameManager::OnApplicationPause(bool paused) {
    // Nothing loaded means nothing to lose; saving then would write a fresh
    // record over the player's.
    if (paused && hooks().hasRecord && hooks().hasRecord() && hooks().saveRecord)
        hooks().saveRecord();
}

void GameManager::OnApplicationQuit() {
    // Also only a loaded record: a start whose tables failed has none.
    if (hooks().hasRecord && hooks().hasRecord() && hooks().saveRecord) hooks().saveRecord();
}

engine::Routine GameManager::GetServerData() {
    for (;;) {
        version().reset();
        ++maxCall;
        const BuildSettings& settings = BuildSettings::Current();
        bool read = false;
        if (settings.checkServiceHost.empty()) {
            if (maxCall == 1) spdlog::info("version check: no check service is set");
        } else {
            platform::HttpOptions options;
            options.connectTimeoutSeconds = settings.connectTimeoutSeconds;
            options.requestTimeoutSeconds = settings.requestTimeoutSeconds;
            options.extraCaFile = settings.checkServiceCaFile;
            options.maxBodyBytes = QXJson::kMaxBytes;
            checkRequest_ = platform::HttpRequest::Get(
                fmt::format("https://{}/{}", settings.checkServiceHost, kCheckServicePath),
                options);
            while (!checkRequest_->IsDone()) co_await engine::NextFrame{};
            // Moving the request out empties the member, so IsCheckInFlight turns false before the
            // result is handled.
            const std::shared_ptr<platform::HttpRequest> request = std::move(checkRequest_);
            if (request->Failed())
                spdlog::warn("version check {} of {}: {}", maxCall, kMaxCalls, request->Describe());
            else if (!(read = ParsingVersionCheck(request->Body())))
                spdlog::warn("version check {} of {}: the document does not read", maxCall,
                             kMaxCalls);
        }
        if (read) co_return;
        // The wait follows the last failed try too, so the built-in document arrives one full
        // delay after it. With no service set, the rounds consist of this wait alone.
        co_await engine::Seconds{kRetrySeconds};
        if (maxCall >= kMaxCalls) {
            spdlog::info("version check: using the built-in document");
            ParsingVersionCheck(FallbackDocument());
            co_return;
        }
    }
}

bool GameManager::IsCheckInFlight() const {
    return checkRequest_ && !checkRequest_->IsDone();
}

// Turns true once LoadMainScene allows activation, which can be before the load is done.
bool GameManager::IsMainSceneReady() const {
    return mainSceneLoad_ && mainSceneLoad_->allowSceneActivation;
}

engine::Routine GameManager::LoadMainScene() {
    const std::shared_ptr<engine::SceneLoad> load = GetHost()->LoadSceneAsync("Main");
    mainSceneLoad_ = load;
    // Activation is held back until progress reaches 0.9, then allowed; the second loop waits for
    // the load to finish.
    load->allowSceneActivation = false;
    while (!load->isDone && load->progress < 0.9f) co_await engine::NextFrame{};
    load->allowSceneActivation = true;
    while (!load->isDone) co_await engine::NextFrame{};
    spdlog::info("start-up: the play scene is up");
}

// Counts first, so a show hook that consults the count already sees this game over.
void GameManager::ViewInterstitail() {
    const Hooks& h = hooks();
    if (h.countGameOver) h.countGameOver();
    if (h.showInterstitial) h.showInterstitial();
}

}  // namespace glumhop
