#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "services/PlayGamesBackend.h"

namespace glumhop {

// The play-games service as the game uses it: sign-in, achievement unlocks,
// the leaderboard, and cloud saves and loads, each signing in first when
// needed (once; no second attempt). One per running game, made on first use
// and kept across scene loads; it steps the service each frame so the
// service's answers arrive on the main thread.
class GameServiceManager : public EventSingleton<GameServiceManager> {
public:
    using BackendFactory = std::function<std::unique_ptr<PlayGamesBackend>()>;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent&) override {}

    bool IsLogin() const;
    void Login(std::function<void(bool success)> callBack);
    void LogOut();
    void UnlockAchievement(const std::string& id);
    void UpdateLeaderBoardScore(int score);
    void ShowLeaderBoardUI(std::function<void()> fail_callBack);
    void SaveCloud(std::function<void(bool)> fail_callBack);
    void LoadCloud(std::function<void(bool)> fail_callBack);

    PlayGamesBackend& Backend();

    // Who makes the service of a new manager: the desktop's own service on
    // the data folder unless another was set (tests). Null restores it.
    static void SetBackendFactory(BackendFactory factory);

private:
    void SignedIn(std::function<void()> action, std::function<void()> fail);
    void MakeBackend();

    std::unique_ptr<PlayGamesBackend> backend_;
};

}  // namespace glumhop
