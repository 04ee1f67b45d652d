#pragma once

#include <functional>
#include <string>

#include "templates/TemplateKit.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

// Small builders the in-game overlays share: sprites of the "HUD" atlas,
// outlined labels that shrink to their box, and clickable areas.
namespace glumhop::hud {

inline constexpr const char* kAtlas = "HUD";
using kit::kInk;
using kit::kCream;

using kit::Child;

inline engine::Sprite* AddSprite(engine::Node& node, const std::string& sprite, float w, float h,
                                 int depth, const char* atlas = kAtlas) {
    auto* s = node.AddComponent<engine::Sprite>();
    s->atlasName = atlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// White text with a dark outline: readable over any stage's sky.
inline engine::Label* AddLabel(engine::Node& node, int fontSize, float w, float h, int depth,
                               engine::Color colour = engine::Color::White(),
                               engine::Label::Alignment align = engine::Label::Alignment::Center) {
    auto* l = node.AddComponent<engine::Label>();
    l->fontSize = fontSize;
    l->width = w;
    l->height = h;
    l->depth = depth;
    l->color = colour;
    l->alignment = align;
    l->overflow = engine::Label::Overflow::ShrinkToFit;
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = kInk;
    l->effectDistance = 3.0f;
    return l;
}

inline engine::Button* AddButton(engine::Node& node, std::function<void()> click) {
    auto* b = node.AddComponent<engine::Button>();
    b->AddOnClick(std::move(click));
    return b;
}

}  // namespace glumhop::hud
