// The camera controller on a hand-built rig: the stage art, the strips, the
// stage count, the homing-coin pool and the atlas lookup, without the rest of
// the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/BusTestSupport.h"
#include "core/QXUtil.h"
#include "gameplay/FieldFixture.h"
#include "data/AssetBundleManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/InGameEffect_HomingCoin.h"
#include "templates/GameTemplates.h"

namespace glumhop::test {
namespace {

class Rig {
public:
    // `arts` stage arts on the front and slow layers, `mainArts` texture
    // pairs for the main layers.
    explicit Rig(int arts = 5, int mainArts = 5) {
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(std::filesystem::path(GLUMHOP_SOURCE_DIR) /
                                                  "content" / "tables");
        TableManager::Instance()->SetLocalData();
        log = host.CreateNode("Log")->AddComponent<EventLog>();
        log->Listen({GameEventType::Next_Stage, GameEventType::HittheHomingCoin});

        host.BeginActivationBatch();
        engine::Node* root = host.CreateNode("Rig");
        bg = root->AddComponent<BackGroundManager>();
        auto widget = [&](const std::string& name) {
            return root->AddChild(name)->AddComponent<engine::Widget>();
        };
        for (int i = 0; i < arts; ++i) {
            const std::string n = std::to_string(i);
            bg->widget_bgObjects.push_back(widget("front" + n));
            bg->slowBG_A.push_back(widget("slowA" + n));
            bg->slowBG_B.push_back(widget("slowB" + n));
            bg->slowBG_C.push_back(widget("slowC" + n));
        }
        for (int i = 0; i < mainArts; ++i) {
            bg->bgAList.push_back("a" + std::to_string(i));
            bg->bgBList.push_back("b" + std::to_string(i));
        }
        bg->widgetMainA = widget("MainA");
        bg->widgetMainB = widget("MainB");
        auto texture = [&](engine::Widget* layer, const char* name) {
            return layer->GetNode()->AddChild(name)->AddComponent<engine::TextureWidget>();
        };
        bg->mainTextureA1 = texture(bg->widgetMainA, "A1");
        bg->mainTextureA2 = texture(bg->widgetMainA, "A2");
        bg->mainTextureB1 = texture(bg->widgetMainB, "B1");
        bg->mainTextureB2 = texture(bg->widgetMainB, "B2");
        for (int i = 0; i < 3; ++i) {
            bg->backgroundObjs.push_back(root->AddChild("strip" + std::to_string(i)));
            bg->slowBackgroundObjs.push_back(root->AddChild("slowStrip" + std::to_string(i)));
        }
        bg->bottomGuidePosition = root->AddChild("guide");
        bg->slowBottomGuidePosition = root->AddChild("slowGuide");
        bg->moveCameraTopAnchor = root->AddChild("top");
        bg->moveCameraTopAnchor->SetLocalPosition({0.0f, 640.0f, 0.0f});
        bg->nextRoundObj = root->AddChild("banner");
        bg->homingParents = root->AddChild("coins");
        host.EndActivationBatch();
        host.StepFrames(1);
    }
    ~Rig() { AssetBundleManager::SetPackagedDataFolder({}); }

    // Alphas of the front layer's arts; the slow layers must agree.
    std::vector<float> Arts() const {
        std::vector<float> out;
        for (std::size_t i = 0; i < bg->widget_bgObjects.size(); ++i) {
            out.push_back(bg->widget_bgObjects[i]->alpha);
            EXPECT_EQ(bg->slowBG_A[i]->alpha, out.back()) << i;
            EXPECT_EQ(bg->slowBG_B[i]->alpha, out.back()) << i;
            EXPECT_EQ(bg->slowBG_C[i]->alpha, out.back()) << i;
        }
        return out;
    }
    void StartStageArt(int stage) {
        bg->currentStage = stage;
        QXUtil::Send<GameEventType::ChangeBackGround>();
    }

