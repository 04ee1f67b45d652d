#pragma once

#include "services/LocalPlayGames.h"

namespace engine {
class Node;
}

namespace glumhop {

// The desktop play-games service's own windows: the sign-in dialog, the
// leaderboard and achievements board and the unlock toast. They are the
// service's, not the game's screens: each is laid over everything when the
// service asks (the presenters below), not opened through the screen manager.
struct PlayGamesTemplates {
    static constexpr const char* kSignInNode = "UI_PlayGamesSignIn";
    static constexpr const char* kBoardNode = "UI_PlayGamesBoard";
    static constexpr const char* kToastNode = "UI_PlayGamesToast";

    static void BuildSignIn(engine::Node& root);
    static void BuildBoard(engine::Node& root);
    static void BuildToast(engine::Node& root);

    static bool PresentSignIn(PlayGamesSignInRequest request);
    static bool PresentBoard(PlayGamesBoardRequest request);
    static void PresentUnlocked(const std::string& achievementId);
    // Installs the presenters above (and the cloud screen's) in the service.
    static void Install();
};

}  // namespace glumhop
