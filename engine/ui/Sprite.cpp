/*
 * Refers to its art by atlas and sprite name and resolves both through the registry on each
 * lookup, keeping no pointer to the atlas.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/AtlasRegistry.h"

namespace engine {

void Sprite::SetAtlas(const Atlas* atlas) {
    if (atlas)
        atlasName = atlas->name;
    else
        atlasName.clear();
}

void Sprite::SetFillAmount(float amount) {
    // NaN needs its own case: both comparisons in std::clamp are false for it, so it would pass
    // through.
    fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

const Atlas::SpriteData* Sprite::Lookup(const AtlasRegistry& atlases) const {
    const Atlas* atlas = atlases.Find(atlasName);
    return atlas ? atlas->Find(spriteName) : nullptr;
}

bool Sprite::MakePixelPerfect(const AtlasRegistry& atlases) {
    const Atlas::SpriteData* data = Lookup(atlases);
    if (!data) return false;
    width = static_cast<float>(data->rect.w);
    height = static_cast<float>(data->rect.h);
    return true;
}

}  // namespace engine
