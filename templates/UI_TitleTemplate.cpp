#include "templates/UI_TitleTemplate.h"

#include "core/CommonInfo.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "ui/UI_Title.h"

namespace glumhop {

void UI_TitleTemplate::Build(engine::Node& root) {
    root.AddComponent<UI_Title>();
    auto* backdrop = root.AddChild("Backdrop")->AddComponent<engine::Sprite>();
    backdrop->atlasName = "Title";
    backdrop->spriteName = "plain";
    backdrop->type = engine::Sprite::Type::Sliced;
    backdrop->width = CommonInfo::LAYOUT_WIDTH;
    // Tall enough for the tallest screen shape.
    backdrop->height = root.GetHost() ? root.GetHost()->LayoutHeight() : 1560.0f;
    backdrop->color = {0.33f, 0.55f, 0.86f, 1.0f};
    engine::Node* logo = root.AddChild("Logo");
    logo->SetLocalPosition({0.0f, 120.0f, 0.0f});
    auto* sprite = logo->AddComponent<engine::Sprite>();
    sprite->atlasName = "Title";
    sprite->spriteName = "title_logo";
    sprite->width = 620.0f;
    sprite->height = 300.0f;
    sprite->depth = 1;
}

}  // namespace glumhop
