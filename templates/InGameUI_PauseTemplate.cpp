/*
 * Assembles the pause screen as a node tree and fills the fields of the InGameUI_Pause component
 * on the root. Labels and sprites that follow the player's record are stored in the component,
 * while fixed captions are looked up and written during the build. Everything but the dim is a
 * child of the card, so moving the card moves the whole content. The button callbacks go straight
 * to the component's handlers.
 */
#include "templates/InGameUI_PauseTemplate.h"

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/ui/ProgressBar.h"
#include "gameplay/PlayField.h"
#include "templates/HudWidgets.h"
#include "ui/InGameUI_Pause.h"

namespace glumhop {

using engine::Anchor;
using hud::AddLabel;
using hud::AddSprite;
using hud::Child;

namespace {

// For the headings and the captions under the switches; the values below the headings keep the
// darker default ink.
constexpr engine::Color kHeader{0.42f, 0.36f, 0.52f, 1.0f};

// Dark text straight on the card, where an outline would only blur it.
engine::Label* CardLabel(engine::Node& node, int fontSize, float w, float h,
                         engine::Color colour = hud::kInk) {
    // Depth 3 is fixed here because it clears both the card (1) and the quest box (2).
    engine::Label* l = AddLabel(node, fontSize, w, h, 3, colour);
    l->effect = engine::Label::Effect::None;
    return l;
}

// A caption that never changes with the record: set once here.
void Caption(engine::Label* label, const char* key) {
    // The lookup happens during Build, so the table must have its captions by then.
    QXUtil::SetText(label, TableManager::Instance()->GetCaption(key));
}

}  // namespace

void InGameUI_PauseTemplate::Build(engine::Node& root) {
    auto* pause = root.AddComponent<InGameUI_Pause>();

    // Dims the frozen field, tall enough for every shape.
    auto* dim = AddSprite(*Child(root, "Dim", 0.0f, 0.0f), "hud_dim", CommonInfo::LAYOUT_WIDTH,
                          QXUtil::GetLayoutHeight() + 200.0f, 0);
    // Lets 40 percent of the field's brightness through.
    dim->alpha = 0.6f;

    // Children are placed from the card's centre, so its edges lie at y = 430 and y = -430.
    engine::Node* card = Child(root, "Card", 0.0f, 0.0f);
    card->AddComponent<Anchor>(Anchor::Side::Center, 0.0f, -10.0f);
    AddSprite(*card, "pause_panel", 600.0f, 860.0f, 1);

    // At y = 400 and 92 high the ribbon reaches 446, so it stands 16 above the card's top edge.
    engine::Node* ribbon = Child(*card, "Title", 0.0f, 400.0f);
    AddSprite(*ribbon, "pause_ribbon", 440.0f, 92.0f, 2);
    pause->titleLabel = AddLabel(*Child(*ribbon, "TitleLabel", 0.0f, 6.0f), 50, 360.0f, 64.0f, 3);

    // Two columns, 250 wide at x = -140 and x = 140: they cover -265 to -15 and 15 to 265, which
    // leaves a gap of 30 between them.
    pause->headScoreLabel =
        CardLabel(*Child(*card, "HeadScore", -140.0f, 300.0f), 30, 250.0f, 40.0f, kHeader);
    pause->currentScoreLabel =
        CardLabel(*Child(*card, "Score", -140.0f, 246.0f), 56, 250.0f, 64.0f);
    pause->headHighScoreLabel =
        CardLabel(*Child(*card, "HeadBest", 140.0f, 300.0f), 30, 250.0f, 40.0f, kHeader);
    pause->highScoreLabel = CardLabel(*Child(*card, "Best", 140.0f, 246.0f), 56, 250.0f, 64.0f);

    engine::Node* coins = Child(*card, "Coins", 0.0f, 168.0f);
    AddSprite(*coins, "pause_coins", 240.0f, 64.0f, 2);
    AddSprite(*Child(*coins, "Icon", -84.0f, 0.0f), "hud_coin", 52.0f, 52.0f, 3);
    pause->coinLabel = AddLabel(*Child(*coins, "CoinLabel", 22.0f, 0.0f), 34, 160.0f, 46.0f, 3,
                                {1.0f, 0.88f, 0.35f, 1.0f});

    engine::Node* quest = Child(*card, "Quest", 0.0f, 10.0f);
    AddSprite(*quest, "quest_box", 540.0f, 190.0f, 2);
    // Progressing and AllClear fill the same box, so only one of them should be active at a time.
    // The build starts with Progressing.
    engine::Node* progressing = Child(*quest, "Progressing", 0.0f, 0.0f);
    pause->questProgressingObj = progressing;
    // Text and bar are shifted left to make room for the reward: 380 wide around -56 ends at 134,
    // and the reward frame starts at 196 - 60 = 136.
    auto* desc = CardLabel(*Child(*progressing, "Desc", -56.0f, 40.0f), 30, 380.0f, 80.0f);
    pause->questDescLabel = desc;
    engine::Node* bar = Child(*progressing, "Bar", -56.0f, -44.0f);
    AddSprite(*bar, "quest_bar_back", 380.0f, 40.0f, 3);
    auto* fill = AddSprite(*Child(*bar, "Fill", 0.0f, 0.0f), "quest_bar_fill", 380.0f, 40.0f, 4);
    fill->type = engine::Sprite::Type::Filled;
    pause->questProgressbar = bar->AddComponent<engine::ProgressBar>();
    pause->questProgressbar->SetForeground(fill);
    // Depth 5 keeps the numbers readable over the fill, which is at 4.
    pause->questProgressLabel =
        AddLabel(*Child(*bar, "ProgressLabel", 0.0f, 0.0f), 28, 340.0f, 36.0f, 5);

    engine::Node* reward = Child(*progressing, "Reward", 196.0f, 0.0f);
    AddSprite(*reward, "reward_frame", 120.0f, 120.0f, 3);
    // Coin, Item and Character share the frame's centre and would overlap if shown together. All
    // three are left active here, each with its own field in the component.
    pause->rewardCoin = Child(*reward, "Coin", 0.0f, 0.0f);
    AddSprite(*pause->rewardCoin, "hud_coin", 72.0f, 72.0f, 4);
    pause->rewardItem = Child(*reward, "Item", 0.0f, 0.0f);
    pause->itemSprite = AddSprite(*pause->rewardItem, "boost_0001", 88.0f, 88.0f, 4, "Common");
    pause->rewardCharacter = Child(*reward, "Character", 0.0f, 0.0f);
    // The face is drawn over the foot, which it overlaps: its lower edge is at 10 - 42 = -32,
    // while the foot's upper edge is at -34 + 11 = -23.
    pause->faceSprite = AddSprite(*Child(*pause->rewardCharacter, "Face", 0.0f, 10.0f), "", 84.0f,
                                  84.0f, 5, "Character1");
    pause->footSprite = AddSprite(*Child(*pause->rewardCharacter, "Foot", 0.0f, -34.0f), "", 60.0f,
                                  22.0f, 4, "Character1");

    engine::Node* allClear = Child(*quest, "AllClear", 0.0f, 0.0f);
    pause->questAllClearObj = allClear;
    AddSprite(*Child(*allClear, "Star", -210.0f, 0.0f), "quest_star", 80.0f, 80.0f, 3);
    pause->questAllClearLabel =
        CardLabel(*Child(*allClear, "Label", 40.0f, 0.0f), 36, 400.0f, 90.0f);
    allClear->SetActive(false);

    engine::Node* bgm = Child(*card, "BGMButton", -110.0f, -150.0f);
    // Starts with the ON image whatever the current setting is; the stored pointer is the handle
    // for changing it. The SFX switch works the same way.
    pause->bgmSprite = AddSprite(*bgm, "BGM_ON", 112.0f, 112.0f, 3);
    hud::AddButton(*bgm, [pause] { pause->OnClickButton_BGM(); });
    Caption(CardLabel(*Child(*bgm, "Caption", 0.0f, -80.0f), 28, 200.0f, 40.0f, kHeader),
            "hud_0001");
    engine::Node* sfx = Child(*card, "SFXButton", 110.0f, -150.0f);
    pause->sfxSprite = AddSprite(*sfx, "SFX_ON", 112.0f, 112.0f, 3);
    hud::AddButton(*sfx, [pause] { pause->OnClickButton_SFX(); });
    Caption(CardLabel(*Child(*sfx, "Caption", 0.0f, -80.0f), 28, 200.0f, 40.0f, kHeader),
            "hud_0002");

    engine::Node* back = Child(*card, "BackButton", 0.0f, -338.0f);
    AddSprite(*back, "button_resume", 320.0f, 100.0f, 3);
    hud::AddButton(*back, [pause] { pause->OnClickButton_Back(); });
    Caption(AddLabel(*Child(*back, "Label", 24.0f, 4.0f), 42, 220.0f, 60.0f, 4), "hud_0003");
    // These strings must match the node names given to Child above, so a renamed button needs the
    // same change here.
    pause->AppendFocusOrder({"BackButton", "BGMButton", "SFXButton"});

    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
