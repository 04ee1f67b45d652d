#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the pause screen: a dimmed field and a centred card (600 x 860)
// with the title, the score and best score, the coins, the quest block
// ("Quest/Progressing" or "Quest/AllClear"), the switches "BGMButton" and
// "SFXButton" and the "BackButton" that resumes.
// Atlas "HUD": pause_panel, pause_ribbon, pause_coins, hud_coin, quest_box,
// quest_bar_back, quest_bar_fill, reward_frame, quest_star, BGM_ON/OFF,
// SFX_ON/OFF, button_resume; the reward boost icons are in "Common".
class InGameUI_PauseTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
