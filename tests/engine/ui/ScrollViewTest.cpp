/*
 * Moves a row of cards under a ScrollView and measures in world space where they land. The fixture
 * builds the view, its content node and the cards, then hooks the view's two callbacks so that
 * centring notices and drag starts collect in fields a test can check. Instant moves are checked
 * straight after the call, while eased ones need the host to step frames. Googletest makes a new
 * fixture for each test, so the recorded notices start empty every time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Host.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

// A view at (100, 50) scaled by 0.5, so local and world distances differ;
// its content holds five cards 200 local units apart.
class UiScrollView : public ::testing::Test {
protected:
    void SetUp() override {
        Node* viewNode = host.CreateNode("Carousel");
        viewNode->SetLocalPosition({100.0f, 50.0f});
        viewNode->SetLocalScale({0.5f, 0.5f, 1.0f});
        view = viewNode->AddComponent<ScrollView>();
        content = viewNode->AddChild("Content");
        content->SetLocalPosition({30.0f, 7.0f});
        for (int i = 0; i < 5; ++i) {
            Node* card = content->AddChild("Card");
            card->SetLocalPosition({200.0f * static_cast<float>(i), 10.0f});
            cards.push_back(card);
        }
        view->content = content;
        view->onCenter = [this](Node* n) { centred.push_back(n); };
        view->onDragStarted = [this] { ++dragStarts; };
    }

    // Signed world distance along x, negative when the card lies left of the view's centre. It
    // ignores y, so the vertical test compares y itself.
    float OffCentre(const Node* card) const {
        return card->WorldPosition().x - view->ViewCenter().x;
    }

    Host host;
    ScrollView* view = nullptr;
    Node* content = nullptr;
    std::vector<Node*> cards;
    std::vector<Node*> centred;
    int dragStarts = 0;
};

TEST_F(UiScrollView, CenterOnMovesTheChildToTheCentreAlongTheAxisOnly) {
    const float y = cards[3]->WorldPosition().y;
    ASSERT_TRUE(view->CenterOn(cards[3]));
    EXPECT_NEAR(OffCentre(cards[3]), 0.0f, 1e-3f);
    // Compared exactly, because a horizontal view must leave y untouched and not merely close.
    EXPECT_EQ(cards[3]->WorldPosition().y, y);
    EXPECT_NEAR(OffCentre(cards[4]), 100.0f, 1e-3f);  // 200 local at scale 0.5
    EXPECT_EQ(view->centeredChild, cards[3]);

    view->CenterOn(cards[3]);  // already centred: no second notice
    EXPECT_EQ(centred, (std::vector<Node*>{cards[3]}));
}

// A refused call returns false and leaves no trace: no movement, no centred child and no notice.
// The content node is refused too, since it is what moves and not one of its own children.
TEST_F(UiScrollView, CenterOnRefusesNodesOutsideTheContent) {
    const Vec3 before = content->LocalPosition();
    EXPECT_FALSE(view->CenterOn(nullptr));
    EXPECT_FALSE(view->CenterOn(host.CreateNode("Elsewhere")));
    EXPECT_FALSE(view->CenterOn(content));
    EXPECT_EQ(content->LocalPosition(), before);
    EXPECT_EQ(view->centeredChild, nullptr);
    EXPECT_TRUE(centred.empty());
}

TEST_F(UiScrollView, CenterOnNearestPicksTheClosestActiveChild) {
    view->CenterOn(cards[0]);
    // The distance is in world units. Card 1 wins the next call because 40 is less than card 2's
    // 60.
    view->MoveContent(-140.0f);  // cards now sit at -140, -40, +60, ... from the centre
    EXPECT_EQ(view->CenterOnNearest(), cards[1]);
    EXPECT_NEAR(OffCentre(cards[1]), 0.0f, 1e-3f);

    // Card 1 would be nearest at -10, so landing on card 2 shows that inactive children are passed
    // over.
    cards[1]->SetActive(false);
    view->MoveContent(-10.0f);  // card 0 at -110, card 2 at +90
    EXPECT_EQ(view->CenterOnNearest(), cards[2]);
    EXPECT_EQ(centred, (std::vector<Node*>{cards[0], cards[1], cards[2]}));
}

TEST_F(UiScrollView, DragReportsItsStartOnceAndSnapsOnRelease) {
    view->CenterOn(cards[1]);
    view->Drag(-30.0f);
    view->Drag(-40.0f);
    EXPECT_TRUE(view->isDragging);
    EXPECT_EQ(dragStarts, 1);
    EXPECT_NEAR(OffCentre(cards[1]), -70.0f, 1e-3f);

    // The two drags add up to -70, which leaves card 1 70 away and card 2 only 30 away on the
    // other side, so the release snaps onward and not back.
    EXPECT_EQ(view->EndDrag(), cards[2]);
    EXPECT_FALSE(view->isDragging);
    EXPECT_NEAR(OffCentre(cards[2]), 0.0f, 1e-3f);

    // EndDrag closed the first drag, so this movement begins a new one and is reported again.
    view->Drag(5.0f);
    EXPECT_EQ(dragStarts, 2);
}

TEST_F(UiScrollView, VerticalViewsScrollAlongY) {
    for (int i = 0; i < 5; ++i)
        cards[static_cast<std::size_t>(i)]->SetLocalPosition(
            {10.0f, -200.0f * static_cast<float>(i)});
    view->direction = ScrollView::Direction::Vertical;
    const float x = cards[2]->WorldPosition().x;
    view->CenterOn(cards[2]);
    EXPECT_NEAR(cards[2]->WorldPosition().y, view->ViewCenter().y, 1e-3f);
    EXPECT_EQ(cards[2]->WorldPosition().x, x);
}

TEST_F(UiScrollView, ContentPanelKeepsItsClipRegionOnScreen) {
    auto* panel = content->AddComponent<Panel>();
    panel->clipping = true;
    panel->clipWidth = 400.0f;
    panel->clipHeight = 300.0f;
    // The panel sits on the content node and travels with the cards, so its clip region stays put
    // only if clipOffset takes up the movement.
    const Widget::Rect before = panel->WorldClipRect();

    view->CenterOn(cards[4]);
    view->Drag(37.0f);
    const Widget::Rect after = panel->WorldClipRect();
    EXPECT_NEAR(after.minX, before.minX, 1e-3f);
    EXPECT_NEAR(after.maxX, before.maxX, 1e-3f);
    EXPECT_NEAR(after.minY, before.minY, 1e-3f);
    // Without this check the test would also pass for a view that never moved.
    EXPECT_NE(panel->clipOffset.x, 0.0f);
}

TEST_F(UiScrollView, EasedCenterOnArrivesAfterItsScaledTime) {
    host.StepFrame();
    const float start = OffCentre(cards[2]);
    ASSERT_TRUE(view->CenterOn(cards[2], 0.5f));
    // The centred child changes as soon as the ease begins, not on arrival.
    EXPECT_EQ(view->centeredChild, cards[2]);

    host.StepFrames(15);  // a quarter second: under way, not there
    const float midway = OffCentre(cards[2]);
    EXPECT_TRUE(view->IsMoving());
    EXPECT_LT(std::abs(midway), std::abs(start));
    EXPECT_GT(std::abs(midway), 1.0f);

    host.SetTimeScale(0.0f);  // paused: stands still
    host.StepFrames(30);
    EXPECT_EQ(OffCentre(cards[2]), midway);

    host.SetTimeScale(1.0f);
    // At 60 frames a second the half-second ease needs 30 running frames: 15 before the pause and
    // 16 here make 31. The paused frames add nothing.
    host.StepFrames(16);
    EXPECT_FALSE(view->IsMoving());
    EXPECT_NEAR(OffCentre(cards[2]), 0.0f, 1e-2f);
}

TEST_F(UiScrollView, DragCancelsAnEasedMove) {
    host.StepFrame();
    view->CenterOn(cards[4], 0.5f);
    host.StepFrames(5);
    view->Drag(1.0f);
    const float held = OffCentre(cards[4]);
    // With the 5 earlier frames this outlasts the 30-frame ease, so a move still alive would have
    // carried the card away from where the drag left it.
    host.StepFrames(40);
    EXPECT_FALSE(view->IsMoving());
    EXPECT_EQ(OffCentre(cards[4]), held);
}

}  // namespace
}  // namespace engine
