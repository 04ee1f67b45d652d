/*
 * Queues pointer events on the input and steps frames to see how presses, drags, releases and the
 * wheel reach a button and a scroll view. Events queued together are handled in order within one
 * frame, so a test steps between them just where it wants to see the state halfway. A press ends
 * as a click, as a scroll, or as nothing, depending on where the pointer goes before its release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// Without a camera, layout (360, 640) is world (0, 0) and a layout unit is a
// world unit (y down instead of up). A button "Play" sits at world (0, 300);
// below it a horizontal view of five slots 200 apart, each a button too.
class UiPointerGesture : public ::testing::Test {
protected:
    // Layout y grows downward, so world y 300 is layout 340 and world y -300 is layout 940.
    static constexpr float kPlayY = 640.0f - 300.0f;
    static constexpr float kViewY = 640.0f + 300.0f;

    void SetUp() override {
        host.SetScreenSize(720, 1280);
        Node* play = host.CreateNode("Play");
        play->SetLocalPosition({0.0f, 300.0f, 0.0f});
        sprite = play->AddComponent<Sprite>();
        sprite->width = 200.0f;
        sprite->height = 100.0f;
        sprite->spriteName = "button_play";
        button = play->AddComponent<Button>();
        button->pressedSprite = "button_play_Pressed";
        button->AddOnClick([this] { ++clicks; });

        Node* viewNode = host.CreateNode("Carousel");
        viewNode->SetLocalPosition({0.0f, -300.0f, 0.0f});
        auto* box = viewNode->AddComponent<Widget>();
        box->width = 700.0f;
        box->height = 200.0f;
        view = viewNode->AddComponent<ScrollView>();
        Node* content = viewNode->AddChild("Content");
        for (int i = 0; i < 5; ++i) {
            Node* slot = content->AddChild(std::to_string(i + 1));
            // Slot 1 lies at the content's origin and the others follow to the right, so dragging
            // left brings in higher numbers.
            slot->SetLocalPosition({200.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto* w = slot->AddComponent<Widget>();
            w->width = 150.0f;
            w->height = 150.0f;
            w->depth = 1;
            // The loop index is captured by value, so each slot reports its own number, counted
            // from 1; slots[0] is slot 1.
            slot->AddComponent<Button>()->AddOnClick([this, i] { slotClicks.push_back(i + 1); });
            slots.push_back(slot);
        }
        view->content = content;
        // Each test starts with slot 1 in the middle of the view.
        view->CenterOn(slots[0]);
    }

    void Frame() { host.StepFrame(); }
    Input& In() { return host.GetInput(); }
    // The view sits at world x 0, so a slot's world x is also its distance from the view's centre.
    float SlotOffCentre(int i) const {
        return slots[static_cast<std::size_t>(i)]->WorldPosition().x;
    }

    Host host;
    Sprite* sprite = nullptr;
    Button* button = nullptr;
    ScrollView* view = nullptr;
    std::vector<Node*> slots;
    int clicks = 0;
    std::vector<int> slotClicks;
};

TEST_F(UiPointerGesture, AButtonClicksOnReleaseOverItAndLooksHeldWhileDown) {
    In().QueuePress(360.0f, kPlayY);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(sprite->spriteName, "button_play_Pressed");

    // Off the button the look goes; back over it, it returns.
    In().QueueDrag(360.0f, kPlayY + 200.0f);
    // The button spans world y from 250 to 350. This point is at 340 - 200 = 140 or lower on
    // screen terms outside that box, so the pressed look is dropped while the press itself goes
    // on.
    Frame();
    EXPECT_EQ(sprite->spriteName, "button_play");
    In().QueueDrag(380.0f, kPlayY + 10.0f);
    Frame();
    EXPECT_EQ(sprite->spriteName, "button_play_Pressed");

    // Layout (380, 350) is world (20, 290): moved from where the press began, but still inside the
    // button.
    In().QueueRelease(380.0f, kPlayY + 10.0f);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(sprite->spriteName, "button_play");
}

TEST_F(UiPointerGesture, AReleaseAwayFromThePressedButtonClicksNothing) {
    In().QueuePress(360.0f, kPlayY);
    // Layout (360, 640) is world (0, 0), between the button's lower edge at 250 and the view's
    // upper edge at -200, so nothing is there to press.
    In().QueueDrag(360.0f, 640.0f);
    In().QueueRelease(360.0f, 640.0f);
    Frame();
    // Nor does the release over another button click that one.
    In().QueuePress(360.0f, 640.0f);
    In().QueueRelease(360.0f, kPlayY);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sprite->spriteName, "button_play");
}

TEST_F(UiPointerGesture, APressWithoutTheLastReleaseDropsThatGesture) {
    In().QueuePress(360.0f, kPlayY);
    // A second press with no release between them cancels the first, so the release that follows
    // has no button to click.
    In().QueuePress(360.0f, 640.0f);
    In().QueueRelease(360.0f, 640.0f);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sprite->spriteName, "button_play");
    // A view left mid-drag settles on a slot.
    In().QueuePress(360.0f, kViewY);
    // A drag of 110 to the left puts slot 1 at -110 and slot 2 at 90, so slot 2 is the nearer one
    // to settle on.
    In().QueueDrag(250.0f, kViewY);
    In().QueuePress(360.0f, kPlayY);
    Frame();
    EXPECT_FALSE(view->isDragging);
    EXPECT_EQ(view->centeredChild, slots[1]);
}

TEST_F(UiPointerGesture, WithoutAPressedSpriteTheButtonDarkensAndComesBack) {
    button->pressedSprite.clear();
    In().QueuePress(360.0f, kPlayY);
    Frame();
    // The colour darkens but the alpha must stay, or the button would turn see-through.
    EXPECT_LT(sprite->color.r, 1.0f);
    EXPECT_EQ(sprite->color.a, 1.0f);
    // Switched off while held, it comes back with its own colour.
    button->SetEnabled(false);
    // No frame is stepped in between: disabling the button restores the colour by itself.
    EXPECT_EQ(sprite->color, Color::White());
}

TEST_F(UiPointerGesture, ADragScrollsTheViewByThePointerDistanceAndClicksNoSlot) {
    In().QueuePress(360.0f, kViewY);  // on slot 1
    Frame();
    In().QueueDrag(330.0f, kViewY);
    Frame();
    // The view moves by the full 30, with nothing taken off for the slop that had to be crossed
    // first.
    EXPECT_NEAR(SlotOffCentre(0), -30.0f, 1e-3f);
    EXPECT_TRUE(view->isDragging);
    In().QueueDrag(190.0f, kViewY);
    // The release has a position of its own and finishes the movement: 360 to 160 is 200, exactly
    // one slot.
    In().QueueRelease(160.0f, kViewY);
    Frame();
    // 200 to the left, then the snap: slot 2 is centred.
    EXPECT_EQ(view->centeredChild, slots[1]);
    EXPECT_NEAR(SlotOffCentre(1), 0.0f, 1e-3f);
    EXPECT_TRUE(slotClicks.empty());
}

TEST_F(UiPointerGesture, AWobbleWithinTheSlopIsStillAClick) {
    In().QueuePress(360.0f, kViewY);
    // Sideways this stays one unit short of the slop. The 40 units of vertical movement must not
    // start a drag either, as the view scrolls horizontally.
    In().QueueDrag(360.0f + PointerGesture::kDragSlop - 1.0f, kViewY + 40.0f);
    In().QueueRelease(360.0f + PointerGesture::kDragSlop - 1.0f, kViewY);
    Frame();
    EXPECT_EQ(slotClicks, std::vector<int>{1});
    EXPECT_NEAR(SlotOffCentre(0), 0.0f, 1e-3f);
}

TEST_F(UiPointerGesture, TheWheelStepsTheViewUnderItAndStopsAtTheEnds) {
    // Negative steps go to higher slots: -2 from slot 1 lands on slot 3. The target changes at
    // once, while the movement takes more frames.
    In().QueueWheel(-2, 360.0f, kViewY);
    Frame();
    EXPECT_EQ(view->centeredChild, slots[2]);
    In().QueueWheel(1, 360.0f, kViewY);
    Frame();
    EXPECT_EQ(view->centeredChild, slots[1]);
    // Five steps back from slot 2 would pass the first slot, so the view stops there.
    In().QueueWheel(5, 360.0f, kViewY);
    Frame();
    EXPECT_EQ(view->centeredChild, slots[0]);
    // Away from the view the wheel moves nothing.
    In().QueueWheel(-1, 360.0f, kPlayY);
    Frame();
    EXPECT_EQ(view->centeredChild, slots[0]);
    // The step eases in over a few frames.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_NEAR(SlotOffCentre(0), 0.0f, 1e-3f);

    std::vector<int> taken;
    // With a handler set, the view passes on the step count and does not move itself.
    view->onWheel = [&](int steps) { taken.push_back(steps); };
    In().QueueWheel(3, 360.0f, kViewY);
    Frame();
    EXPECT_EQ(taken, std::vector<int>{3});
    EXPECT_EQ(view->centeredChild, slots[0]);
}

TEST_F(UiPointerGesture, AClickOnPressButtonAnswersThePressAlone) {
    button->clickOnPress = true;
    In().QueuePress(360.0f, kPlayY);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    // The press has already clicked, so its release must not count a second time.
    In().QueueRelease(360.0f, kPlayY);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerGesture, ATapIsAPressAndReleaseInOneFrame) {
    In().QueueTap({360.0f, kPlayY});
    Frame();
    EXPECT_EQ(clicks, 1);
    // The tap can still be read after the frame that handled it.
    EXPECT_EQ(In().Taps().size(), 1u);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
}  // namespace engine
