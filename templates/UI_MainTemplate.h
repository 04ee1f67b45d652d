#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the lobby, "UI_Main", in layout units around the screen's centre,
// on the UI camera's layer. Every part is a child of the root pinned to a
// side of the screen, so scripts reach the buttons as "UI_Main/<name>":
// - top: "CoinButton" (the coin balance, "CoinLabel"; opens the coin
//   screen), "SettingsButton", and "HighScore" with "Trophy", "TitleLabel"
//   and "HighScoreLabel";
// - centre: "Character" with "Face1", "Face2" (a blink) and "Foot", the
//   current character's idle layers, over a "Shadow";
// - bottom: "Tray" and "ItemScroll", the carousel (a ScrollView with a
//   centring component; its "Content" clips the slots "1" to "5", each a
//   picture with its "Count"), "LeftButton" and "RightButton", "ItemButton"
//   with the "CurrentItem" picture, "StartButton", and "ShopButton",
//   "QuestButton" (its "Badge" shows while a quest waits for its reward) and
//   "LeaderBoardButton".
// Sprites from the "Lobby" atlas; every button is held down as
// "<sprite>_Pressed".
class UI_MainTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
