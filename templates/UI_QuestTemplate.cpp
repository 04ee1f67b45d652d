/*
 * Lays out the quest window and gives UI_Quest the widgets it will update. The screen component is
 * created first so the builders can fill its fields. Three views share the window's centre: the
 * card with the current quest, the all-clear picture and the reward window; the last two start
 * hidden. The reward window carries its own prize widgets, apart from the card's, and a clip that
 * plays them in. Focus order is gathered along the way: the card assigns the first two buttons and
 * Build appends the rest.
 */
#include "templates/UI_QuestTemplate.h"

#include <string>
#include <utility>

#include "core/QXUtil.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "templates/HudWidgets.h"
#include "templates/TemplateKit.h"
#include "ui/CaptionText.h"
#include "ui/UI_Quest.h"

namespace glumhop {

namespace {

using engine::Anchor;
using hud::AddLabel;
using hud::AddSprite;
using hud::Child;
using ClipProperty = engine::AnimationClip::Property;

constexpr const char* kQuestAtlas = "Quest";
constexpr const char* kShared = "GameOver";
using kit::kGold;
// Both the clip's length and the last key of its curves, so it has to stay above the 0.45 of the
// settling key.
constexpr float kRewardSeconds = 1.4f;

using kit::EdgeScale;

// Dark text straight on the card, where an outline would only blur it.
engine::Label* CardLabel(engine::Node& node, int fontSize, float w, float h, int depth) {
    engine::Label* l = AddLabel(node, fontSize, w, h, depth, hud::kInk);
    l->effect = engine::Label::Effect::None;
    return l;
}

engine::Button* AddButton(engine::Node& node, UI_Quest* screen, void (UI_Quest::*handler)()) {
    return hud::AddButton(node, [screen, handler] { (screen->*handler)(); });
}

// A character's idle layers, the foot under the face, centred on the node.
void CharacterLayers(engine::Node& node, float body, engine::Sprite*& face, engine::Sprite*& foot,
                     int depth) {
    // For a body of 72 the foot is 36 and bottom is -54. The foot then centres on -36, spanning
    // -54 to -18, and the face on 0, spanning -36 to 36, so they overlap by 18 and the face's
    // extra depth keeps it in front.
    const float footSize = body / 2.0f;
    const float bottom = -(footSize + body) / 2.0f;
    foot = AddSprite(*Child(node, "Foot", 0.0f, bottom + footSize / 2.0f), "", footSize, footSize,
                     depth, "Character1");
    face = AddSprite(*Child(node, "Face", 0.0f, bottom + footSize / 2.0f + body / 2.0f), "", body,
                     body, depth + 1, "Character1");
}

using kit::Keys;

void BuildCard(engine::Node& window, UI_Quest* q) {
    engine::Node* content = Child(window, "Content", 0.0f, 0.0f);
    q->contentObj = content;
    // Larger than the card on the same centre, so a rim of 38 at the sides and 40 above and below
    // shows round it.
    q->yellowBGSprite = AddSprite(*Child(*content, "Highlight", 0.0f, 120.0f), "quest_glow", 636.0f,
                                  440.0f, 2, kQuestAtlas);
    AddSprite(*Child(*content, "Card", 0.0f, 120.0f), "quest_card", 560.0f, 360.0f, 3, kQuestAtlas);
    q->descLabel = CardLabel(*Child(*content, "DescLabel", 0.0f, 226.0f), 36, 500.0f, 100.0f, 6);

    engine::Node* bar = Child(*content, "Bar", 0.0f, 128.0f);
    AddSprite(*bar, "quest_bar_back", 460.0f, 48.0f, 4, kQuestAtlas);
    auto* fill =
        AddSprite(*Child(*bar, "Fill", 0.0f, 0.0f), "quest_bar_fill", 460.0f, 48.0f, 5, kQuestAtlas);
    // Fill and back have the same size and centre, so a full bar covers its back exactly.
    fill->type = engine::Sprite::Type::Filled;
    q->progressBar = bar->AddComponent<engine::ProgressBar>();
    q->progressBar->SetForeground(fill);
    q->progressLabel = AddLabel(*Child(*bar, "ProgressLabel", 0.0f, 0.0f), 30, 420.0f, 40.0f, 6);

    engine::Node* reward = Child(*content, "Reward", 0.0f, 18.0f);
    engine::Node* rewardCaption = Child(*reward, "RewardLabel", -150.0f, 0.0f);
    // Right-aligned text ends at -50, 12 short of the frame, whose left edge is at 20 - 58 = -38.
    CardLabel(*rewardCaption, 32, 200.0f, 48.0f, 6)->alignment = engine::Label::Alignment::Right;
    rewardCaption->AddComponent<CaptionText>()->key = "lobby_0009";
    AddSprite(*Child(*reward, "Frame", 20.0f, 0.0f), "reward_frame", 116.0f, 116.0f, 4, kQuestAtlas);
    // Coin, item and character share this one spot in the frame. All three are left active here,
    // so the choice between them is made through the stored nodes.
    q->rewardCoin = Child(*reward, "Coin", 20.0f, 0.0f);
    AddSprite(*q->rewardCoin, "coin", 76.0f, 76.0f, 5, kShared);
    // Left-aligned from x 90, 12 past the frame's right edge at 78. As a child of the coin it
    // hides along with it.
    q->rewardCoinValueLabel = AddLabel(*Child(*q->rewardCoin, "ValueLabel", 150.0f, 0.0f), 40,
                                       160.0f, 52.0f, 6, kGold, engine::Label::Alignment::Left);
    q->rewardItem = Child(*reward, "Item", 20.0f, 0.0f);
    q->itemSprite = AddSprite(*q->rewardItem, "boost_0001", 92.0f, 92.0f, 5, "Common");
    q->rewardChar = Child(*reward, "Character", 20.0f, 0.0f);
    CharacterLayers(*q->rewardChar, 72.0f, q->faceSprite, q->footSprite, 5);

    engine::Node* claim = Child(*content, "CompleteButton", 0.0f, -170.0f);
    // The grey picture does not switch the button off: its click is bound all the same.
    q->claimSprite = AddSprite(*claim, "button_claim_Grey", 380.0f, 116.0f, 4, kQuestAtlas);
    AddButton(*claim, q, &UI_Quest::OnClickButton_CompleteQuest);
    q->claimLabel = AddLabel(*Child(*claim, "Label", 0.0f, 4.0f), 46, 300.0f, 70.0f, 6);

    engine::Node* skip = Child(*content, "SkipButton", 0.0f, -310.0f);
    AddSprite(*skip, "button_skip", 320.0f, 96.0f, 4, kQuestAtlas);
    AddButton(*skip, q, &UI_Quest::OnClickButton_Skip);
    AddSprite(*Child(*skip, "Video", -104.0f, 0.0f), "video_badge", 58.0f, 48.0f, 5, kShared);
    q->skipLabel = AddLabel(*Child(*skip, "Label", 34.0f, 2.0f), 38, 200.0f, 58.0f, 6);

    // This assignment replaces the list, so it has to run before Build appends its two buttons.
    // The lookups also need both AddButton calls done.
    q->focusOrder = {claim->GetComponent<engine::Button>(), skip->GetComponent<engine::Button>()};
}

void BuildAllClear(engine::Node& window, UI_Quest* q) {
    engine::Node* allClear = Child(window, "AllClear", 0.0f, 0.0f);
    q->allClearObj = allClear;
    AddSprite(*Child(*allClear, "Trophy", 0.0f, 90.0f), "all_clear", 320.0f, 320.0f, 3, kQuestAtlas);
    q->allClearLabel =
        AddLabel(*Child(*allClear, "AllClearLabel", 0.0f, -150.0f), 46, 540.0f, 90.0f, 6, kGold);
    allClear->SetActive(false);
}

void BuildRewardWindow(engine::Node& window, UI_Quest* q) {
    engine::Node* w = Child(window, "RewardWindow", 0.0f, 0.0f);
    q->rewardWindow = w;
    // Same size and centre as the panel, so it covers the panel exactly. Depths from 30 up clear
    // the window's other parts, which end at 8.
    auto* dim = AddSprite(*Child(*w, "Dim", 0.0f, 0.0f), "reward_dim", 640.0f, 860.0f, 30, kQuestAtlas);
    dim->alpha = 0.92f;
    AddSprite(*Child(*w, "Burst", 0.0f, 40.0f), "reward_burst", 480.0f, 480.0f, 31, kQuestAtlas);
    engine::Node* title = Child(*w, "Title", 0.0f, 300.0f);
    AddLabel(*title, 54, 440.0f, 72.0f, 36, kGold);
    title->AddComponent<CaptionText>()->key = "lobby_0009";

    // A common parent for the three prizes, so one pair of scale tracks works whichever is
    // showing.
    engine::Node* prize = Child(*w, "Prize", 0.0f, 40.0f);
    q->rewardCoin_W = Child(*prize, "Coin", 0.0f, 0.0f);
    AddSprite(*Child(*q->rewardCoin_W, "Icon", 0.0f, 20.0f), "coin", 160.0f, 160.0f, 33, kShared);
    q->rewardCoinValue2Label =
        AddLabel(*Child(*q->rewardCoin_W, "ValueLabel", 0.0f, -110.0f), 56, 300.0f, 70.0f, 36);
    q->rewardItem_W = Child(*prize, "Item", 0.0f, 0.0f);
    q->item2Sprite = AddSprite(*q->rewardItem_W, "boost_0001", 190.0f, 190.0f, 33, "Common");
    q->rewardChar_W = Child(*prize, "Character", 0.0f, 0.0f);
    CharacterLayers(*q->rewardChar_W, 150.0f, q->face2Sprite, q->foot2Sprite, 33);

    // The prize pops out of the burst, settles, and the window ends.
    auto* anim = w->AddComponent<engine::Animation>();
    engine::AnimationClip open(UI_Quest::kRewardClip, kRewardSeconds);
    // From nothing to 1.2 at 0.3 seconds, back to 1 at 0.45, then still until 1.4. The same curve
    // drives both axes to keep the proportions.
    const auto pop = Keys({{0.0f, 0.0f}, {0.3f, 1.2f}, {0.45f, 1.0f}, {kRewardSeconds, 1.0f}});
    open.AddTrack("Prize", ClipProperty::LocalScaleX, pop);
    open.AddTrack("Prize", ClipProperty::LocalScaleY, pop);
    const auto grow = Keys({{0.0f, 0.6f}, {0.4f, 1.05f}, {kRewardSeconds, 1.0f}});
    open.AddTrack("Burst", ClipProperty::LocalScaleX, grow);
    open.AddTrack("Burst", ClipProperty::LocalScaleY, grow);
    // Fully opaque at 0.25 seconds, just before the prize peaks at 0.3.
    open.AddTrack("Burst", ClipProperty::WidgetAlpha,
                  Keys({{0.0f, 0.0f}, {0.25f, 1.0f}, {kRewardSeconds, 1.0f}}));
    anim->AddClip(std::move(open));
    anim->playAutomatically = UI_Quest::kRewardClip;
    q->rewardAnim = anim;
    // Hidden until there is a prize to show; activating it starts the clip named above.
    w->SetActive(false);
}

}  // namespace

void UI_QuestTemplate::Build(engine::Node& root) {
    auto* q = root.AddComponent<UI_Quest>();
    const float k = EdgeScale();

    engine::Node* coins = root.AddChild("CoinButton");
    coins->AddComponent<Anchor>(Anchor::Side::Top, -200.0f * k, -70.0f * k);
    AddSprite(*coins, "coin_pill", 240.0f, 76.0f, 10, kShared);
    AddButton(*coins, q, &UI_Quest::OnClickButton_Currency);
    AddSprite(*Child(*coins, "Coin", -88.0f, 0.0f), "coin", 56.0f, 56.0f, 12, kShared);
    q->coinLabel = AddLabel(*Child(*coins, "CoinLabel", 24.0f, 0.0f), 36, 150.0f, 56.0f, 12);

    engine::Node* window = root.AddChild("Window");
    window->AddComponent<Anchor>(Anchor::Side::Center, 0.0f, -20.0f * k);
    q->bgSprite = AddSprite(*window, "quest_panel", 640.0f, 860.0f, 1, kQuestAtlas);
    engine::Node* ribbon = Child(*window, "Title", 0.0f, 405.0f);
    AddSprite(*ribbon, "quest_ribbon", 440.0f, 92.0f, 4, kQuestAtlas);
    q->titleLabel = AddLabel(*Child(*ribbon, "TitleLabel", 0.0f, 6.0f), 50, 360.0f, 64.0f, 6);
    engine::Node* close = Child(*window, "CloseButton", 276.0f, 404.0f);
    AddSprite(*close, "button_close", 84.0f, 84.0f, 8, kShared);
    AddButton(*close, q, &UI_Quest::OnClickButton_Close);

    BuildCard(*window, q);
    BuildAllClear(*window, q);
    BuildRewardWindow(*window, q);
    // Joins the claim and skip buttons that BuildCard listed, so focus ends on coins and close.
    q->focusOrder.push_back(coins->GetComponent<engine::Button>());
    q->focusOrder.push_back(close->GetComponent<engine::Button>());

    // Lobby screens draw through the UI camera.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
