/*
 * Assembles the lobby's node tree in code and hands its live parts to UI_Main. Build puts UI_Main
 * on the root before anything else, because the section builders store labels, sprites and nodes
 * in its fields and bind button clicks to its methods. Pinned nodes hang from a screen edge or the
 * centre, while their children use plain local offsets, so a group moves as one. The focus list
 * names nodes created earlier, and the UI layer is set at the end, when the whole tree exists for
 * it to reach.
 */
#include "templates/UI_MainTemplate.h"

#include <string>

#include "core/QXUtil.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "templates/TemplateKit.h"
#include "ui/CaptionText.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {

constexpr const char* kLobbyAtlas = "Lobby";
using kit::kInk;

// Carousel: slot spacing and the visible strip between the arrows.
constexpr float kSlotStep = 125.0f;
constexpr float kSlotSize = 150.0f;
// Half of it, 270, is where the arrows begin: they sit at 310 and are 80 wide. With one slot
// centred, the next at 125 ends at 200 and shows whole, while the one at 250 spans 175 to 325 and
// is cut at 270.
constexpr float kStripWidth = 540.0f;
constexpr float kStripHeight = 200.0f;
constexpr float kBoostCarouselY = 470.0f;  // above the screen's bottom edge

// On the 3:4 shape the lobby shrinks to three quarters (the screen scales
// every pinned node); the distances from the edges shrink with it.
using kit::EdgeScale;

// A node of the screen pinned to a side of it.
engine::Node* Pinned(engine::Node& root, const char* name, engine::Anchor::Side side, float x,
                     float y) {
    // The anchor places the node, so the offsets go to it and no local position is set. The scale
    // is read once, here: at 0.75 an x of 290 becomes 217.5.
    engine::Node* n = root.AddChild(name);
    const float k = EdgeScale();
    n->AddComponent<engine::Anchor>(side, x * k, y * k);
    return n;
}

using kit::Child;

engine::Sprite* AddSprite(engine::Node& n, const std::string& sprite, float w, float h,
                          int depth = 0) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = kLobbyAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

engine::Label* AddLabel(engine::Node& n, const std::string& text, float w, float h, int size,
                        int depth) {
    auto* l = n.AddComponent<engine::Label>();
    QXUtil::SetText(l, text);
    l->width = w;
    l->height = h;
    l->fontSize = size;
    l->depth = depth;
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = kInk;
    l->effectDistance = 3.0f;
    return l;
}

// A button of the screen pinned to a side, drawn by a sprite of the atlas and
// held down as "<sprite>_Pressed".
engine::Node* AddButton(engine::Node& root, const char* name, engine::Anchor::Side side, float x,
                        float y, const std::string& sprite, float w, float h, UI_Main* screen,
                        void (UI_Main::*handler)()) {
    // Sprite and button share one node. Depth 2 leaves room for callers to put icons at 3 and
    // captions at 4 on top.
    engine::Node* n = Pinned(root, name, side, x, y);
    AddSprite(*n, sprite, w, h, 2);
    auto* b = n->AddComponent<engine::Button>();
    // The sprite arrow_left, for one, needs an arrow_left_Pressed beside it in the atlas.
    b->pressedSprite = sprite + "_Pressed";
    // The lambda keeps a plain pointer to the screen. It relies on the screen sitting on the root
    // with the button below it in the same tree.
    b->AddOnClick([screen, handler] { (screen->*handler)(); });
    return n;
}

// A label showing a caption by its key.
engine::Label* AddCaption(engine::Node& n, const std::string& key, float w, float h, int size,
                          int depth) {
    engine::Label* l = AddLabel(n, key, w, h, size, depth);
    n.AddComponent<CaptionText>()->key = key;
    return l;
}

