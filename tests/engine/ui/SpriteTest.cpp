/*
 * Checks how a Sprite finds its image data: it stores an atlas name and a sprite name, and
 * resolves them against an AtlasRegistry passed in with the call. The tests share one small
 * registry and cover sizing a sprite from its data, switching its atlas, and swapping an atlas's
 * contents while a pointer to it is held.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Host.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

AtlasRegistry MakeAtlases() {
    AtlasRegistry atlases;
    Atlas hud("Hud");
    hud.Add("coin", {0, 0, 48, 52});
    hud.Add("frame", {48, 0, 96, 64}, {12, 12, 10, 10});
    atlases.Add(std::move(hud));
    return atlases;
}

struct PixelPerfectCase {
    const char* atlas;
    const char* sprite;
    bool found;
    // The size expected after the call: the sprite's pixel size when found, otherwise the 7 by 9
    // set beforehand.
    float width, height;
};

// Googletest finds this through argument-dependent lookup and uses it to describe the case in
// failure output.
void PrintTo(const PixelPerfectCase& c, std::ostream* os) {
    *os << "'" << c.atlas << "'/'" << c.sprite << "'";
}

class UiSpritePixelPerfect : public ::testing::TestWithParam<PixelPerfectCase> {};

TEST_P(UiSpritePixelPerfect, SizesToTheSpriteOrLeavesTheSize) {
    const PixelPerfectCase& c = GetParam();
    const AtlasRegistry atlases = MakeAtlases();
    Host host;
    auto* sprite = host.CreateNode("Icon")->AddComponent<Sprite>();
    sprite->width = 7.0f;
    sprite->height = 9.0f;
    sprite->atlasName = c.atlas;
    sprite->spriteName = c.sprite;

    EXPECT_EQ(sprite->MakePixelPerfect(atlases), c.found);
    EXPECT_EQ(sprite->width, c.width);
    EXPECT_EQ(sprite->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiSpritePixelPerfect,
                         ::testing::Values(PixelPerfectCase{"Hud", "coin", true, 48, 52},
                                           PixelPerfectCase{"Hud", "frame", true, 96, 64},
                                           PixelPerfectCase{"Hud", "heart", false, 7, 9},
                                           PixelPerfectCase{"Menu", "coin", false, 7, 9},
                                           PixelPerfectCase{"", "coin", false, 7, 9}));

TEST(UiSprite, SetAtlasNamesTheAtlasAndNullClearsIt) {
    const AtlasRegistry atlases = MakeAtlases();
    Host host;
    auto* sprite = host.CreateNode("Frame")->AddComponent<Sprite>();
    sprite->spriteName = "frame";

    sprite->SetAtlas(atlases.Find("Hud"));
    ASSERT_EQ(sprite->atlasName, "Hud");
    const Atlas::SpriteData* data = sprite->Lookup(atlases);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->border, (Atlas::Border{12, 12, 10, 10}));

    sprite->SetAtlas(nullptr);
    EXPECT_EQ(sprite->atlasName, "");
    // The sprite name is still "frame", so the lookup fails because of the atlas alone.
    EXPECT_EQ(sprite->Lookup(atlases), nullptr);
}

TEST(UiSprite, ReplacingAnAtlasKeepsItsAddress) {
    AtlasRegistry atlases = MakeAtlases();
    const Atlas* before = atlases.Find("Hud");
    Atlas reloaded("Hud");
    reloaded.Add("coin", {0, 0, 24, 26});
    atlases.Add(std::move(reloaded));

    ASSERT_EQ(atlases.Find("Hud"), before);
    EXPECT_EQ(atlases.Count(), 1u);
    // The new contents replace the old ones and are not merged with them: frame is gone, and the
    // pointer taken earlier sees coin at its new 24 by 26 size.
    EXPECT_EQ(before->Find("frame"), nullptr);
    EXPECT_EQ(before->Find("coin")->rect, (Atlas::PixelRect{0, 0, 24, 26}));
}

}  // namespace
}  // namespace engine
