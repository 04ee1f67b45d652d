#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the quest screen, "UI_Quest", on the UI camera's layer:
// - "CoinButton" pinned to the top (the balance, "CoinLabel"; opens the
//   coins screen);
// - "Window" in the centre: the panel, "Title" with "TitleLabel",
//   "CloseButton", and three pictures of which one shows:
//   "Content" (the quest card: "Highlight" pulsing behind "Card",
//   "DescLabel", "Bar" with "Fill" and "ProgressLabel", "Reward" with the
//   card's "Coin" (and its "ValueLabel"), "Character" and "Item",
//   "CompleteButton" and "SkipButton"), "AllClear" with "AllClearLabel", and
//   "RewardWindow" (the claim's window with its "Prize": "Coin",
//   "Character", "Item"; clip "Reward_Open" plays as it is shown).
// Sprites of the "Quest" atlas; the coin, its pill, the video badge and the
// close button from "GameOver", boost icons from "Common".
class UI_QuestTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
