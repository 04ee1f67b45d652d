/*
 * Builds the game-over screen in one pass: first the nodes and widgets, then the clips that
 * animate them. The root gets UI_GameOver at the start, and its fields are filled as the nodes
 * appear, so the component can later set texts and switch parts on or off. Two Animation
 * components split the movement: the one on the root slides the card and toggles the coin button,
 * the one on "Gacha" drives the chest and its reward. Clip tracks find their targets by path below
 * the node that holds the Animation, so renaming or moving a node means changing the matching
 * paths too.
 */
#include "templates/UI_GameOverTemplate.h"

#include <initializer_list>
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
#include "engine/ui/Sprite.h"
#include "templates/TemplateKit.h"
#include "ui/UI_GameOver.h"

namespace glumhop {

namespace {

using ClipProperty = engine::AnimationClip::Property;
using Side = engine::Anchor::Side;

constexpr const char* kGameOverAtlas = "GameOver";
using kit::kInk;
using kit::kGold;
// Where the card waits, above the tallest screen, until it slides in.
constexpr float kOffScreen = 1700.0f;
constexpr float kAppearSeconds = 0.45f;

using kit::Child;

engine::Sprite* AddSprite(engine::Node& n, const char* sprite, float w, float h, int depth) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = kGameOverAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

engine::Label* AddLabel(engine::Node& parent, const char* name, float x, float y, float w, float h,
                        int size) {
    auto* l = Child(parent, name, x, y)->AddComponent<engine::Label>();
    l->width = w;
    l->height = h;
    l->fontSize = size;
    // Sprites built here use depths up to 14, so 20 keeps the text in front of them.
    l->depth = 20;
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = kInk;
    l->effectDistance = 3.0f;
    return l;
}

using Handler = void (UI_GameOver::*)();
engine::Node* AddButton(engine::Node& parent, const char* name, float x, float y,
                        const char* sprite, float w, float h, UI_GameOver* screen,
                        Handler handler) {
    engine::Node* n = Child(parent, name, x, y);
    AddSprite(*n, sprite, w, h, 10);
    // The screen and the member pointer are captured by value because the click comes after this
    // call has returned. The screen must outlive the button; it sits on the root above it.
    n->AddComponent<engine::Button>()->AddOnClick([screen, handler] { (screen->*handler)(); });
    return n;
}

engine::AnimationCurve Eased(std::initializer_list<std::pair<float, float>> keys) {
    engine::AnimationCurve c;
    for (const auto& k : keys) c.AddKey(k.first, k.second);
    return c;
}

void Scale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& s) {
    clip.AddTrack(path, ClipProperty::LocalScaleX, s);
    clip.AddTrack(path, ClipProperty::LocalScaleY, s);
}

}  // namespace

