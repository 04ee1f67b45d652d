/*
 * Checks the static helpers for preferences, caption language, screen size, sprites, labels,
 * positions, tags and time. Several of them read from a source that can be replaced: the
 * preference store, the resolution, the atlas lookup and the clock. Those sources are static and
 * outlive a test, so a test that sets one puts it back to null when it ends. Tests that need nodes
 * or device settings create an engine host first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"
#include "core/QXUtil.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "platform/AtomicFile.h"
#include "platform/PrefsStore.h"

namespace glumhop {
namespace {

// Gives each test a store in a new temporary folder, so that no key exists at the start. QXUtil
// gets only a raw pointer, and the fixture keeps ownership.
class QXUtilPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<platform::PrefsStore>(dir.Path());
        QXUtil::SetPrefsStore(store.get());
    }
    // Takes the pointer away before the store is destroyed with the fixture.
    void TearDown() override { QXUtil::SetPrefsStore(nullptr); }
    // Flushes first, so that the file being parsed holds the latest values and not only those
    // written earlier.
    nlohmann::json OnDisk() {
        store->Flush();
        return nlohmann::json::parse(*platform::ReadWholeFile(store->FilePath(), 1 << 20));
    }
    // Members are destroyed in reverse order, so the folder outlives the store that keeps its file
    // there.
    test::TempDir dir;
    std::unique_ptr<platform::PrefsStore> store;
};

// A read has a side effect here: when the key is missing, Prefs_Get writes the default, and HasKey
// turns true after it. An empty string counts as a stored value as well.
TEST_F(QXUtilPrefsTest, GetOnAFreshInstallStoresTheDefault) {
    EXPECT_FALSE(QXUtil::Prefs_HasKey(PrefsKey::BGM_Status));
    EXPECT_TRUE(QXUtil::Prefs_Get(PrefsKey::BGM_Status, true));
    EXPECT_TRUE(QXUtil::Prefs_HasKey(PrefsKey::BGM_Status));
    EXPECT_EQ(QXUtil::Prefs_Get("VersionCheck", ""), "");
    EXPECT_TRUE(QXUtil::Prefs_HasKey("VersionCheck"));
    EXPECT_EQ(OnDisk(),
              nlohmann::json::parse(R"({"BGM_Status":{"int":1},"VersionCheck":{"string":""}})"));
}

// The C++ type of the value picks the kind of entry: bool and int become "int", a double becomes
// "float" and a literal becomes "string". Changing the type passed for a key therefore changes how
// it is stored.
TEST_F(QXUtilPrefsTest, SetStoresByTheValuesType) {
    QXUtil::Prefs_Set(PrefsKey::SFX_Status, false);
    QXUtil::Prefs_Set(PrefsKey::AppRate, 1);
    QXUtil::Prefs_Set("volume", 0.5);
    QXUtil::Prefs_Set(PrefsKey::UserData, "{}");
    EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"SFX_Status":{"int":0},"AppRate":{"int":1},
        "volume":{"float":0.5},"UserData":{"string":"{}"}})"));
    // The default is the opposite of the stored value, so falling back to it would be noticed.
    EXPECT_FALSE(QXUtil::Prefs_Get(PrefsKey::SFX_Status, true));
    // A bool entry is an int entry: it does not read back as a string.
    EXPECT_EQ(QXUtil::Prefs().GetString("SFX_Status", "none"), "none");
    EXPECT_EQ(QXUtil::Prefs_Get("volume", 1.0f), 0.5f);
}

// Without an argument the language comes from the device of the live host; with one it is taken as
// given. Both ways must agree. German and Unknown are the cases without captions of their own.
TEST(QXUtilTest, CaptionLanguageKeepsTheFiveAndFallsBackToEnglish) {
    engine::Host host;
    using L = platform::SystemLanguage;
    const std::pair<L, CaptionLanguage> cases[] = {
        {L::French, CaptionLanguage::French},         {L::Korean, CaptionLanguage::Korean},
        {L::Portuguese, CaptionLanguage::Portuguese}, {L::Spanish, CaptionLanguage::Spanish},
        {L::English, CaptionLanguage::English},       {L::German, CaptionLanguage::English},
        {L::Unknown, CaptionLanguage::English}};
    for (auto [device, caption] : cases) {
        host.Device().systemLanguage = device;
        EXPECT_EQ(QXUtil::GetCaptionLanguage(), caption) << platform::ToString(device);
        EXPECT_EQ(QXUtil::GetCaptionLanguage(device), caption) << platform::ToString(device);
    }
}

// The heights match a width of 720: 720 * 16 / 9 = 1280, 720 * 4 / 3 = 960 and 720 * 18.5 / 9 =
// 1480. The cast value 9 has no height and gives 0.
TEST(QXUtilTest, ScreenHeightFollowsTheAspectClass) {
    const std::pair<ResolutionType, float> cases[] = {
        {ResolutionType::resolution_9v16, 1280},  {ResolutionType::resolution_3v4, 960},
        {ResolutionType::resolution_10v16, 1152}, {ResolutionType::resolution_9v18_5, 1480},
        {ResolutionType::resolution_9v18, 1440},  {ResolutionType::resolution_9v19_5, 1560},
        {static_cast<ResolutionType>(9), 0}};
    for (const auto& c : cases) {
        const ResolutionType type = c.first;
        const float height = c.second;
        // The source stays installed after this pass of the loop ends, so it holds a copy of the
        // type; a reference would dangle.
        QXUtil::SetResolutionSource([type] { return type; });
        EXPECT_EQ(QXUtil::GetScreenHeight(), height) << static_cast<int>(type);
    }
    QXUtil::SetResolutionSource(nullptr);
    // With no source set, the height is the one for 9 by 16.
    EXPECT_EQ(QXUtil::GetScreenHeight(), 1280);
}

TEST(QXUtilTest, Resize3vs4ScalesAnchoredElementsOnlyOnThatShape) {
    engine::Host host;
    engine::Node* root = host.CreateNode("UI_Main");
    engine::Node* pinned = root->AddChild("Top");
    pinned->AddComponent<engine::Anchor>();
    engine::Node* hidden = root->AddChild("Hidden");
    // The anchored node sits below an inactive one. If the search skipped inactive nodes, this
    // element would still have its full size when it is shown later.
    hidden->SetActive(false);
    hidden->AddChild("Pinned")->AddComponent<engine::Anchor>();
    engine::Node* plain = root->AddChild("Plain");

    // The shape that needs no scaling comes first, while the nodes still have their original scale
    // to compare with.
    QXUtil::SetResolutionSource([] { return ResolutionType::resolution_9v18; });
    QXUtil::Resize3vs4(root);
    EXPECT_EQ(pinned->LocalScale(), engine::Vec3::One());

    QXUtil::SetResolutionSource([] { return ResolutionType::resolution_3v4; });
    QXUtil::Resize3vs4(root);
    const engine::Vec3 small{0.75f, 0.75f, 0.75f};
    EXPECT_EQ(pinned->LocalScale(), small);
    EXPECT_EQ(hidden->Find("Pinned")->LocalScale(), small);
    EXPECT_EQ(plain->LocalScale(), engine::Vec3::One());
    QXUtil::SetResolutionSource(nullptr);
}

// The sprite helpers accept any row type with these two members, so the test needs no real table
// row.
struct FakeCharacterRow {
    std::string char_image_type = "Char3";
    std::string char_atlas_name = "Character3";
};

// Knows a single atlas and returns null for other names, which is how ChangeSprite learns that an
// atlas is not loaded.
class FakeAtlases : public AtlasLookup {
public:
    engine::Atlas character3{"Character3"};
    const engine::Atlas* GetAtlas(std::string_view name) const override {
        return name == character3.name ? &character3 : nullptr;
    }
};

// A sprite name is the row's image type, an underscore and the enumerator's name: "Char3" and Jump
// give "Char3_Jump". The atlas is looked up separately, so a failed lookup still changes the
// sprite name.
TEST(QXUtilTest, CharacterSpritesFollowTheRow) {
    FakeCharacterRow row;
    EXPECT_EQ(QXUtil::ToCharacterSpriteName(row, CharacterSpriteName::Foot_Jump_L),
              "Char3_Foot_Jump_L");
    EXPECT_EQ(QXUtil::ToCharacterSpriteName(row, CharacterSpriteName::Idle_1), "Char3_Idle_1");

    engine::Host host;
    auto* sprite = host.CreateNode("Body")->AddComponent<engine::Sprite>();
    FakeAtlases atlases;
    QXUtil::SetAtlasLookup(&atlases);
    QXUtil::ChangeSprite(sprite, row, CharacterSpriteName::Jump);
    EXPECT_EQ(sprite->atlasName, "Character3");
    EXPECT_EQ(sprite->spriteName, "Char3_Jump");
    row.char_atlas_name = "Character99";  // not loaded: the atlas is cleared
    QXUtil::ChangeSprite(sprite, row, CharacterSpriteName::Fall);
    EXPECT_EQ(sprite->atlasName, "");
    EXPECT_EQ(sprite->spriteName, "Char3_Fall");
    // The lookup is a local object, so the static pointer to it must be gone before the test
    // returns.
    QXUtil::SetAtlasLookup(nullptr);
}

// The caller passes one label, and the labels on the nodes below it get the text too. Skipping
// inactive nodes would leave the shadow with an old score when it is shown again.
TEST(QXUtilTest, SetTextReachesEveryLabelBelowIncludingHiddenOnes) {
    engine::Host host;
    engine::Node* top = host.CreateNode("Score");
    auto* label = top->AddComponent<engine::Label>();
    engine::Node* shadow = top->AddChild("Shadow");
    shadow->SetActive(false);
    auto* shadowLabel = shadow->AddComponent<engine::Label>();
    QXUtil::SetText(label, "1,234");
    EXPECT_EQ(label->text, "1,234");
    EXPECT_EQ(shadowLabel->text, "1,234");
}

// A child at local zero gives its parent's position, 600 in y; moved by 10 it gives 610. For a
// node at the origin with no moved parent, the climb has to stop at the top and return zero.
TEST(QXUtilTest, PosWorldClimbsPastNodesAtTheOrigin) {
    engine::Host host;
    engine::Node* parent = host.CreateNode("Foothold");
    parent->SetLocalPosition({240, 600, 0});
    engine::Node* child = parent->AddChild("Coin");
    EXPECT_EQ(QXUtil::GetPosWorld(child), (engine::Vec3{240, 600, 0}));
    child->SetLocalPosition({0, 10, 0});
    EXPECT_EQ(QXUtil::GetPosWorld(child), (engine::Vec3{240, 610, 0}));
    engine::Node* lonely = host.CreateNode("AtOrigin");
    EXPECT_EQ(QXUtil::GetPosWorld(lonely), engine::Vec3::Zero());
}

// A template path is the folder name plus the enumerator's name, so renaming an enumerator changes
// which template is looked for.
TEST(QXUtilTest, TemplatePathsTagsAndClock) {
    EXPECT_EQ(QXUtil::GetTemplate_Path(TemplateName::Item_Foothold), "Templates/Item_Foothold");
    EXPECT_EQ(QXUtil::GetTemplate_Path(TemplateName::UI_Title), "Templates/UI_Title");

    engine::Host host;
    engine::Node* n = host.CreateNode("Zone");
    n->SetTag("DeadZone");
    auto* col = n->AddComponent<engine::Collider>();
    EXPECT_TRUE(QXUtil::CompareTag(*col, TagNames::DeadZone));
    EXPECT_FALSE(QXUtil::CompareTag(*col, TagNames::Foothold));

    const auto fixed = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23};
    QXUtil::SetClock([fixed] { return std::chrono::system_clock::time_point(fixed); });
    EXPECT_EQ(QXUtil::GetTime(), fixed);
    QXUtil::SetClock(nullptr);
    // Null brings back a running clock, whose value cannot be known in advance. The check only
    // asks that it is later than about ten years before the fixed time.
    EXPECT_GT(QXUtil::GetTime(), fixed - std::chrono::hours(24 * 365 * 10));
}

}  // namespace
}  // namespace glumhop
