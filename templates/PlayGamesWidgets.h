#pragma once

#include <functional>
#include <string>

#include "core/QXUtil.h"
#include "templates/TemplateKit.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace glumhop::pgw {

// The widgets the play-games windows and the cloud screens share.
using kit::kInk;

using kit::Child;

inline engine::Sprite* AddSprite(engine::Node& n, const char* atlas, const std::string& sprite,
                                 float w, float h, int depth, bool sliced = false) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = atlas;
    s->spriteName = sprite;
    if (sliced) s->type = engine::Sprite::Type::Sliced;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// A label; `outlined` for white text on buttons and dark panels, else ink.
inline engine::Label* AddLabel(engine::Node& parent, const char* name, float x, float y, float w,
                               float h, int size, bool outlined,
                               engine::Label::Alignment align = engine::Label::Alignment::Center) {
    auto* l = Child(parent, name, x, y)->AddComponent<engine::Label>();
    l->width = w;
    l->height = h;
    l->fontSize = size;
    l->depth = 4;
    l->alignment = align;
    if (outlined) {
        l->effect = engine::Label::Effect::Outline;
        l->effectColor = kInk;
        l->effectDistance = 3.0f;
    } else {
        l->color = kInk;
    }
    return l;
}

// A Common-atlas button with a caption label; returns the button.
inline engine::Button* AddButton(engine::Node& parent, const char* name, const char* sprite,
                                 float x, float y, float w, float h,
                                 engine::Ref<engine::Label>& label, std::function<void()> click) {
    engine::Node* n = Child(parent, name, x, y);
    AddSprite(*n, "Common", sprite, w, h, 3, true);
    auto* b = n->AddComponent<engine::Button>();
    b->AddOnClick(std::move(click));
    label = AddLabel(*n, "Label", 0.0f, 2.0f, w - 40.0f, h * 0.6f, 36, true);
    return b;
}

// The window's frame, sized to fit the screen's height with a margin.
inline engine::Node* Window(engine::Node& root, float w, float h) {
    engine::Node* window = root.AddChild("Window");
    const float room = QXUtil::GetLayoutHeight() - 60.0f;
    if (h > room) {
        const float k = room / h;
        window->SetLocalScale({k, k, k});
    }
    AddSprite(*window, "Common", "frame_panel", w, h, 1, true);
    return window;
}

}  // namespace glumhop::pgw
