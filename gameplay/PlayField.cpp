#include "gameplay/PlayField.h"

#include "core/SharedEnums.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "gameplay/FootholdController.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TouchController.h"
#include "templates/CharacterTemplate.h"
#include "templates/TemplateRegistry.h"

namespace glumhop {

namespace {

// Where a run starts: the start foothold, with the character standing on it.
const engine::Vec3 kStartPosition{0.0f, -400.0f, 0.0f};

engine::Node* Zone(engine::Node& panel, const char* name, float x, float height,
                   engine::Node*& anim) {
    constexpr float kThird = engine::Host::kLayoutWidth / 3.0f;
    engine::Node* zone = panel.AddChild(name);
    zone->SetLocalPosition({x, 0.0f, 0.0f});
    auto* widget = zone->AddComponent<engine::Widget>();
    widget->width = kThird;
    widget->height = height;
    widget->alpha = 0.0f;
    zone->AddComponent<engine::Button>();
    anim = zone->AddChild("TapAnim");
    return zone;
}

}  // namespace

void BuildPlayField(engine::Scene& scene, engine::Host& host) {
    host.BeginActivationBatch();
    engine::Node* field = scene.Root()->AddChild("PlayField");

    engine::Node* layer = field->AddChild("FootholdLayer");
    engine::Node* footholdStart = field->AddChild("FootholdStart");
    footholdStart->SetLocalPosition(kStartPosition);
    engine::Node* characterParent = field->AddChild("CharacterParent");
    engine::Node* characterStart = field->AddChild("CharacterStart");
    characterStart->SetLocalPosition(kStartPosition);

    auto* footholds = field->AddChild("FootholdController")->AddComponent<FootholdController>();
    footholds->createItemParent = layer;
    footholds->firstItemPosition = footholdStart;

    auto* player = field->AddChild("PlayerController")->AddComponent<PlayerController>();
    player->createParent = characterParent;
    player->characterPosition = characterStart;

    // The controller stays on while the screens show and hide the panel.
    auto* touch = field->AddChild("TouchController")->AddComponent<TouchController>();
    engine::Node* panel = field->AddChild("TouchPanel");
    touch->touchPanel = panel;
    const float height = host.LayoutHeight();
    constexpr float kThird = engine::Host::kLayoutWidth / 3.0f;
    Zone(*panel, "Touch_Left", -kThird, height, touch->animLObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Left(); });
    Zone(*panel, "Touch_Center", 0.0f, height, touch->animCObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Center(); });
    Zone(*panel, "Touch_Right", kThird, height, touch->animRObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Right(); });
    host.EndActivationBatch();
}

}  // namespace glumhop
