/*
 * Assembles one character card with three complete looks, for an owned, an available and a locked
 * character, stacked on the same spot. Each look has its own frame, foot and two faces, and Look
 * stores the sprites in the Item_CharacterList arrays under the look's slot number. Slots 0, 1 and
 * 2 stand for Enable, Disable and Lock, and code that uses the arrays must keep to that order. The
 * click box sits on the root, apart from the looks.
 */
#include "templates/Item_CharacterListTemplate.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "templates/TemplateKit.h"
#include "ui/Item_CharacterList.h"

namespace glumhop {

namespace {

constexpr const char* kCardAtlas = "Shop";
// The character on the card: the body stands on its feet, half the field's
// size (the centred card doubles it back).
constexpr float kBody = 90.0f;
constexpr float kFoot = 45.0f;
// Also sets the body's height: its centre is at -38 + 45 = 7, so its lower edge falls on the
// foot's centre line.
constexpr float kFootY = -38.0f;
// A locked character stays recognisable, only dimmed.
const engine::Color kLockedTint{0.58f, 0.58f, 0.66f, 1.0f};

using kit::Child;

engine::Sprite* AddSprite(engine::Node& n, const char* atlas, const char* sprite, float w, float h,
                          int depth) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = atlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// One look: its frame, the character and a badge.
engine::Node* Look(engine::Node& parent, const char* name, const char* frame, const char* badge,
                   float badgeW, float badgeH, bool tinted, Item_CharacterList* card,
                   std::size_t slot) {
    // The slot is not checked here, so it must be within the component's sprite arrays.
    engine::Node* look = Child(parent, name, 0.0f, 0.0f);
    AddSprite(*look, kCardAtlas, frame, Item_CharacterListTemplate::kCardWidth,
              Item_CharacterListTemplate::kCardHeight, 1);
    auto* foot = AddSprite(*Child(*look, "Foot", 0.0f, kFootY), "", "", kFoot, kFoot, 2);
    const float bodyY = kFootY + kBody / 2.0f;
    auto* face1 = AddSprite(*Child(*look, "Face1", 0.0f, bodyY), "", "", kBody, kBody, 3);
    engine::Node* face2Node = Child(*look, "Face2", 0.0f, bodyY);
    auto* face2 = AddSprite(*face2Node, "", "", kBody, kBody, 3);
    // Both faces have the same place and depth, so the second starts off and only one is seen.
    face2Node->SetActive(false);
    // The tint reaches the character alone; the frame and the badge keep their colours.
    if (tinted)
        for (engine::Sprite* s : {foot, face1, face2}) s->color = kLockedTint;
    // A null badge means none, as for Disable, whose badge sizes of zero are then not used.
    if (badge) AddSprite(*Child(*look, "Badge", 38.0f, 56.0f), kCardAtlas, badge, badgeW, badgeH, 4);
    card->footSprite[slot] = foot;
    card->face1Sprite[slot] = face1;
    card->face2Sprite[slot] = face2;
    return look;
}

}  // namespace

void Item_CharacterListTemplate::Build(engine::Node& root) {
    auto* card = root.AddComponent<Item_CharacterList>();
    // The card's box, for its click; draws nothing.
    auto* box = root.AddComponent<engine::Widget>();
    // The factor 1.3 adds 15 percent of the card's size on each side.
    box->width = kCardWidth * 1.3f;
    box->height = kCardHeight * 1.3f;
    root.AddComponent<engine::Button>();

    // The looks hang under their own node, so it can be moved or scaled through childTransform
    // while the click box on the root stays as it is.
    engine::Node* child = Child(root, "Child", 0.0f, 0.0f);
    card->childTransform = child;
    card->enableObj =
        Look(*child, "Enable", "card_owned", "badge_owned", 32.0f, 32.0f, false, card, 0);
    card->disableObj =
        Look(*child, "Disable", "card_available", nullptr, 0.0f, 0.0f, false, card, 1);
    // All three looks are still active when Build returns; their nodes are in the component for
    // choosing one.
    card->lockObj = Look(*child, "Lock", "card_locked", "badge_lock", 36.0f, 40.0f, true, card, 2);
}

}  // namespace glumhop