    engine::Host host{3};
    BackGroundManager* bg = nullptr;
    EventLog* log = nullptr;
};

TEST(CameraStageArt, AtTheFirstStageTheFirstArtShowsAtOnce) {
    Rig rig;
    rig.StartStageArt(3);
    rig.host.StepFrames(70);
    rig.StartStageArt(1);
    EXPECT_EQ(rig.Arts(), (std::vector<float>{1, 0, 0, 0, 0}));
    EXPECT_EQ(rig.bg->widgetMainA->alpha, 1.0f);
    EXPECT_EQ(rig.bg->widgetMainB->alpha, 0.0f);
    EXPECT_EQ(rig.bg->mainTextureA1->textureName, "a0");
    EXPECT_EQ(rig.bg->mainTextureA2->textureName, "b0");
}

// One stage change each: which art fades into which, and which main layer
// keeps the old stage's textures while the other takes the new ones.
TEST(CameraStageArt, CrossFadesTheOldStageIntoTheNewOverOneSecond) {
    struct Case {
        int stage;
        int mainArts;
        int out, in;
        bool aFadesOut;                 // else B fades out (and A in)
        std::vector<std::string> a, b;  // A1, A2 and B1, B2 textures; empty: untouched
    };
    const Case cases[] = {
        {2, 5, 0, 1, true, {"a0", "b0"}, {"a1", "b1"}},
        {3, 5, 1, 2, false, {"a2", "b2"}, {"a1", "b1"}},
        // Beyond the last art: the last transition again; the main layers
        // change only while their list has the stage.
        {7, 5, 3, 4, true, {}, {}},
        {7, 7, 3, 4, false, {"a6", "b6"}, {"a5", "b5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", main arts " +
                     std::to_string(c.mainArts));
        Rig rig(5, c.mainArts);
        rig.bg->mainTextureB1->textureName = "untouched";
        rig.StartStageArt(c.stage);
        std::vector<float> start(5, 0.0f);
        start[static_cast<std::size_t>(c.out)] = 1.0f;
        EXPECT_EQ(rig.Arts(), start);

        rig.host.StepFrames(30);
        const std::vector<float> half = rig.Arts();
        EXPECT_NEAR(half[static_cast<std::size_t>(c.out)], 0.5f, 0.02f);
        EXPECT_NEAR(half[static_cast<std::size_t>(c.in)], 0.5f, 0.02f);

        rig.host.StepFrames(40);
        std::vector<float> end(5, 0.0f);
        end[static_cast<std::size_t>(c.in)] = 1.0f;
        EXPECT_EQ(rig.Arts(), end);
        EXPECT_FALSE(rig.bg->IsRoutineRunning("ChangeBackGround"));

        if (c.a.empty()) {
            EXPECT_EQ(rig.bg->mainTextureB1->textureName, "untouched");
            EXPECT_EQ(rig.bg->widgetMainA->alpha, 1.0f);
            continue;
        }
        EXPECT_EQ(rig.bg->mainTextureA1->textureName, c.a[0]);
        EXPECT_EQ(rig.bg->mainTextureA2->textureName, c.a[1]);
        EXPECT_EQ(rig.bg->mainTextureB1->textureName, c.b[0]);
        EXPECT_EQ(rig.bg->mainTextureB2->textureName, c.b[1]);
        EXPECT_EQ(rig.bg->widgetMainA->alpha, c.aFadesOut ? 0.0f : 1.0f);
        EXPECT_EQ(rig.bg->widgetMainB->alpha, c.aFadesOut ? 1.0f : 0.0f);
    }
}

TEST(CameraStrips, TheLowestStripLeapsAboveTheHighestOnceTheGuidePassesTheMiddleOne) {
    Rig rig;
    rig.bg->Init();
    auto heights = [&] {
        std::vector<float> ys;
        for (engine::Node* n : rig.bg->movingBGs) ys.push_back(n->LocalPosition().y);
        return ys;
    };
    EXPECT_EQ(heights(), (std::vector<float>{0, 1280, 2560}));
    rig.bg->bottomGuidePosition->SetLocalPosition({0.0f, 1279.0f, 0.0f});
    rig.host.StepFrames(3);
    EXPECT_EQ(heights(), (std::vector<float>{0, 1280, 2560}));

    // Far past two strips: still one strip a frame.
    rig.bg->bottomGuidePosition->SetLocalPosition({0.0f, 2600.0f, 0.0f});
    rig.host.StepFrames(1);
    EXPECT_EQ(heights(), (std::vector<float>{1280, 2560, 3840}));
    EXPECT_EQ(rig.bg->movingBGs[2], rig.bg->backgroundObjs[0]);
    rig.host.StepFrames(1);
    EXPECT_EQ(heights(), (std::vector<float>{2560, 3840, 5120}));
    rig.host.StepFrames(5);
    EXPECT_EQ(heights(), (std::vector<float>{2560, 3840, 5120}));
    // The slow strips have their own guide.
    EXPECT_EQ(rig.bg->slowMovingBGs[0], rig.bg->slowBackgroundObjs[0]);
}

TEST(CameraStageCount, ALandingInAHigherStageRaisesNextStageOnceAndShowsTheBanner) {
    Rig rig;
    rig.bg->Init();
    auto tables = TableManager::Instance();
    const float firstSpeed = tables->GetSetFootholdNodes(1)->camera_speed;
    EXPECT_EQ(rig.bg->cameraSpeed, firstSpeed);
    EXPECT_FALSE(rig.bg->nextRoundObj->ActiveSelf());

    // The first row of stage 2 in the shipped climb sections.
    int firstOfStage2 = 0;
    for (const auto& row : tables->GetData()->set_foothold_list)
        if (row->stage == 2) firstOfStage2 = row->tile_count_min;
    ASSERT_GT(firstOfStage2, 1);
    const float secondSpeed = tables->GetSetFootholdNodes(firstOfStage2)->camera_speed;
    ASSERT_NE(secondSpeed, firstSpeed);

    QXUtil::Send<GameEventType::OnGroundedCharacter>(firstOfStage2 - 1);
    EXPECT_EQ(rig.log->Count(GameEventType::Next_Stage), 0);
    QXUtil::Send<GameEventType::OnGroundedCharacter>(firstOfStage2);
    EXPECT_EQ(rig.log->Count(GameEventType::Next_Stage), 1);
    EXPECT_EQ(rig.bg->currentStage, 2);
    EXPECT_EQ(rig.bg->cameraSpeed, secondSpeed);
    EXPECT_TRUE(rig.bg->nextRoundObj->ActiveSelf());
    // At the top of the view, in the banner's own frame.
    EXPECT_EQ(rig.bg->nextRoundObj->LocalPosition().y, 640.0f);

    // Later landings in the stage and a landing reported as 0 change
    // nothing; one without a number is an error and changes nothing either;
    // stages never go down within a run.
    QXUtil::Send<GameEventType::OnGroundedCharacter>(firstOfStage2 + 1);
    QXUtil::Send<GameEventType::OnGroundedCharacter>(0);
    EXPECT_THROW(RaiseBare(GameEventType::OnGroundedCharacter), GameEventError);
    QXUtil::Send<GameEventType::OnGroundedCharacter>(3);
    EXPECT_EQ(rig.log->Count(GameEventType::Next_Stage), 1);
    EXPECT_EQ(rig.bg->currentStage, 2);
    EXPECT_EQ(rig.bg->cameraSpeed, firstSpeed);  // the speed follows the row

    QXUtil::Send<GameEventType::CloseNextRound>();
    EXPECT_FALSE(rig.bg->nextRoundObj->ActiveSelf());
    // A new run starts again at stage 1.
    QXUtil::Send<GameEventType::DeathScene_Start>();
    EXPECT_EQ(rig.bg->currentStage, 1);
    EXPECT_EQ(rig.bg->cameraSpeed, firstSpeed);
}

TEST(CameraHomingCoins, PoolOfTwentyMadeOnceAndTheTwentyFirstCoinIsNotShown) {
    Rig rig;
    QXUtil::Send<GameEventType::Create_CharacterItem>();
    QXUtil::Send<GameEventType::Create_CharacterItem>();
    ASSERT_EQ(rig.bg->homingCoins.size(), 20u);
    EXPECT_EQ(rig.bg->homingParents->ChildCount(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        engine::Node* coin = rig.bg->homingCoins[i];
        EXPECT_EQ(coin->Name(), "homing_coin_" + std::to_string(i + 1));
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_EQ(coin->LocalPosition().x, 2000.0f);
        EXPECT_EQ(coin->GetComponent<InGameEffect_HomingCoin>()->mInfo.uniqueIndex,
                  static_cast<int>(i) + 1);
    }

    for (int i = 0; i < 21; ++i)
        QXUtil::Send<GameEventType::Start_HomingCoin>(10.0f * static_cast<float>(i), 5.0f, 0.0f);
    int flying = 0;
    for (engine::Node* coin : rig.bg->homingCoins) flying += coin->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(flying, 20);
    EXPECT_EQ(rig.bg->homingCoins[19]->LocalPosition().x, 190.0f);

    // With no character to fly to, a coin stays where it was put; back in
    // the pool it can be started again. A start without its y and z is an
    // error and starts nothing.
    rig.bg->homingCoins[3]->SetActive(false);
    EXPECT_THROW(RaiseRaw(GameEventType::Start_HomingCoin, {7.0f}), GameEventError);
    EXPECT_FALSE(rig.bg->homingCoins[3]->ActiveSelf());
    QXUtil::Send<GameEventType::Start_HomingCoin>(7.0f, 0.0f, 0.0f);
    EXPECT_TRUE(rig.bg->homingCoins[3]->ActiveSelf());
    EXPECT_EQ(rig.bg->homingCoins[3]->LocalPosition().x, 7.0f);
    EXPECT_EQ(rig.bg->homingCoins[3]->LocalPosition().y, 0.0f);
}

TEST(CameraAtlases, FoundByTheNameOfTheValue) {
    Rig rig;
    engine::Atlas common("Common"), foothold("Foothold"), second("Common");
    rig.bg->atlases = {&foothold, &common, &second};
    EXPECT_EQ(rig.bg->GetAtlas(AtlasName::Common), &common);
    EXPECT_EQ(rig.bg->GetAtlas(AtlasName::Foothold), &foothold);
    EXPECT_EQ(rig.bg->GetAtlas(AtlasName::Character3), nullptr);
}

TEST(CameraLoadingOverlay, ShownWhileAnAdvertLoads) {
    Rig rig;
    rig.bg->LoadingObj = rig.host.CreateNode("Loading");
    QXUtil::Send<GameEventType::LoadingUIControl>(true);
    EXPECT_TRUE(rig.bg->LoadingObj->ActiveSelf());
    QXUtil::Send<GameEventType::LoadingUIControl>(false);
    EXPECT_FALSE(rig.bg->LoadingObj->ActiveSelf());
    QXUtil::Send<GameEventType::LoadingUIControl>(true);
    QXUtil::Send<GameEventType::LoadingUIControl>();  // no value: hide
    EXPECT_FALSE(rig.bg->LoadingObj->ActiveSelf());
}

}  // namespace
}  // namespace glumhop::test
