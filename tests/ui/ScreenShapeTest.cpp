/*
 * Checks how a screen's width over height becomes a ResolutionType and how that shape then scales,
 * moves and sizes things. GameManager holds the shape, QXUtil passes it on, and PwSetResolution
 * reads it on each SetResolution that is allowed to run. A target with a SetResolutionItem takes
 * scale and position from the item, and one without takes them from the component. The Fitting
 * tests write the manager's shape by hand before each call, while the last test gives QXUtil a
 * shape source of its own.
 */
#include <gtest/gtest.h>

#include "core/EnumNames.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "support/GameHarness.h"
#include "ui/PwSetResolution.h"
#include "ui/ResolusionChecker.h"
#include "ui/SetResolutionItem.h"

namespace glumhop {
namespace {

TEST(ScreenShape, ClassifiedFromTheAspectFirstMatchWins) {
    // The ratio need not be exact: 1080x2400 is 0.45, a little narrower than 9:19.5 at 0.4615, and
    // still counts as that shape. 800x1000 (0.8) and the landscape 1920x1080 (1.78) fit no listed
    // shape and fall back to 9:16.
    const struct {
        int w, h;
        ResolutionType shape;
    } cases[] = {
        {1080, 2400, ResolutionType::resolution_9v19_5},
        {1080, 2220, ResolutionType::resolution_9v18_5},
        {1000, 2000, ResolutionType::resolution_9v18},
        {1080, 1920, ResolutionType::resolution_9v16},
        {1200, 1920, ResolutionType::resolution_10v16},
        {1536, 2048, ResolutionType::resolution_3v4},
        {800, 1000, ResolutionType::resolution_9v16},
        {1920, 1080, ResolutionType::resolution_9v16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            GameManager::ResolutionOfAspect(static_cast<float>(c.w) / static_cast<float>(c.h)),
            c.shape)
            << c.w << "x" << c.h;
    }
}

// The real game on a tall phone: the start-up controller's shape decides the
// layout height every screen reads.
TEST(ScreenShape, TheGameReadsTheShapeOfItsScreen) {
    test::GameHarness game(1, 1080, 2400);
    game.StepFrames(2);
    auto* manager = game.Host().FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    // The persistent scene outlives scene changes, and the shape kept on the manager with it.
    EXPECT_EQ(manager->GetNode()->GetScene(), game.Host().PersistentScene());
    EXPECT_EQ(manager->currentResolution, ResolutionType::resolution_9v19_5);
    EXPECT_EQ(QXUtil::CurrentResolution(), ResolutionType::resolution_9v19_5);
    // The layout is 720 wide, and 720 x 19.5 / 9 = 1560.
    EXPECT_FLOAT_EQ(QXUtil::GetScreenHeight(), 1560.0f);
}

// Two targets cover both sources of a scale: a has no item, b has one that acts on b itself. The
// component is not handed the manager, so the manager only has to exist on the same host.
class Fitting : public ::testing::Test {
protected:
    void SetUp() override {
        manager = host.CreateNode("GameManager")->AddComponent<GameManager>();
        fit = host.CreateNode("Fit")->AddComponent<PwSetResolution>();
        a = host.CreateNode("A");
        b = host.CreateNode("B");
        fit->targetObject = {a, b};
        item = b->AddComponent<SetResolutionItem>();
        item->containerTransform = b;
        // Only the 9:18 fields get values of their own here. Tests of other shapes must set
        // theirs.
        item->v3Scale_9v18 = {2.0f, 2.0f, 1.0f};
        item->v3Pos_9v18 = {0.0f, 40.0f, 0.0f};
        fit->backGroundImage = host.CreateNode("Bg")->AddComponent<engine::Sprite>();
    }
    engine::Host host{1};
    GameManager* manager = nullptr;
    PwSetResolution* fit = nullptr;
    SetResolutionItem* item = nullptr;
    engine::Node* a = nullptr;
    engine::Node* b = nullptr;
};

TEST_F(Fitting, ScalesTargetsByTheirItemOrTheAutomaticScaleAndSizesTheBackground) {
    manager->currentResolution = ResolutionType::resolution_9v18;
    fit->autoResize = true;
    // Index 0 is the width and index 1 the height. The fractions are there to show the rounding.
    fit->backGroundImageOriginSize[0] = 720.4f;
    fit->backGroundImageOriginSize[1] = 1281.0f;
    fit->correctionValue = 2;
    fit->SetResolution();
    EXPECT_EQ(a->LocalScale().x, 1.125f);  // automatic
    EXPECT_EQ(b->LocalScale().x, 2.0f);    // its item's
    EXPECT_EQ(b->LocalPosition().y, 40.0f);
    // The new name marks a target that has been fitted. The test without a controller relies on it
    // to prove that nothing ran.
    EXPECT_EQ(a->Name(), "Rescale_Parent");
    EXPECT_EQ(b->Name(), "Rescale_Parent");
    // 1281 x 1.125 = 1441.125 -> 1441, plus the correction.
    EXPECT_EQ(fit->backGroundImage->height, 1443.0f);
    // The width takes no shape factor: 720.4 rounds to 720, plus the correction of 2.
    EXPECT_EQ(fit->backGroundImage->width, 722.0f);

    // Without a stored size the background is the shape's full layout.
    fit->backGroundImageOriginSize[1] = 0.0f;
    // The full layout at this shape is 1280 x 1.21875 = 1560 high, and the correction makes it
    // 1562.
    manager->currentResolution = ResolutionType::resolution_9v19_5;
    // This repeated call still takes effect because the fixture leaves the host's platform at its
    // default, which is not a phone.
    fit->SetResolution();
    EXPECT_EQ(fit->backGroundImage->height, 1562.0f);
    EXPECT_EQ(fit->backGroundImage->width, 722.0f);
    // 9:16 is always the identity.
    manager->currentResolution = ResolutionType::resolution_9v16;
    fit->SetResolution();
    EXPECT_EQ(a->LocalScale().x, 1.0f);
    EXPECT_EQ(b->LocalScale().x, 1.0f);
}

TEST_F(Fitting, OnAPhoneOnlyTheFirstCallCountsElsewhereEveryCallRuns) {
    manager->currentResolution = ResolutionType::resolution_3v4;
    fit->autoResize = true;
    fit->SetResolution();
    EXPECT_EQ(a->LocalScale().x, 0.75f);
    manager->currentResolution = ResolutionType::resolution_10v16;
    fit->SetResolution();
    EXPECT_EQ(a->LocalScale().x, 0.9f);  // a desktop runs every call

    host.Device().platform = engine::RuntimePlatform::Android;
    // The calls above have already run, so the flag is cleared to let the next one count as the
    // phone's first. That one applies 10:16, and the 3:4 call after it is ignored, which leaves
    // 0.9.
    fit->isAlreadyResize = false;
    fit->SetResolution();
    manager->currentResolution = ResolutionType::resolution_3v4;
    fit->SetResolution();
    EXPECT_EQ(a->LocalScale().x, 0.9f);
    // At 9:19.5 the scale and the background factor differ, 1.218 against 1.21875. For the other
    // shapes tested here they are equal, so one cannot stand in for the other.
    EXPECT_EQ(PwSetResolution::GetScaleValue(ResolutionType::resolution_9v19_5).x, 1.218f);
    EXPECT_EQ(PwSetResolution::BackgroundFactor(ResolutionType::resolution_9v19_5), 1.21875f);
}

// Every shape reads its own constants and fields; the enumeration numbers
// 9:18.5 before 9:18, so a table in the wrong order shows here.
TEST_F(Fitting, EveryShapeUsesItsOwnConstantsAndFields) {
    using S = ResolutionType;
    const struct {
        S shape;
        float autoScale, backgroundFactor;
        // Pointers to members let each row name the exact fields its shape must read, so one loop
        // can serve all five shapes.
        engine::Vec3 PwSetResolution::*own;
        engine::Vec3 SetResolutionItem::*scale;
        engine::Vec3 SetResolutionItem::*pos;
    } cases[] = {
        {S::resolution_3v4, 0.75f, 0.75f, &PwSetResolution::v3Scale_3v4,
         &SetResolutionItem::v3Scale_3v4, &SetResolutionItem::v3Pos_3v4},
        {S::resolution_10v16, 0.9f, 0.9f, &PwSetResolution::v3Scale_10v16,
         &SetResolutionItem::v3Scale_10v16, &SetResolutionItem::v3Pos_10v16},
        {S::resolution_9v18_5, 1.15625f, 1.15625f, &PwSetResolution::v3Scale_9v18_5,
         &SetResolutionItem::v3Scale_9v18_5, &SetResolutionItem::v3Pos_9v18_5},
        {S::resolution_9v18, 1.125f, 1.125f, &PwSetResolution::v3Scale_9v18,
         &SetResolutionItem::v3Scale_9v18, &SetResolutionItem::v3Pos_9v18},
        {S::resolution_9v19_5, 1.218f, 1.21875f, &PwSetResolution::v3Scale_9v19_5,
         &SetResolutionItem::v3Scale_9v19_5, &SetResolutionItem::v3Pos_9v19_5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.shape));
        EXPECT_EQ(PwSetResolution::GetScaleValue(c.shape).y, c.autoScale);
        EXPECT_EQ(PwSetResolution::BackgroundFactor(c.shape), c.backgroundFactor);
        manager->currentResolution = c.shape;
        // Without automatic resizing, a target that has no item takes the component's field
        // instead of the built-in constant.
        fit->autoResize = false;
        // The three values differ, so a wrong result also tells which source was read.
        fit->*c.own = {3.0f, 3.0f, 3.0f};
        item->*c.scale = {5.0f, 5.0f, 5.0f};
        item->*c.pos = {0.0f, 7.0f, 0.0f};
        fit->SetResolution();
        EXPECT_EQ(a->LocalScale().x, 3.0f);  // the component's own field
        EXPECT_EQ(b->LocalScale().x, 5.0f);  // the item's field
        EXPECT_EQ(b->LocalPosition().y, 7.0f);
        // Back to neutral values, so that a later shape reading this row's fields by mistake gets
        // 1 or 0 instead of the 3, 5 or 7 it expects.
        fit->*c.own = engine::Vec3::One();
        item->*c.scale = engine::Vec3::One();
        item->*c.pos = {};
    }
    // 9:16 keeps the identity scale but has a position of its own.
    EXPECT_EQ(PwSetResolution::GetScaleValue(S::resolution_9v16).x, 1.0f);
    EXPECT_EQ(PwSetResolution::BackgroundFactor(S::resolution_9v16), 1.0f);
    item->v3Pos_9v16 = {0.0f, -9.0f, 0.0f};
    manager->currentResolution = S::resolution_9v16;
    fit->SetResolution();
    EXPECT_EQ(b->LocalPosition().y, -9.0f);
    EXPECT_EQ(b->LocalScale().x, 1.0f);
}

TEST_F(Fitting, NothingWithoutTargetsOrWithoutTheStartUpController) {
    manager->currentResolution = ResolutionType::resolution_3v4;
    fit->targetObject.clear();
    fit->SetResolution();
    // With no targets the call ends before it marks itself done, so on a phone a later call with
    // targets could still count as the first.
    EXPECT_FALSE(fit->isAlreadyResize);
    fit->targetObject = {a};
    manager->GetNode()->Destroy();
    // The frame lets the destruction go through before the component looks for the controller
    // again.
    host.StepFrames(1);
    fit->SetResolution();
    EXPECT_EQ(a->Name(), "A");
}

TEST(ScreenShape, TheTallestScreensMoveTheCheckersTargets) {
    for (const ResolutionType shape :
         {ResolutionType::resolution_9v19_5, ResolutionType::resolution_9v16}) {
        engine::Host host{1};
        // The source is shared by the process and outlasts this pass of the loop, so the lambda
        // keeps its own copy of the shape.
        QXUtil::SetResolutionSource([shape] { return shape; });
        engine::Node* target = host.CreateNode("Target");
        target->SetLocalPosition({0.0f, 10.0f, 0.0f});
        // Activation is held back until the lists are filled. Otherwise the checkers would come
        // alive inside AddComponent with both lists still empty.
        host.BeginActivationBatch();
        auto* checker = host.CreateNode("Checker")->AddComponent<ResolusionChecker>();
        checker->targetTransform = {target};
        // Moves pair with targets by index and are added to the present position: 10 - 60 = -50 on
        // the tallest shape. The other shape leaves the target at 10.
        checker->movePosition = {{0.0f, -60.0f, 0.0f}};
        // A list of the wrong length moves nothing.
        auto* lopsided = host.CreateNode("Lopsided")->AddComponent<ResolusionChecker>();
        lopsided->targetTransform = {target};
        host.EndActivationBatch();
        EXPECT_EQ(target->LocalPosition().y,
                  shape == ResolutionType::resolution_9v19_5 ? -50.0f : 10.0f);
    }
}

}  // namespace
}  // namespace glumhop