// An icon and a caption on a tile button.
void Dress(engine::Node& button, const std::string& icon, const std::string& caption) {
    // The icon's height of 14 is repeated in both quest clips below, so a change here must be made
    // there too. It spans -22 to 50 and the caption -59 to -25, inside a tile reaching 65 each
    // way.
    AddSprite(*Child(button, "Icon", 0.0f, 14.0f), icon, 72.0f, 72.0f, 3);
    AddCaption(*Child(button, "Caption", 0.0f, -42.0f), caption, 136.0f, 34.0f, 24, 4);
}

void BuildTop(engine::Node& root, UI_Main* m) {
    using Side = engine::Anchor::Side;
    engine::Node* coins = AddButton(root, "CoinButton", Side::Top, -200.0f, -70.0f, "coin_pill",
                                    260.0f, 80.0f, m, &UI_Main::OnClickButton_Currency);
    engine::Node* coinText = Child(*coins, "CoinLabel", -2.0f, 0.0f);
    m->coinLabel = AddLabel(*coinText, "0", 134.0f, 50.0f, 38, 4);

    engine::Node* settings =
        AddButton(root, "SettingsButton", Side::Top, 290.0f, -70.0f, "button_round", 96.0f, 96.0f,
                  m, &UI_Main::OnClickButton_Config);
    AddSprite(*Child(*settings, "Icon", 0.0f, 3.0f), "icon_settings", 64.0f, 64.0f, 3);

    engine::Node* best = Pinned(root, "HighScore", Side::Top, 0.0f, -205.0f);
    AddSprite(*Child(*best, "Trophy", 0.0f, 72.0f), "icon_trophy", 64.0f, 64.0f, 3);
    m->highScoreTitleLabel =
        AddLabel(*Child(*best, "TitleLabel", 0.0f, 18.0f), "lobby_0015", 420.0f, 44.0f, 32, 4);
    m->highScoreLabel =
        AddLabel(*Child(*best, "HighScoreLabel", 0.0f, -38.0f), "0", 500.0f, 76.0f, 68, 4);
    m->highScoreLabel->effectDistance = 4.0f;
}

void BuildCharacter(engine::Node& root, UI_Main* m) {
    engine::Node* group = Pinned(root, "Character", engine::Anchor::Side::Center, 0.0f, 10.0f);
    AddSprite(*Child(*group, "Shadow", 0.0f, -6.0f), "shadow", 170.0f, 34.0f, 1);
    // Layers of the idle pose, half again the field's size.
    constexpr float kBody = 180.0f, kFoot = 90.0f;
    m->footSprite = AddSprite(*Child(*group, "Foot", 0.0f, kFoot / 2.0f), "", kFoot, kFoot, 2);
    // The group's origin is the ground under the foot. 45 + 90 = 135, so the face spans 45 to 225
    // and overlaps the upper half of the foot, which spans 0 to 90. Its greater depth keeps it in
    // front.
    const float bodyY = kFoot / 2.0f + kBody / 2.0f;
    m->face1Sprite = AddSprite(*Child(*group, "Face1", 0.0f, bodyY), "", kBody, kBody, 3);
    engine::Node* face2 = Child(*group, "Face2", 0.0f, bodyY);
    m->face2Sprite = AddSprite(*face2, "", kBody, kBody, 3);
    // Same place and depth as the first face, so only one may show; this matches the clip's first
    // keys.
    face2->SetActive(false);

    // A blink: the second face for a moment every few seconds.
    auto* anim = group->AddComponent<engine::Animation>();
    // Both curves switch at 2.9 of 3.2 seconds, which gives the second face the last 0.3 seconds
    // of each loop. The two must stay opposite, or both faces or neither would show.
    engine::AnimationClip blink("Idle", 3.2f, engine::AnimationClip::WrapMode::Loop);
    engine::AnimationCurve face1On, face2On;
    face1On.AddKey(0.0f, 1.0f);
    face1On.AddKey(2.9f, 0.0f);
    face2On.AddKey(0.0f, 0.0f);
    face2On.AddKey(2.9f, 1.0f);
    blink.AddTrack("Face1", engine::AnimationClip::Property::Active, face1On);
    blink.AddTrack("Face2", engine::AnimationClip::Property::Active, face2On);
    anim->AddClip(std::move(blink));
    anim->playAutomatically = "Idle";
}

