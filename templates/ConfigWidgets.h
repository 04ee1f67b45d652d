#pragma once

#include <functional>
#include <string>

#include "core/QXUtil.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "templates/TemplateKit.h"
#include "ui/CaptionText.h"
#include "ui/UIMaster.h"

// Small builders the settings, chest odds, credits and intro share: sprites
// of the "Config" atlas, labels that shrink to their box, and buttons with a
// held-down look.
namespace glumhop::config_widgets {

inline constexpr const char* kAtlas = "Config";
using kit::kInk;
using kit::kCream;
using kit::kGold;

using kit::Child;

inline engine::Sprite* AddSprite(engine::Node& node, const std::string& sprite, float w, float h,
                                 int depth) {
    auto* s = node.AddComponent<engine::Sprite>();
    s->atlasName = kAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// Outlined white text by default; `ink` gives dark text for the cream card.
inline engine::Label* AddLabel(engine::Node& parent, const char* name, float x, float y, float w,
                               float h, int size, int depth, bool ink = false) {
    auto* l = Child(parent, name, x, y)->AddComponent<engine::Label>();
    l->width = w;
    l->height = h;
    l->fontSize = size;
    l->depth = depth;
    if (ink) {
        l->color = kInk;
    } else {
        l->effect = engine::Label::Effect::Outline;
        l->effectColor = kInk;
        l->effectDistance = 3.0f;
    }
    return l;
}

// A label that shows the caption of `key` each time it is shown.
inline engine::Label* AddCaption(engine::Node& parent, const char* name, const char* key, float x,
                                 float y, float w, float h, int size, int depth, bool ink = false) {
    engine::Label* l = AddLabel(parent, name, x, y, w, h, size, depth, ink);
    QXUtil::SetText(l, key);
    l->GetNode()->AddComponent<CaptionText>()->key = key;
    return l;
}

// A button drawn by a sprite of the atlas, held down as "<sprite>_Pressed"
// when `pressable`; it joins the screen's focus order.
inline engine::Button* AddButton(engine::Node& parent, const char* name, float x, float y,
                                 const std::string& sprite, float w, float h, int depth,
                                 UIMaster& screen, std::function<void()> click,
                                 bool pressable = true) {
    engine::Node* n = Child(parent, name, x, y);
    AddSprite(*n, sprite, w, h, depth);
    auto* b = n->AddComponent<engine::Button>();
    if (pressable) b->pressedSprite = sprite + "_Pressed";
    b->AddOnClick(std::move(click));
    screen.focusOrder.push_back(b);
    return b;
}

}  // namespace glumhop::config_widgets
