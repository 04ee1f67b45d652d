/*
 * Puts the coin's behaviour and trigger box on the root and its picture on a child node.
 */
#include "templates/HomingCoinTemplate.h"

#include <string>

#include "core/EnumNames.h"
#include "core/SharedEnums.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "gameplay/InGameEffect_HomingCoin.h"

namespace glumhop {

namespace {
// Sizes both the trigger box and the drawn sprite, so the area that touches things matches the
// coin the player sees.
constexpr float kCoinSize = 80.0f;
}  // namespace

void HomingCoinTemplate::Build(engine::Node& root) {
    root.AddComponent<InGameEffect_HomingCoin>();
    root.AddComponent<engine::Collider>(engine::Vec3{kCoinSize, kCoinSize, 0.0f});

    auto* sprite = root.AddChild("Coin")->AddComponent<engine::Sprite>();
    sprite->atlasName = std::string(EnumName(AtlasName::Common));
    sprite->spriteName = "item_coin";
    sprite->width = kCoinSize;
    sprite->height = kCoinSize;
}

}  // namespace glumhop
