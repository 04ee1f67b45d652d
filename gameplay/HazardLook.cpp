#include "gameplay/HazardLook.h"

#include "core/AccessSettings.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "gameplay/DeadZone.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop::hazard_look {

std::string SpriteFor(std::string_view sprite, bool colourBlind) {
    if (sprite.ends_with(kSuffix)) sprite.remove_suffix(kSuffix.size());
    std::string out(sprite);
    if (colourBlind && !out.empty()) out += kSuffix;
    return out;
}

void Show(const std::vector<engine::Sprite*>& sprites, bool colourBlind,
          std::string_view usualAtlas) {
    for (engine::Sprite* s : sprites) {
        if (!s) continue;
        s->atlasName = colourBlind ? std::string(kAtlas) : std::string(usualAtlas);
        s->spriteName = SpriteFor(s->spriteName, colourBlind);
    }
}

void ApplyEverywhere(engine::Host& host) {
    const bool on = AccessSettings::ColourBlindLook();
    for (engine::Scene* scene : host.LoadedScenes()) {
        if (!scene || !scene->Root()) continue;
        std::vector<Item_Foothold*> footholds;
        scene->Root()->GetComponentsInChildren<Item_Foothold>(footholds, true);
        for (Item_Foothold* f : footholds) f->ShowHazardLook(on);
        std::vector<DeadZone*> zones;
        scene->Root()->GetComponentsInChildren<DeadZone>(zones, true);
        for (DeadZone* z : zones) z->ShowLook(on);
    }
}

}  // namespace glumhop::hazard_look
