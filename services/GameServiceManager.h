#pragma once

#include <functional>

namespace glumhop {

// The play-games service. Until it exists the sign-in fails at once: the
// callback is called exactly once, before Login returns, with false. The
// leaderboard post only logs what it would send.
class GameServiceManager {
public:
    static void Login(const std::function<void(bool success)>& callback);
    static void UpdateLeaderBoardScore(int score);
};

}  // namespace glumhop
