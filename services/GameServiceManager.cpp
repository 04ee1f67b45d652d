#include "services/GameServiceManager.h"

#include "core/Debug.h"

namespace glumhop {

void GameServiceManager::Login(const std::function<void(bool success)>& callback) {
    if (callback) callback(false);
}

void GameServiceManager::UpdateLeaderBoardScore(int score) {
    Debug::LogFormat("leaderboard: score {} not posted, no play-games service", score);
}

}  // namespace glumhop