void BuildCarousel(engine::Node& root, UI_Main* m) {
    using Side = engine::Anchor::Side;
    AddSprite(*Pinned(root, "Tray", Side::Bottom, 0.0f, kBoostCarouselY), "carousel_tray", 700.0f,
              210.0f, 0);

    engine::Node* scroll = Pinned(root, "ItemScroll", Side::Bottom, 0.0f, kBoostCarouselY);
    auto* box = scroll->AddComponent<engine::Widget>();
    box->width = kStripWidth;
    box->height = kStripHeight;
    // A bare widget draws nothing; its alpha stays 1 so the slots below show.
    m->mScrollView = scroll->AddComponent<engine::ScrollView>();
    m->mCenter = scroll->AddComponent<engine::CenterOnChild>();
    m->itemScrollObj = scroll;

    engine::Node* content = scroll->AddChild("Content");
    auto* clip = content->AddComponent<engine::Panel>();
    clip->clipping = true;
    clip->clipWidth = kStripWidth;
    clip->clipHeight = kStripHeight;
    m->mScrollView->content = content;

    // Entry k serves slot k, so the order here must follow the slots. A larger kSlotCount would
    // compile and leave the extra entries null.
    void (UI_Main::*const slotHandlers[UI_Main::kSlotCount])() = {
        &UI_Main::OnClickButton_ItemSlot1, &UI_Main::OnClickButton_ItemSlot2,
        &UI_Main::OnClickButton_ItemSlot3, &UI_Main::OnClickButton_ItemSlot4,
        &UI_Main::OnClickButton_ItemSlot5};
    for (int k = 0; k < UI_Main::kSlotCount; ++k) {
        const std::string name = std::to_string(k + 1);
        // Slots stand at 0, 125, 250, 375 and 500 from the content's origin. They are not pinned,
        // since an anchor would tie them to the screen instead of the moving content.
        engine::Node* slot = Child(*content, name.c_str(), kSlotStep * static_cast<float>(k), 0.0f);
        auto* picture = AddSprite(*slot, "boost_0000", kSlotSize, kSlotSize, 1);
        auto* b = slot->AddComponent<engine::Button>();
        // The handler is copied into the lambda because the table is a local that ends with this
        // function.
        b->AddOnClick([m, h = slotHandlers[k]] { (m->*h)(); });
        // The count reaches x 83, past the slot's own edge at 75 and into its neighbour's area, so
        // it draws at depth 2, over the pictures.
        engine::Node* count = Child(*slot, "Count", 48.0f, -52.0f);
        auto* label = AddLabel(*count, "", 70.0f, 44.0f, 34, 2);
        m->itemSlotObj[static_cast<std::size_t>(k)] = slot;
        m->itemSlotSprite[static_cast<std::size_t>(k)] = picture;
        m->itemSlotLabel[static_cast<std::size_t>(k)] = label;
    }

    AddButton(root, "LeftButton", Side::Bottom, -310.0f, kBoostCarouselY, "arrow_left", 80.0f, 110.0f, m,
              &UI_Main::OnClickButton_LeftItem);
    AddButton(root, "RightButton", Side::Bottom, 310.0f, kBoostCarouselY, "arrow_right", 80.0f, 110.0f,
              m, &UI_Main::OnClickButton_RightItem);

    engine::Node* item = AddButton(root, "ItemButton", Side::Bottom, 0.0f, kBoostCarouselY, "slot_frame",
                                   170.0f, 170.0f, m, &UI_Main::OnClickButton_CurrentItem);
    m->currentItemSprite =
        AddSprite(*Child(*item, "CurrentItem", 0.0f, 0.0f), "boost_0000", kSlotSize, kSlotSize, 3);
    m->itemButtonObj = item;
}

