/*
 * Owns the play-games service and puts sign-in in front of the actions that need it. The service
 * is made once, by Awake or by the first Backend() call, and Update steps it afterwards. SignedIn
 * is the shared gate: it runs an action at once when signed in, otherwise after one successful
 * login. The achievement rules reach the same service through a small adapter that Awake installs
 * and OnDestroy removes.
 */
#include "services/GameServiceManager.h"

#include "core/Debug.h"
#include "data/AchievementService.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "services/GPG_CloudSaveSystem.h"
#include "services/LocalPlayGames.h"

namespace glumhop {

namespace {

GameServiceManager::BackendFactory& FactorySlot() {
    // A function-local static is built on first use, so a factory can be set even during static
    // initialisation.
    static GameServiceManager::BackendFactory factory;
    return factory;
}

// The achievement rules ask the play-games service through this.
class ServiceAchievements final : public AchievementService {
public:
    void UnlockAchievement(const std::string& code, std::function<void(bool)> done) override {
        GameServiceManager* gsm = GameServiceManager::Instance();
        if (!gsm || !gsm->IsLogin()) {
            // The caller gets its answer even when nothing is sent, so it is not left waiting.
            if (done) done(false);
            return;
        }
        gsm->Backend().ReportProgress(code, 100.0, std::move(done));
    }
    bool MayUnlock() const override {
        const GameServiceManager* gsm = GameServiceManager::Instance();
        return gsm && gsm->IsLogin();
    }
};

// Lives as long as the program, so the pointer given to SetCurrent does not dangle when a manager
// is destroyed.
ServiceAchievements gAchievements;

}  // namespace

void GameServiceManager::SetBackendFactory(BackendFactory factory) {
    // Read only when a manager makes its service; a manager that already has one keeps it.
    FactorySlot() = std::move(factory);
}

void GameServiceManager::MakeBackend() {
    // Awake and Backend() both come here in either order, and only the first call may build and
    // initialise.
    if (backend_) return;
    if (FactorySlot()) backend_ = FactorySlot()();
    // Also covers a factory that returned null, so backend_ is set from here on.
    if (!backend_)
        backend_ = std::make_unique<LocalPlayGames>(DataManager::DataFolder(),
                                                    LocalPlayGames::DefaultSettings());
    PlayGamesClientConfiguration config;
    config.enableSavedGames = true;
    config.debugLog = true;
    backend_->Initialize(config);
    backend_->Activate();
}

void GameServiceManager::Awake() {
    engine::Node* node = GetNode();
    // True only for a direct child of the root: the parent exists and has no parent itself.
    if (node && node->Parent() && !node->Parent()->Parent()) GetHost()->DontDestroyOnLoad(node);
    MakeBackend();
    AchievementService::SetCurrent(&gAchievements);
}

void GameServiceManager::OnDestroy() {
    UnregisterGameEvent();
    // Another achievement service set in the meantime is left in place.
    if (&AchievementService::Current() == &gAchievements) AchievementService::SetCurrent(nullptr);
}

void GameServiceManager::Update() {
    if (backend_) backend_->Step();
}

PlayGamesBackend& GameServiceManager::Backend() {
    MakeBackend();
    return *backend_;
}

bool GameServiceManager::IsLogin() const {
    // Does not make the service, so before the first use the answer is simply false.
    return backend_ && backend_->IsSignedIn();
}

void GameServiceManager::Login(std::function<void(bool)> callBack) {
    Backend().SignIn([callBack = std::move(callBack)](bool ok) {
        // SignIn is handed a callable in any case; the check for an empty callBack happens here.
        if (callBack) callBack(ok);
    });
}

void GameServiceManager::LogOut() {
    Backend().SignOut();
}

void GameServiceManager::UnlockAchievement(const std::string& id) {
    if (!IsLogin()) return;
    Backend().ReportProgress(id, 100.0, [id](bool confirmed) {
        // The unlock is recorded in the player's data only once the service confirms it, so a
        // failed report leaves the data unchanged.
        if (confirmed) DataManager::GetData().achievementInfo.SubmitAchievement(id);
    });
}

void GameServiceManager::UpdateLeaderBoardScore(int score) {
    for (const auto& row : UserDataContext::achievementTable()) {
        // Null rows and other groups are skipped. The first leaderboard row decides: its empty
        // code ends the call without a report, and later rows are not tried.
        if (!row || row->ach_group != GroupType::LEADERBOARD) continue;
        if (row->android_code.empty()) return;
        Backend().ReportScore(static_cast<std::int64_t>(score), row->android_code);
        return;
    }
}

void GameServiceManager::SignedIn(std::function<void()> action, std::function<void()> fail) {
    if (IsLogin()) {
        // action must not be empty, since it is called unchecked; fail may be.
        action();
        return;
    }
    Login([action = std::move(action), fail = std::move(fail)](bool ok) {
        if (ok) {
            action();
        } else if (fail) {
            fail();
        }
    });
}

void GameServiceManager::ShowLeaderBoardUI(std::function<void()> fail_callBack) {
    SignedIn([this] { Backend().ShowLeaderboardUI(); }, std::move(fail_callBack));
}

void GameServiceManager::SaveCloud(std::function<void(bool)> fail_callBack) {
    SignedIn([] { GPG_CloudSaveSystem::Instance().showSaveUI(); },
             [fail_callBack] {
                 // Called only with false, when the sign-in fails. A cancelled picker is not
                 // reported here.
                 if (fail_callBack) fail_callBack(false);
             });
}

void GameServiceManager::LoadCloud(std::function<void(bool)> fail_callBack) {
    SignedIn([] { GPG_CloudSaveSystem::Instance().showLoadUI(); },
             [fail_callBack] {
                 if (fail_callBack) fail_callBack(false);
             });
}

}  // namespace glumhop
