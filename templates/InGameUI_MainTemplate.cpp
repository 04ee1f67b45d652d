/*
 * Assembles the in-game HUD as a node tree and wires it to the InGameUI_Main component on the
 * root. The component is created first, and the groups below then store in its fields the labels,
 * sprites and nodes that change during a run. The panels hang on Anchor offsets from the screen's
 * top edge, so their own positions stay at zero and only their children carry local offsets. The
 * layer is set last, over the finished tree.
 */
#include "templates/InGameUI_MainTemplate.h"

#include <string>

#include "engine/ui/ProgressBar.h"
#include "gameplay/PlayField.h"
#include "templates/HudWidgets.h"
#include "ui/InGameUI_Main.h"

namespace glumhop {

using engine::Anchor;
using hud::AddLabel;
using hud::AddSprite;
using hud::Child;

namespace {

// A boost badge: a pill with the boost's icon and its bonus text.
engine::Node* Badge(engine::Node& root, const char* name, const char* sprite, float y,
                    engine::Label*& label) {
    // The new label goes back through the reference, so a caller can pass a field of the component
    // and have it filled directly.
    engine::Node* badge = Child(root, name, 0.0f, 0.0f);
    badge->AddComponent<Anchor>(Anchor::Side::TopLeft, 104.0f, y);
    AddSprite(*badge, sprite, 168.0f, 60.0f, 1);
    engine::Node* text = Child(*badge, "Label", 26.0f, 0.0f);
    label = AddLabel(*text, 32, 104.0f, 44.0f, 2, {1.0f, 0.95f, 0.55f, 1.0f});
    return badge;
}

}  // namespace

void InGameUI_MainTemplate::Build(engine::Node& root) {
    auto* hudUI = root.AddComponent<InGameUI_Main>();

    engine::Node* coins = Child(root, "CoinPanel", 0.0f, 0.0f);
    coins->AddComponent<Anchor>(Anchor::Side::TopLeft, 118.0f, -62.0f);
    AddSprite(*coins, "hud_coin_plate", 200.0f, 68.0f, 1);
    engine::Node* icon = Child(*coins, "Icon", -70.0f, 0.0f);
    AddSprite(*icon, "hud_coin", 56.0f, 56.0f, 2);
    hudUI->coinIcon = icon;
    hudUI->coinLabel = AddLabel(*Child(*coins, "CoinLabel", 24.0f, 0.0f), 34, 130.0f, 48.0f, 2,
                                {1.0f, 0.88f, 0.35f, 1.0f});

    engine::Node* score = Child(root, "ScorePanel", 0.0f, 0.0f);
    score->AddComponent<Anchor>(Anchor::Side::Top, 0.0f, -84.0f);
    hudUI->scoreLabel = AddLabel(*Child(*score, "ScoreLabel", 0.0f, 0.0f), 76, 300.0f, 92.0f, 2);
    // Hangs under the score node and so follows its anchor: 84 below the top edge plus 74 makes
    // 158.
    engine::Node* best = Child(*score, "Best", 0.0f, -74.0f);
    AddSprite(*best, "hud_best_plate", 190.0f, 46.0f, 1);
    AddSprite(*Child(*best, "Trophy", -70.0f, 0.0f), "hud_trophy", 38.0f, 38.0f, 2);
    hudUI->highScore = AddLabel(*Child(*best, "BestLabel", 18.0f, 0.0f), 28, 128.0f, 36.0f, 2,
                                {0.86f, 0.80f, 1.0f, 1.0f});

    engine::Node* pause = Child(root, "PauseButton", 0.0f, 0.0f);
    pause->AddComponent<Anchor>(Anchor::Side::TopRight, -68.0f, -68.0f);
    AddSprite(*pause, "hud_pause", 96.0f, 96.0f, 1);
    // The callback holds a plain pointer to the component, which must live as long as the button;
    // both sit in the tree under root.
    hud::AddButton(*pause, [hudUI] { hudUI->OnClickButton_Pause(); });

    // Both badges get the same offset, so they share one spot on the screen.
    hudUI->enableScoreItem =
        Badge(root, "ScoreItem", "badge_score", -140.0f, hudUI->scoreItemLabel);
    hudUI->enableCoinItem = Badge(root, "CoinItem", "badge_coin", -140.0f, hudUI->coinItemLabel);

    // The combo and fever display is not driven yet; it stays hidden.
    engine::Node* combo = Child(root, "Combo", 0.0f, 0.0f);
    combo->AddComponent<Anchor>(Anchor::Side::Top, 0.0f, -230.0f);
    // The label and the fire sprite are children of this node, so switching it switches both.
    hudUI->comboEffect = combo;
    hudUI->comboLabel = AddLabel(*Child(*combo, "ComboLabel", 0.0f, 0.0f), 36, 260.0f, 48.0f, 2);
    hudUI->fireSprite = AddSprite(*Child(*combo, "Fire", 0.0f, 44.0f), "hud_coin", 40.0f, 40.0f, 1);
    engine::Node* fever = Child(root, "Fever", 0.0f, 0.0f);
    fever->AddComponent<Anchor>(Anchor::Side::Top, 0.0f, -290.0f);
    hudUI->feverLabel = AddLabel(*Child(*fever, "FeverLabel", 0.0f, 30.0f), 36, 260.0f, 48.0f, 2);
    engine::Node* bar = Child(*fever, "FeverBar", 0.0f, 0.0f);
    AddSprite(*bar, "fever_bar_back", 300.0f, 24.0f, 1);
    auto* fill = AddSprite(*Child(*bar, "Fill", 0.0f, 0.0f), "fever_bar_fill", 300.0f, 24.0f, 2);
    fill->type = engine::Sprite::Type::Filled;
    hudUI->feverBar = bar->AddComponent<engine::ProgressBar>();
    hudUI->feverBar->SetForeground(fill);

    // Coins on their way to the counter, over the rest of the HUD.
    engine::Node* flying = Child(root, "CoinFly", 0.0f, 0.0f);
    // Names run from Coin0 to Coin11. Depth 6 puts the coins over the other sprites and labels
    // here, which stop at 2; they wait in the pool inactive.
    for (int i = 0; i < 12; ++i) {
        engine::Node* coin = Child(*flying, ("Coin" + std::to_string(i)).c_str(), 0.0f, 0.0f);
        AddSprite(*coin, "hud_coin", 56.0f, 56.0f, 6);
        coin->SetActive(false);
        hudUI->coinFlyPool.push_back(coin);
    }

    // Has to follow the last Child call, since a node added later would miss the layer.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
