// The settings' colour-blind-safe switch in the real game: it is stored like
// the other accessibility choices, it repaints every hazard and the dead zone
// at once (and a plank laid later follows it), it leaves the plain planks
// alone, and the keyboard reaches it in reading order, each button once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AccessSettings.h"
#include "core/EnumNames.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Sprite.h"
#include "gameplay/DeadZone.h"
#include "gameplay/HazardLook.h"
#include "gameplay/Item_Foothold.h"
#include "support/GameHarness.h"
#include "ui/FocusNavigator.h"

namespace glumhop::test {
namespace {

constexpr const char* kLookBase = "UIRoot/UI/UI_BaseParent/UI_Config/Content/";

class HazardLookSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        game.StepFrames(2);
        game.Click("UI_Main/SettingsButton");
        game.StepFrames(1);
    }
    void Press() {
        game.Click("UI_Config/Content/ColourBlindButton");
        game.StepFrames(1);
    }
    std::string SwitchSprite() {
        engine::Node* n = game.Host().FindNode(std::string(kLookBase) + "ColourBlindButton");
        return n ? n->GetComponent<engine::Sprite>()->spriteName : "<no switch>";
    }
    std::vector<Item_Foothold*> Footholds() {
        std::vector<Item_Foothold*> out;
        for (engine::Scene* s : game.Host().LoadedScenes())
            s->Root()->GetComponentsInChildren<Item_Foothold>(out, true);
        return out;
    }
    // Every hazard picture of every plank and the dead zone's band, as
    // "atlas/sprite".
    std::vector<std::string> HazardPictures() {
        std::vector<std::string> names;
        for (Item_Foothold* f : Footholds())
            for (engine::Sprite* s : f->hazardSprites)
                names.push_back(s->atlasName + "/" + s->spriteName);
        std::vector<DeadZone*> zones;
        for (engine::Scene* s : game.Host().LoadedScenes())
            s->Root()->GetComponentsInChildren<DeadZone>(zones, true);
        EXPECT_EQ(zones.size(), 1u);
        for (DeadZone* z : zones)
            names.push_back(z->band ? z->band->atlasName + "/" + z->band->spriteName : "<no band>");
        return names;
    }
    // The pictures of the plain planks, which have no twin.
    std::vector<std::string> PlainPictures() {
        std::vector<std::string> names;
        for (Item_Foothold* f : Footholds())
            for (Property p : {Property::plate_wood1, Property::plate_wood6,
                               Property::plate_trampoline, Property::plate_spring})
                if (engine::Node* n = f->fhPropertyObj[static_cast<std::size_t>(p)])
                    names.push_back(n->GetComponent<engine::Sprite>()->atlasName + "/" +
                                    n->GetComponent<engine::Sprite>()->spriteName);
        return names;
    }

    GameHarness game{5};
};

TEST_F(HazardLookSwitch, RepaintsEveryHazardAtOnceAndIsStored) {
    ASSERT_GT(Footholds().size(), 5u);
    const auto plain = PlainPictures();
    const auto usual = HazardPictures();
    // Per plank: thorn, both broken halves, fire with three flames, sign and
    // its board, sticky plank and goo.
    ASSERT_EQ(Footholds().front()->hazardSprites.size(), 11u);
    for (std::size_t i = 0; i + 1 < usual.size(); ++i) {
        EXPECT_TRUE(usual[i].starts_with("Foothold/")) << usual[i];
        EXPECT_FALSE(usual[i].ends_with("_CB")) << usual[i];
    }
    EXPECT_EQ(usual.back(), "Common/deadzone_band");
    EXPECT_EQ(SwitchSprite(), "switch_OFF");

    Press();
    EXPECT_EQ(SwitchSprite(), "switch_ON");
    EXPECT_TRUE(AccessSettings::ColourBlindLook());
    EXPECT_TRUE(QXUtil::Prefs_Get(PrefsKey::ColourBlindLook, false));
    const auto safe = HazardPictures();
    ASSERT_EQ(safe.size(), usual.size());
    for (std::size_t i = 0; i < safe.size(); ++i)
        EXPECT_EQ(safe[i], "HazardsCB/" + usual[i].substr(usual[i].find('/') + 1) + "_CB");
    EXPECT_EQ(PlainPictures(), plain);

    // A plank laid while the look is on takes it, and pressing again puts
    // the usual pictures back, names and all.
    Item_Foothold* f = Footholds().front();
    f->SetItem(f->mData);
    for (engine::Sprite* s : f->hazardSprites) {
        EXPECT_TRUE(s->spriteName.ends_with("_CB"));
        EXPECT_EQ(s->atlasName, "HazardsCB");
    }
    Press();
    EXPECT_EQ(SwitchSprite(), "switch_OFF");
    EXPECT_FALSE(AccessSettings::ColourBlindLook());
    EXPECT_EQ(HazardPictures(), usual);
    f->SetItem(f->mData);
    EXPECT_EQ(HazardPictures(), usual);
}

// A look stored by an earlier session is the one the field is built and laid
// in, without the switch being touched.
TEST(HazardLookStored, AStoredLookIsShownFromTheStart) {
    GameHarness run{5};
    AccessSettings::SetColourBlindLook(true);
    run.StepFrames(2);
    std::vector<Item_Foothold*> footholds;
    std::vector<DeadZone*> zones;
    for (engine::Scene* s : run.Host().LoadedScenes()) {
        s->Root()->GetComponentsInChildren<Item_Foothold>(footholds, true);
        s->Root()->GetComponentsInChildren<DeadZone>(zones, true);
    }
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->band->spriteName, "deadzone_band_CB");
    int laid = 0;
    for (Item_Foothold* f : footholds) {
        if (!f->mData) continue;
        ++laid;
        for (engine::Sprite* s : f->hazardSprites) EXPECT_TRUE(s->spriteName.ends_with("_CB"));
    }
    EXPECT_GT(laid, 0);
}

TEST(HazardLookNames, TheSuffixGoesOnOnceAndComesOff) {
    struct Case {
        const char* in;
        bool on;
        const char* out;
    };
    for (const Case& c : {Case{"plate_fire", true, "plate_fire_CB"},
                          Case{"plate_fire_CB", true, "plate_fire_CB"},
                          Case{"plate_fire_CB", false, "plate_fire"},
                          Case{"plate_fire", false, "plate_fire"}, Case{"", true, ""}})
        EXPECT_EQ(hazard_look::SpriteFor(c.in, c.on), c.out) << c.in << " " << c.on;
}

TEST_F(HazardLookSwitch, TheKeyboardWalksTheSettingsInReadingOrderEachButtonOnce) {
    auto* focus = game.Host().FindObjectOfType<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    std::vector<std::string> walked;
    for (int i = 0; i < 15; ++i) {
        game.Key(engine::Key::Tab);
        game.StepFrames(1);
        engine::Button* b = focus->Focused();
        walked.push_back(b ? b->GetNode()->Name() : std::string());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{
                          "CloseButton", "BGMButton", "SFXButton", "MotionButton",
                          "ColourBlindButton", "TextSizeButton", "TermsButton",
                          "GachaOddsButton", "CommunityButton", "CreditsButton",
                          "CloudSaveButton", "CloudLoadButton", "ControlsButton", "VolumeButton",
                          "CloseButton"}));
    // Return on the focused switch presses it.
    for (int i = 0; i < 4; ++i) {
        game.Key(engine::Key::Tab);
        game.StepFrames(1);
    }
    game.Key(engine::Key::Return);
    game.StepFrames(1);
    EXPECT_TRUE(AccessSettings::ColourBlindLook());
}

}  // namespace
}  // namespace glumhop::test
