#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/Host.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"

namespace engine {
namespace {

struct ScrollCase {
    ScrollView::Direction direction;
    float step;  // world distance per drag
    int steps;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << (c.direction == ScrollView::Direction::Horizontal ? "horizontal" : "vertical") << ", "
        << c.steps << " drags of " << c.step;
}

// Five cards, 120 apart, under a view at (40, -30); the cards are scrolled far
// in many drags or in one jump.
class UiWrapContent : public ::testing::TestWithParam<ScrollCase> {
protected:
    void SetUp() override {
        Node* viewNode = host.CreateNode("Carousel");
        viewNode->SetLocalPosition({40.0f, -30.0f});
        view = viewNode->AddComponent<ScrollView>();
        view->direction = GetParam().direction;
        Node* content = viewNode->AddChild("Content");
        view->content = content;
        for (int i = 0; i < 5; ++i) cards.push_back(content->AddChild("Card"));
        wrap = content->AddComponent<WrapContent>();
        wrap->itemSpacing = 120.0f;
        wrap->direction = GetParam().direction;
        wrap->onInitializeItem = [this](Node* n, int index) { lastIndex[n] = index; };
    }

    bool Horizontal() const { return GetParam().direction == ScrollView::Direction::Horizontal; }
    float Along(const Vec3& v) const { return Horizontal() ? v.x : v.y; }
    float Across(const Vec3& v) const { return Horizontal() ? v.y : v.x; }

    // The row is whole: indices are five consecutive numbers, each card sits at
    // its index's place and keeps its identity modulo five.
    void ExpectWholeRow() {
        std::vector<int> indices;
        const float sign = Horizontal() ? 1.0f : -1.0f;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "card " << k);
            const std::optional<int> index = wrap->RealIndexOf(cards[k]);
            ASSERT_TRUE(index.has_value());
            EXPECT_EQ(((*index % 5) + 5) % 5, static_cast<int>(k));
            EXPECT_EQ(lastIndex[cards[k]], *index);
            EXPECT_FLOAT_EQ(Along(cards[k]->LocalPosition()),
                            sign * 120.0f * static_cast<float>(*index));
            EXPECT_EQ(Across(cards[k]->LocalPosition()), 0.0f);
            indices.push_back(*index);
        }
        std::sort(indices.begin(), indices.end());
        for (std::size_t i = 1; i < indices.size(); ++i) EXPECT_EQ(indices[i], indices[i - 1] + 1);

        // The row reaches at least one and a half cards past the centre on
        // both sides (five cards, one row long around it): no gap either way.
        float first = 1e9f;
        float last = -1e9f;
        for (const Node* c : cards) {
            const float d = sign * (Along(c->WorldPosition()) - Along(view->ViewCenter()));
            first = std::min(first, d);
            last = std::max(last, d);
        }
        EXPECT_LE(first, -180.0f + 0.05f);
        EXPECT_GE(last, 180.0f - 0.05f);
        EXPECT_NEAR(last - first, 480.0f, 0.05f);
    }

    Host host;
    ScrollView* view = nullptr;
    WrapContent* wrap = nullptr;
    std::vector<Node*> cards;
    std::map<Node*, int> lastIndex;
};

// Only the direction matters before any scrolling.
using UiWrapContentStart = UiWrapContent;

TEST_P(UiWrapContentStart, LaysTheRowAroundTheCentre) {
    host.StepFrame();
    ExpectWholeRow();
    EXPECT_EQ(*wrap->RealIndexOf(cards[0]), 0);
    EXPECT_EQ(*wrap->RealIndexOf(cards[4]), -1);
    EXPECT_EQ(*wrap->RealIndexOf(cards[3]), -2);
}

