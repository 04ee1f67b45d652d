#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the lobby, "UI_Main", in layout units around the screen's centre,
// on the UI camera's layer. Three groups pinned to the screen:
// - "Top": "CoinButton" (the coin balance, "CoinLabel"; opens the coin
//   screen), "SettingsButton", and "HighScore" with "Trophy", "TitleLabel"
//   and "HighScoreLabel";
// - "Character": "Face1", "Face2" (a blink) and "Foot", the current
//   character's idle layers, over a "Shadow";
// - "Bottom": "ItemScroll", the carousel (a ScrollView with a centring
//   component; its "Content" clips the slots "1" to "5", each a picture with
//   its "Count"), "LeftButton" and "RightButton", "ItemButton" with the
//   "CurrentItem" picture, "StartButton", and "ShopButton", "QuestButton"
//   (its "Badge" shows when a quest waits for its reward) and
//   "LeaderBoardButton".
// Sprites from the "Lobby" atlas; every button has a "<sprite>_Pressed" look.
class UI_MainTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