void BuildBottom(engine::Node& root, UI_Main* m) {
    using Side = engine::Anchor::Side;
    BuildCarousel(root, m);

    // The rows stack without touching: tiles fill 40 to 170 above the bottom edge, this button 225
    // to 355, and the tray begins at 365.
    engine::Node* start = AddButton(root, "StartButton", Side::Bottom, 0.0f, 290.0f, "button_start",
                                    400.0f, 130.0f, m, &UI_Main::OnClickButton_Start);
    AddCaption(*Child(*start, "Caption", 0.0f, 6.0f), "lobby_0101", 330.0f, 80.0f, 60, 4);

    Dress(*AddButton(root, "ShopButton", Side::Bottom, -220.0f, 105.0f, "button_tile", 150.0f,
                     130.0f, m, &UI_Main::OnClickButton_Shop),
          "icon_shop", "lobby_0102");
    engine::Node* quest = AddButton(root, "QuestButton", Side::Bottom, 0.0f, 105.0f, "button_tile",
                                    150.0f, 130.0f, m, &UI_Main::OnClickButton_Quest);
    Dress(*quest, "icon_quest", "lobby_0003");
    engine::Node* badge = Child(*quest, "Badge", 58.0f, 52.0f);
    AddSprite(*badge, "quest_badge", 44.0f, 44.0f, 5);
    badge->SetActive(false);
    Dress(*AddButton(root, "LeaderBoardButton", Side::Bottom, 220.0f, 105.0f, "button_tile", 150.0f,
                     130.0f, m, &UI_Main::OnClickButton_LeaderBoard),
          "icon_leaderboard", "lobby_0103");

    // The quest button at rest, or bobbing with its badge up while a reward
    // waits.
    auto* anim = quest->AddComponent<engine::Animation>();
    // Its constant curves write the resting pose, hiding the badge and putting the icon back at
    // 14. Without them, leaving the other clip in mid-bob would keep the icon where it stopped.
    engine::AnimationClip idle("Quest_Idle", 0.1f, engine::AnimationClip::WrapMode::ClampForever);
    idle.AddTrack("Badge", engine::AnimationClip::Property::Active,
                  engine::AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
    idle.AddTrack("Icon", engine::AnimationClip::Property::LocalPositionY,
                  engine::AnimationCurve::Constant(0.0f, 0.1f, 14.0f));
    anim->AddClip(std::move(idle));
    // The icon rises 10 units in 0.8 seconds and returns in the next 0.8, while the badge stays
    // on.
    engine::AnimationClip done("Quest_Complete", 0.8f, engine::AnimationClip::WrapMode::PingPong);
    done.AddTrack("Badge", engine::AnimationClip::Property::Active,
                  engine::AnimationCurve::Constant(0.0f, 0.8f, 1.0f));
    done.AddTrack("Icon", engine::AnimationClip::Property::LocalPositionY,
                  engine::AnimationCurve::EaseInOut(0.0f, 14.0f, 0.8f, 24.0f));
    anim->AddClip(std::move(done));
    m->questAnim = anim;
}

}  // namespace

void UI_MainTemplate::Build(engine::Node& root) {
    auto* m = root.AddComponent<UI_Main>();
    BuildTop(root, m);
    BuildCharacter(root, m);
    BuildBottom(root, m);
    // These must match node names given above. The digits come from the slot loop, so a change of
    // kSlotCount has to be carried over here.
    m->AppendFocusOrder({"StartButton", "ItemButton", "1", "2", "3", "4", "5", "LeftButton",
                         "RightButton", "ShopButton", "QuestButton", "LeaderBoardButton",
                         "CoinButton", "SettingsButton"});
    // Lobby screens draw through the UI camera.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