void UI_GameOverTemplate::Build(engine::Node& root) {
    auto* screen = root.AddComponent<UI_GameOver>();

    // The player's coins, a way into the coins screen.
    engine::Node* coinButton = root.AddChild("CoinButton");
    coinButton->AddComponent<engine::Anchor>(Side::Top, 0.0f, -70.0f);
    AddSprite(*coinButton, "coin_pill", 240.0f, 76.0f, 10);
    coinButton->AddComponent<engine::Button>()->AddOnClick(
        [screen] { screen->OnClickButton_Shop(); });
    AddSprite(*Child(*coinButton, "Coin", -88.0f, 0.0f), "coin", 56.0f, 56.0f, 12);
    screen->coinLabel = AddLabel(*coinButton, "CoinLabel", 24.0f, 0.0f, 150.0f, 56.0f, 36);

    // On the 3:4 shape the card shrinks and drops a little, clear of the
    // coins at the top.
    const bool short34 = QXUtil::CurrentResolution() == ResolutionType::resolution_3v4;
    // This is where the appear clip leaves the card, so Build does not set the position on Content
    // itself. On 3:4 the card's top edge, 30 + 430 = 460 units up, becomes 460 * 0.82 - 30, about
    // 347.
    const float restY = short34 ? -30.0f : 0.0f;
    engine::Node* content = root.AddChild("Content");
    if (short34) content->SetLocalScale({0.82f, 0.82f, 1.0f});
    AddSprite(*Child(*content, "Card", 0.0f, 30.0f), "result_card", 620.0f, 860.0f, 1);
    screen->titleLabel = AddLabel(*content, "TitleLabel", 0.0f, 400.0f, 440.0f, 80.0f, 56);
    screen->titleLabel->color = kGold;

    // Shares its spot with HighScoreLabel but is a sibling, so the banner at depth 5 lies behind
    // the text and can be switched without hiding it.
    engine::Node* fx = Child(*content, "NewHighScoreFX", 0.0f, 300.0f);
    AddSprite(*fx, "new_record", 420.0f, 100.0f, 5);
    screen->newHighScoreFXObj = fx;
    screen->rHishScoreLabel = AddLabel(*content, "HighScoreLabel", 0.0f, 300.0f, 380.0f, 60.0f, 38);
    screen->rScoreLabel = AddLabel(*content, "ScoreLabel", 0.0f, 210.0f, 480.0f, 110.0f, 92);
    screen->rRewardLabel = AddLabel(*content, "RewardLabel", 0.0f, 110.0f, 380.0f, 52.0f, 32);
    AddSprite(*Child(*content, "RunCoin", -112.0f, 45.0f), "coin", 56.0f, 56.0f, 12);
    screen->rCoinLabel = AddLabel(*content, "RunCoinLabel", 40.0f, 45.0f, 220.0f, 60.0f, 44);
    screen->rCoinLabel->alignment = engine::Label::Alignment::Left;

    // The chest and what it gave.
    engine::Node* gacha = Child(*content, "Gacha", 0.0f, -140.0f);
    // The glow is on the button node and the chest on a child, which lets the idle clip rock the
    // chest while the glow stays still, and the open clip scale both together.
    engine::Node* chestButton = Child(*gacha, "GachaButton", 0.0f, 0.0f);
    chestButton->AddComponent<engine::Button>()->AddOnClick(
        [screen] { screen->OnClickButton_Gacha(); });
    AddSprite(*chestButton, "chest_glow", 260.0f, 220.0f, 8)->alpha = 0.8f;
    AddSprite(*Child(*chestButton, "Chest", 0.0f, 10.0f), "chest", 200.0f, 170.0f, 10);
    // Each label carries its badge, so showing one shows the badge with it.
    screen->gachaPriceLabel =
        AddLabel(*chestButton, "PriceLabel", 20.0f, -100.0f, 110.0f, 48.0f, 34);
    AddSprite(*Child(*screen->gachaPriceLabel->GetNode(), "Coin", -78.0f, 0.0f), "coin", 44.0f,
              44.0f, 12);
    // Sits at the same position as PriceLabel, so the two would overlap if shown together.
    screen->gachaAdsLabel = AddLabel(*chestButton, "AdsLabel", 20.0f, -100.0f, 140.0f, 48.0f, 34);
    AddSprite(*Child(*screen->gachaAdsLabel->GetNode(), "Video", -98.0f, 0.0f), "video_badge",
              48.0f, 40.0f, 12);
    screen->gachaButtonObj = chestButton;

    // The three displays overlap under this node. The open clip scales the node itself, so
    // whichever display is switched on grows without a track of its own.
    engine::Node* rewards = Child(*gacha, "Rewards", 0.0f, 0.0f);
    engine::Node* rewardCoin = Child(*rewards, "RewardCoin", 0.0f, 0.0f);
    AddSprite(*Child(*rewardCoin, "Coin", 0.0f, 30.0f), "coin", 110.0f, 110.0f, 12);
    screen->rewardCoinValueLabel =
        AddLabel(*rewardCoin, "ValueLabel", 0.0f, -50.0f, 200.0f, 56.0f, 44);
    screen->getCoinLabel = AddLabel(*rewardCoin, "GetLabel", 0.0f, -100.0f, 260.0f, 44.0f, 30);
    screen->rewardCoin = rewardCoin;
    engine::Node* rewardItem = Child(*rewards, "RewardItem", 0.0f, 0.0f);
    auto* icon = rewardItem->AddComponent<engine::Sprite>();
    icon->atlasName = "Common";
    icon->width = icon->height = 130.0f;
    icon->depth = 12;
    screen->itemSprite = icon;
    screen->rewardItem = rewardItem;
    engine::Node* rewardChar = Child(*rewards, "RewardCharacter", 0.0f, -20.0f);
    // Leaves the atlas and sprite name unset. Face1 and Face2 share a position and size, so their
    // depths, 13 and 14, decide that Face2 is drawn on top.
    auto characterPart = [&](const char* name, float y, float size, int depth) {
        auto* s = Child(*rewardChar, name, 0.0f, y)->AddComponent<engine::Sprite>();
        s->width = s->height = size;
        s->depth = depth;
        return s;
    };
    screen->footSprite = characterPart("Foot", 0.0f, 60.0f, 12);
    screen->face1Sprite = characterPart("Face1", 90.0f, 120.0f, 13);
    screen->face2Sprite = characterPart("Face2", 90.0f, 120.0f, 14);
    screen->rewardCharacter = rewardChar;

    engine::Node* play = AddButton(*content, "PlayButton", 0.0f, -340.0f, "button_play", 340.0f,
                                   110.0f, screen, &UI_GameOver::OnClickButton_Play);
    screen->playAgainLabel = AddLabel(*play, "Label", 0.0f, 0.0f, 290.0f, 70.0f, 44);
    engine::Node* close = AddButton(*content, "CloseButton", 250.0f, 410.0f, "button_close", 84.0f,
                                    84.0f, screen, &UI_GameOver::OnClickButton_Close);
    engine::Node* share = AddButton(*content, "ShareButton", 244.0f, -340.0f, "button_share", 96.0f,
                                    96.0f, screen, &UI_GameOver::OnClickButton_Share);
    // Play first, then the chest above it, the share beside it, the coins
    // and the close button at the top.
    for (engine::Node* n : {play, chestButton, share, coinButton, close})
        screen->focusOrder.emplace_back(n->GetComponent<engine::Button>());

    // The card waits off screen through the death scene, then drops in.
    auto* main = root.AddComponent<engine::Animation>();
    // Holds Content at 1700 with the coin button off; ClampForever keeps this pose past the clip's
    // 0.1 seconds, until another clip takes over.
    engine::AnimationClip idle("resurlt_ui_default", 0.1f,
                               engine::AnimationClip::WrapMode::ClampForever);
    idle.AddTrack("Content", ClipProperty::LocalPositionY,
                  engine::AnimationCurve::Constant(0.0f, 0.1f, kOffScreen));
    idle.AddTrack("CoinButton", ClipProperty::Active,
                  engine::AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
    main->AddClip(std::move(idle));
    // Falls past the resting place and comes back: with restY 0 the card goes from 1700 to -24 at
    // 0.3375 s, then up to 0 at 0.45 s. The last two keys are built on restY, so the 3:4 card ends
    // at -30 instead.
    engine::AnimationClip appear("resurlt_ui_appear", kAppearSeconds);
    appear.AddTrack("Content", ClipProperty::LocalPositionY,
                    Eased({{0.0f, kOffScreen},
                           {kAppearSeconds * 0.75f, restY - 24.0f},
                           {kAppearSeconds, restY}}));
    appear.AddTrack("CoinButton", ClipProperty::Active,
                    engine::AnimationCurve::Constant(0.0f, kAppearSeconds, 1.0f));
    main->AddClip(std::move(appear));
    screen->mainAnim = main;

    // The chest rocks while it waits, then pops open and gives way to the
    // reward.
    auto* chest = gacha->AddComponent<engine::Animation>();
    // One swell to 1.06 in the first 0.6 s, then a rest of the same length. The first and last
    // keys are equal, so the loop restarts without a jump.
    engine::AnimationClip wobble("gacha_idle", 1.2f, engine::AnimationClip::WrapMode::Loop);
    Scale(wobble, "GachaButton/Chest",
          Eased({{0.0f, 1.0f}, {0.3f, 1.06f}, {0.6f, 1.0f}, {1.2f, 1.0f}}));
    // A chest opened last run comes back at full size.
    Scale(wobble, "GachaButton", engine::AnimationCurve::Constant(0.0f, 1.2f, 1.0f));
    chest->AddClip(std::move(wobble));
    engine::AnimationClip open("gacha_open", 0.9f);
    Scale(open, "GachaButton", Eased({{0.0f, 1.0f}, {0.2f, 1.25f}, {0.35f, 0.0f}}));
    // The keys at 0.34 and 0.35 make this nearly a step: the button stays on until its scale has
    // shrunk to nothing, then goes off. The idle clip has no Active track, so playing it does not
    // turn the button back on.
    open.AddTrack("GachaButton", ClipProperty::Active,
                  Eased({{0.0f, 1.0f}, {0.34f, 1.0f}, {0.35f, 0.0f}}));
    // Stays at 0 until 0.35 s, the moment the chest is gone, then overshoots to 1.15 and settles
    // at 1.
    Scale(open, "Rewards", Eased({{0.0f, 0.0f}, {0.35f, 0.0f}, {0.7f, 1.15f}, {0.9f, 1.0f}}));
    chest->AddClip(std::move(open));
    screen->gachaAnim = chest;
}

}  // namespace glumhop
