/*
 * Switches hazard sprites between their usual pictures and the colour-blind twins by rewriting
 * atlas and sprite names. ApplyEverywhere reads the stored setting and hands it to the footholds
 * and dead zones; Show changes a list of sprites, using ToLook for each name. The suffix is the
 * whole link between a picture and its twin.
 */
#include "gameplay/HazardLook.h"

#include "core/AccessSettings.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "gameplay/DeadZone.h"
#include "gameplay/Item_Foothold.h"

namespace glumhop::hazard_look {

void ToLook(std::string& sprite, bool colourBlind) {
    // Looking for the suffix first keeps it from being added twice: "plate_thorn" becomes
    // "plate_thorn_CB" once and stays so. An empty name stays empty.
    const bool twin = sprite.ends_with(kSuffix);
    if (colourBlind && !twin && !sprite.empty()) {
        sprite += kSuffix;
    } else if (!colourBlind && twin) {
        sprite.erase(sprite.size() - kSuffix.size());
    }
}

std::string SpriteFor(std::string_view sprite, bool colourBlind) {
    std::string out(sprite);
    ToLook(out, colourBlind);
    return out;
}

void Show(const std::vector<engine::Sprite*>& sprites, bool colourBlind,
          std::string_view usualAtlas) {
    // In place: footholds are shown their look each time they are laid, and
    // a sprite already showing it must cost nothing.
    const std::string_view atlas = colourBlind ? std::string_view(kAtlas) : usualAtlas;
    for (engine::Sprite* s : sprites) {
        if (!s) continue;
        if (s->atlasName != atlas) s->atlasName.assign(atlas);
        ToLook(s->spriteName, colourBlind);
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