TEST_P(UiWrapContent, ScrollingFarKeepsSpacingAndIndices) {
    host.StepFrame();
    const ScrollCase& c = GetParam();
    for (int i = 0; i < c.steps; ++i) {
        view->Drag(c.step);
        if (i % 7 == 0) host.StepFrame();
    }
    ExpectWholeRow();

    Node* snapped = view->EndDrag();
    ASSERT_NE(snapped, nullptr);
    host.StepFrame();
    EXPECT_NEAR(Along(snapped->WorldPosition()), Along(view->ViewCenter()), 1e-2f);
    ExpectWholeRow();

    // All the way back again lands on the starting row.
    for (int i = 0; i < c.steps; ++i) view->Drag(-c.step);
    view->CenterOn(cards[0]);
    ExpectWholeRow();
    EXPECT_EQ(*wrap->RealIndexOf(cards[0]), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiWrapContent,
    ::testing::Values(ScrollCase{ScrollView::Direction::Horizontal, 37.0f, 200},
                      ScrollCase{ScrollView::Direction::Horizontal, -53.0f, 150},
                      ScrollCase{ScrollView::Direction::Horizontal, 9001.0f, 1},
                      ScrollCase{ScrollView::Direction::Vertical, 41.0f, 180},
                      ScrollCase{ScrollView::Direction::Vertical, -29.0f, 250},
                      ScrollCase{ScrollView::Direction::Vertical, -7777.0f, 1}));

INSTANTIATE_TEST_SUITE_P(Directions, UiWrapContentStart,
                         ::testing::Values(ScrollCase{ScrollView::Direction::Horizontal, 0, 0},
                                           ScrollCase{ScrollView::Direction::Vertical, 0, 0}));

// Steps round an endless row: each centres the next card along it, both
// ways, past either end and more steps than there are cards (pressed faster
// than the eases end); a drag forgets the centred card until its snap.
TEST(UiWrapContentSteps, StepsGoRoundTheRowBothWaysAndADragSnapReportsAgain) {
    Host host;
    Node* viewNode = host.CreateNode("Carousel");
    viewNode->SetLocalPosition({40.0f, 0.0f});
    viewNode->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* view = viewNode->AddComponent<ScrollView>();
    Node* content = viewNode->AddChild("Content");
    view->content = content;
    std::vector<Node*> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(content->AddChild("Card"));
    auto* wrap = content->AddComponent<WrapContent>();
    wrap->itemSpacing = 120.0f;
    std::vector<Node*> centred;
    view->onCenter = [&](Node* n) { centred.push_back(n); };
    host.StepFrame();
    ASSERT_TRUE(view->CenterOn(cards[0]));
    auto offCentre = [&](const Node* c) { return c->WorldPosition().x - view->ViewCenter().x; };

    struct Case {
        int steps;
        int card;  // the card centred afterwards
    };
    for (const Case& c : {Case{-1, 4}, Case{-1, 3}, Case{1, 4}, Case{1, 0}, Case{1, 1},
                          Case{12, 3}, Case{-8, 0}}) {
        SCOPED_TRACE(testing::Message() << c.steps << " to card " << c.card);
        ASSERT_TRUE(view->Step(c.steps, 0.2f));
        EXPECT_EQ(view->centeredChild, cards[static_cast<std::size_t>(c.card)]);
        host.StepFrames(20);
        EXPECT_NEAR(offCentre(cards[static_cast<std::size_t>(c.card)]), 0.0f, 1e-2f);
    }
    // Seven steps before the first ease has moved: the last one counts.
    for (int i = 0; i < 7; ++i) view->Step(1, 0.2f);
    host.StepFrames(20);
    EXPECT_EQ(view->centeredChild, cards[2]);
    EXPECT_NEAR(offCentre(cards[2]), 0.0f, 1e-2f);
    // The wheel steps the same way: a notch up is the card before.
    view->Wheel(2);
    host.StepFrames(20);
    EXPECT_EQ(view->centeredChild, cards[0]);

    const std::size_t reports = centred.size();
    view->Drag(10.0f);
    EXPECT_EQ(view->centeredChild, nullptr);
    EXPECT_FALSE(view->Step(1, 0.2f));
    view->snapSeconds = 0.1f;
    EXPECT_EQ(view->EndDrag(), cards[0]);
    EXPECT_EQ(centred.size(), reports + 1);  // the same card, reported again
    host.StepFrames(10);
    EXPECT_NEAR(offCentre(cards[0]), 0.0f, 1e-2f);
}

TEST(UiWrapContentChildren, NewChildRelaysTheRow) {
    Host host;
    Node* viewNode = host.CreateNode("View");
    Node* content = viewNode->AddChild("Content");
    for (int i = 0; i < 3; ++i) content->AddChild("Card");
    auto* wrap = content->AddComponent<WrapContent>();
    wrap->itemSpacing = 50.0f;
    host.StepFrame();
    Node* added = content->AddChild("Late");
    host.StepFrame();
    EXPECT_EQ(wrap->RealIndexOf(added), -1);
    EXPECT_EQ(added->LocalPosition().x, -50.0f);
    EXPECT_EQ(wrap->RealIndexOf(viewNode), std::nullopt);
}

}  // namespace
}  // namespace engine
