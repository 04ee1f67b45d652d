/*
 * Drives the Animation component through a real Host and checks poses, events and end handlers
 * frame by frame. A clip is built from tracks and events, handed over with AddClip and started
 * with Play; after that each StepFrame advances it by 1/60 s times the time scale and the player's
 * speed. Within a step the pose is written first, then events fire, then onEnd. Handlers write to
 * a shared log together with the frame number, so the tests can compare order and timing at once.
 */
#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

using Property = AnimationClip::Property;
using WrapMode = AnimationClip::WrapMode;

// A player on "Hero" with a body to move and a panel with a widget to fade.
class AnimationTest : public ::testing::Test {
protected:
    // The body starts at a position with no zero in it, so a test can tell an axis that was left
    // alone from one that was written with 0. The panel sits two levels down to make the track
    // path "UI/Panel" cross a child.
    AnimationTest() {
        hero = host.CreateNode("Hero");
        body = hero->AddChild("Body");
        body->SetLocalPosition({5.0f, 7.0f, 2.0f});
        panel = hero->AddChild("UI")->AddChild("Panel");
        widget = panel->AddComponent<Widget>();
        anim = hero->AddComponent<Animation>();
    }

    // A clip of the given length moving the hero's own x from 0 to 30.
    static AnimationClip Slide(std::string name, float length, WrapMode mode = WrapMode::Once) {
        AnimationClip clip(std::move(name), length, mode);
        // An empty path means the node that carries the player. With a length of 0.5 s the 30
        // units take 30 frames, so x equals the frame number.
        clip.AddTrack("", Property::LocalPositionX, AnimationCurve::Linear(0, 0, length, 30));
        return clip;
    }

    // Records "what@frame" for order checks, frames counted from frameZero.
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(host.GetTime().frameCount - frameZero));
    }

    Host host;
    Node* hero = nullptr;
    Node* body = nullptr;
    Node* panel = nullptr;
    Widget* widget = nullptr;
    Animation* anim = nullptr;
    std::vector<std::string> log;
    // Stays 0 unless a test sets it, in which case notes count from the moment of Play rather than
    // from the start of the host.
    std::uint64_t frameZero = 0;
};

TEST_F(AnimationTest, MovesChildAndFadesWidgetFrameByFrame) {
    // Half a second is 30 frames, so after frame n the body's y is n and the widget's alpha is 1 -
    // n/30.
    AnimationClip show("Show", 0.5f);
    show.AddTrack("Body", Property::LocalPositionY, AnimationCurve::Linear(0, 0, 0.5f, 30));
    show.AddTrack("UI/Panel", Property::WidgetAlpha, AnimationCurve::Linear(0, 1, 0.5f, 0));
    anim->AddClip(std::move(show));
    ASSERT_TRUE(anim->Play("Show"));

    // Nothing moves until a step or an explicit sample.
    EXPECT_EQ(body->LocalPosition().y, 7.0f);
    // Sample writes the pose for the current time, still 0 here, so y jumps from 7 to the curve's
    // first value.
    anim->Sample();
    EXPECT_EQ(body->LocalPosition().y, 0.0f);

    for (int frame = 1; frame <= 30; ++frame) {
        host.StepFrame();
        EXPECT_NEAR(body->LocalPosition().y, static_cast<float>(frame), 1e-4f) << frame;
        EXPECT_NEAR(widget->alpha, 1.0f - static_cast<float>(frame) / 30.0f, 1e-5f) << frame;
        // The player already reports stopped after frame 30, the same step that writes the final
        // pose.
        EXPECT_EQ(anim->IsPlaying("Show"), frame < 30) << frame;
    }
    EXPECT_EQ(body->LocalPosition().y, 30.0f);
    EXPECT_EQ(widget->alpha, 0.0f);
    EXPECT_EQ(body->LocalPosition().x, 5.0f);  // other axes are not the track's
    EXPECT_EQ(body->LocalPosition().z, 2.0f);

    // A finished clip leaves the pose alone.
    body->SetLocalPosition({5.0f, -1.0f, 2.0f});
    // The outside change must survive these frames, which shows that the finished clip no longer
    // writes. Its name and end time stay readable all the same.
    host.StepFrames(5);
    EXPECT_EQ(body->LocalPosition().y, -1.0f);
    EXPECT_EQ(anim->CurrentClipName(), "Show");
    EXPECT_EQ(anim->CurrentTime(), 0.5f);
}

// One run of a 0.5 s slide. The position follows from frames * timeScale * speed folded into 30
// frames: 100 looped frames leave 100 - 90 = 10, and 40 ping-pong frames are 10 past the turn, so
// 30 - 10 = 20. At exactly 30 frames Loop is back at 0, while Once and PingPong stand at 30.
// ClampForever holds the end pose like Once but still counts as playing.
struct WrapCase {
    WrapMode mode;
    float timeScale;
    float speed;
    int frames;
    float x;
    bool playing;
};

TEST_F(AnimationTest, WrapModesAndTimeScale) {
    const WrapCase cases[] = {
        {WrapMode::Once, 1.0f, 1.0f, 15, 15.0f, true},
        {WrapMode::Once, 1.0f, 1.0f, 30, 30.0f, false},
        {WrapMode::Once, 1.0f, 1.0f, 45, 30.0f, false},
        {WrapMode::Once, 0.5f, 1.0f, 30, 15.0f, true},
        {WrapMode::Once, 0.0f, 1.0f, 30, 0.0f, true},
        {WrapMode::Once, 1.0f, 2.0f, 15, 30.0f, false},
        {WrapMode::Loop, 1.0f, 1.0f, 30, 0.0f, true},
        {WrapMode::Loop, 1.0f, 1.0f, 45, 15.0f, true},
        {WrapMode::Loop, 1.0f, 1.0f, 100, 10.0f, true},
        {WrapMode::PingPong, 1.0f, 1.0f, 30, 30.0f, true},
        {WrapMode::PingPong, 1.0f, 1.0f, 40, 20.0f, true},
        {WrapMode::PingPong, 1.0f, 1.0f, 60, 0.0f, true},
        {WrapMode::PingPong, 1.0f, 1.0f, 75, 15.0f, true},
        {WrapMode::ClampForever, 1.0f, 1.0f, 45, 30.0f, true},
    };
    for (const WrapCase& c : cases) {
        // A new host for each case keeps the time scale and pose of one from leaking into the
        // next.
        Host h;
        Node* n = h.CreateNode("n");
        auto* a = n->AddComponent<Animation>();
        a->AddClip(Slide("Slide", 0.5f, c.mode));
        a->speed = c.speed;
        h.SetTimeScale(c.timeScale);
        ASSERT_TRUE(a->Play("Slide"));
        h.StepFrames(c.frames);
        const std::string label = "mode " + std::to_string(static_cast<int>(c.mode)) + ", " +
                                  std::to_string(c.frames) + " frames";
        EXPECT_NEAR(n->LocalPosition().x, c.x, 1e-3f) << label;
        EXPECT_EQ(a->IsPlaying(), c.playing) << label;
    }
}

TEST_F(AnimationTest, EventsThenEndHandlerAfterFinalPose) {
    AnimationClip clip = Slide("Dash", 0.5f);
    // Events are added out of time order on purpose; they must fire by time. The one at 0.7 lies
    // beyond the 0.5 s length and must not fire at all.
    clip.AddEvent(0.5f, "end");
    // An event with its own callback does not go to onEvent as well: the expected log has "mid
    // callback" but no "mid".
    clip.AddEvent(0.25f, "mid", [this] { Note("mid callback"); });
    clip.AddEvent(0.0f, "start");
    clip.AddEvent(0.7f, "past the end");
    anim->AddClip(std::move(clip));
    anim->onEvent = [this](const std::string& name) { Note(name); };
    // By the time onEnd runs, the last pose is in place and the player has stopped, so a handler
    // may read the pose or start another clip.
    anim->onEnd = [this](const std::string& name) {
        EXPECT_EQ(hero->LocalPosition().x, 30.0f);
        EXPECT_FALSE(anim->IsPlaying());
        Note("onEnd " + name);
    };
    anim->Play("Dash");
    host.StepFrames(40);
    // The event at time 0 fires on the first step and not inside Play, hence start@1. On frame 30
    // the event at the clip's end comes before onEnd.
    EXPECT_EQ(log,
              (std::vector<std::string>{"start@1", "mid callback@15", "end@30", "onEnd Dash@30"}));
}

TEST_F(AnimationTest, LoopAndPingPongFireEventsOncePerPass) {
    struct PassCase {
        WrapMode mode;
        std::vector<std::string> expected;
    };
    // 0.25 s clips are 15 frames a pass; 0.1 s is frame 6 forward, 9 back.
    const PassCase cases[] = {
        {WrapMode::Loop,
         {"zero@1", "tenth@6", "end@15", "zero@15", "tenth@21", "end@30", "zero@30", "tenth@36",
          "end@45", "zero@45"}},
        {WrapMode::PingPong,
         {"zero@1", "tenth@6", "end@15", "tenth@24", "zero@30", "tenth@36", "end@45"}},
    };
    for (const PassCase& c : cases) {
        log.clear();
        AnimationClip clip = Slide("Bob", 0.25f, c.mode);
        clip.AddEvent(0.0f, "zero");
        clip.AddEvent(0.1f, "tenth");
        clip.AddEvent(0.25f, "end");
        // On the second pass this replaces the clip of the same name, so Play picks up the new
        // wrap mode.
        anim->AddClip(std::move(clip));
        anim->onEvent = [this](const std::string& name) { Note(name); };
        // The host keeps counting across cases; without this the second case would log its first
        // frame as 46.
        frameZero = host.GetTime().frameCount;
        anim->Play("Bob");
        host.StepFrames(45);
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(AnimationTest, PlayFromEndHandlerStartsTheNextClip) {
    anim->AddClip(Slide("A", 0.25f));
    AnimationClip b("B", 0.5f);
    b.AddTrack("Body", Property::LocalPositionY, AnimationCurve::Linear(0, 0, 0.5f, 30));
    b.AddEvent(0.0f, "b start");
    anim->AddClip(std::move(b));
    anim->onEvent = [this](const std::string& name) { Note(name); };
    anim->onEnd = [this](const std::string& name) {
        Note("end " + name);
        // The name check matters because onEnd also runs when B finishes; without it B would start
        // over forever.
        if (name == "A") anim->Play("B");
    };
    anim->Play("A");
    host.StepFrames(15);
    EXPECT_TRUE(anim->IsPlaying("B"));
    // A clip started from the end handler gets no share of the step that started it. Its first
    // advance is on frame 16, so its 30 frames end on 45.
    EXPECT_EQ(anim->CurrentTime(), 0.0f);
    EXPECT_EQ(hero->LocalPosition().x, 30.0f);
    EXPECT_EQ(body->LocalPosition().y, 7.0f);  // B has not stepped yet

    host.StepFrame();
    EXPECT_NEAR(body->LocalPosition().y, 1.0f, 1e-4f);
    host.StepFrames(40);
    EXPECT_EQ(body->LocalPosition().y, 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end A@15", "b start@16", "end B@45"}));
}

TEST_F(AnimationTest, HandlerThatReplacesOrSwitchesOffDropsTheRestOfTheStep) {
    // What the first event's callback does to the player, and whether something should be playing
    // afterwards.
    struct Interrupt {
        std::string name;
        std::function<void(Animation&, Node&)> act;
        bool playing;
    };
    const Interrupt cases[] = {
        {"plays another clip", [](Animation& a, Node&) { a.Play("Other"); }, true},
        {"restarts itself", [](Animation& a, Node&) { a.Play("Cut"); }, true},
        {"stops", [](Animation& a, Node&) { a.Stop(); }, false},
        {"switches the node off", [](Animation&, Node& n) { n.SetActive(false); }, false},
    };
    for (const Interrupt& c : cases) {
        log.clear();
        hero->SetActive(true);
        AnimationClip cut = Slide("Cut", 0.25f);
        // Two events share the clip's last moment. Once the first callback has acted, neither
        // "second" nor the end handler may run, even when the callback restarts the same clip.
        cut.AddEvent(0.25f, "first", [this, &c] {
            Note("first");
            c.act(*anim, *hero);
        });
        cut.AddEvent(0.25f, "second");
        anim->AddClip(std::move(cut));
        anim->AddClip(Slide("Other", 1.0f));
        anim->onEvent = [this](const std::string& name) { Note(name); };
        anim->onEnd = [this](const std::string& name) { Note("end " + name); };
        anim->Play("Cut");
        const auto start = host.GetTime().frameCount;
        host.StepFrames(15);
        // The log must hold this one entry. frameZero is still 0 in this test, so notes carry the
        // host's total frame count and the start frame has to be added.
        EXPECT_EQ(log, (std::vector<std::string>{"first@" + std::to_string(start + 15)})) << c.name;
        EXPECT_EQ(anim->IsPlaying(), c.playing) << c.name;
    }
}

TEST_F(AnimationTest, PlayAutomaticallyAndSwitchingOff) {
    Node* coin = host.CreateNode("Coin");
    auto* spin = coin->AddComponent<Animation>();
    spin->AddClip(Slide("Spin", 1.0f, WrapMode::Loop));
    spin->playAutomatically = "Spin";  // set after the component woke: played at Start
    host.StepFrames(10);
    EXPECT_TRUE(spin->IsPlaying("Spin"));
    // The 1 s slide moves 0.5 per frame, so ten frames give 5. That all ten count shows the clip
    // starts within the first frame.
    EXPECT_NEAR(coin->LocalPosition().x, 5.0f, 1e-4f);

    coin->SetActive(false);
    // Switching the node off ends the play at once but keeps the pose, so x stays at 5.
    EXPECT_FALSE(spin->IsPlaying());
    host.StepFrames(10);
    EXPECT_NEAR(coin->LocalPosition().x, 5.0f, 1e-4f);

    coin->SetActive(true);  // plays again from the start
    EXPECT_TRUE(spin->IsPlaying("Spin"));
    EXPECT_EQ(spin->CurrentTime(), 0.0f);
    // Three frames from a new start give 1.5; resuming the old play would have given 6.5.
    host.StepFrames(3);
    EXPECT_NEAR(coin->LocalPosition().x, 1.5f, 1e-4f);
}

TEST_F(AnimationTest, PlayRestartsAndUnknownNameChangesNothing) {
    anim->AddClip(Slide("Slide", 0.5f));
    anim->Play("Slide");
    host.StepFrames(10);
    // A failed Play returns false and leaves the current clip running with its time untouched.
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    EXPECT_NEAR(anim->CurrentTime(), 10.0f / 60.0f, 1e-5f);

    EXPECT_TRUE(anim->Play("Slide"));
    host.StepFrames(2);
    // Playing the clip that is already running starts it over: 2 after two frames, where going on
    // would give 12.
    EXPECT_NEAR(hero->LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(AnimationTest, MissingTargetsAreSkippedAndFoundLater) {
    AnimationClip clip = Slide("Rise", 1.0f);
    // No node matches this path yet. The track must be skipped without holding up the others.
    clip.AddTrack("Ghost/Body", Property::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 60));
    clip.AddTrack("Body", Property::WidgetAlpha, AnimationCurve::Constant(0, 1, 0));  // no widget
    clip.AddTrack("Body", Property::LocalScaleZ, AnimationCurve::Linear(0, 1, 1, 3));
    anim->AddClip(std::move(clip));
    anim->Play("Rise");
    host.StepFrames(6);
    EXPECT_NEAR(hero->LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->LocalScale().z, 1.2f, 1e-5f);

    Node* ghostBody = hero->AddChild("Ghost")->AddChild("Body");
    host.StepFrame();
    // The new node is found on the next step and gets the value for the clip's current time: frame
    // 7 of a curve rising 1 per frame gives 7, not 1.
    EXPECT_NEAR(ghostBody->LocalPosition().y, 7.0f, 1e-4f);

    // Gone again: the track is skipped, the others go on.
    hero->Find("Ghost")->Destroy();
    host.StepFrames(2);
    EXPECT_NEAR(hero->LocalPosition().x, 4.5f, 1e-4f);
}

TEST_F(AnimationTest, ActiveTrackSwitchesAtKeys) {
    AnimationCurve blink;
    blink.AddKey(0.0f, 1.0f);
    blink.AddKey(0.25f, 0.0f);
    blink.AddKey(0.4f, 1.0f);
    AnimationClip clip("Blink", 0.5f);
    clip.AddTrack("Body", Property::Active, blink);
    anim->AddClip(std::move(clip));
    anim->Play("Blink");
    std::vector<int> offFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        host.StepFrame();
        // The keys at 0.25 s and 0.4 s are frames 15 and 24, so the body is off from 15 up to and
        // including 23. An Active track holds the left key and does not blend.
        if (!body->ActiveSelf()) offFrames.push_back(frame);
    }
    std::vector<int> expected;
    for (int f = 15; f < 24; ++f) expected.push_back(f);
    EXPECT_EQ(offFrames, expected);

    // Switching its own node off ends the play there: no events, no end.
    AnimationClip hide("Hide", 0.25f);
    // Although the curve is linear, the node stays on until the last key is reached at frame 15.
    // The pose is applied before events, so switching off there cancels both the event at 0.25 s
    // and onEnd.
    hide.AddTrack("", Property::Active, AnimationCurve::Linear(0, 1, 0.25f, 0));
    hide.AddEvent(0.25f, "hidden");
    anim->AddClip(std::move(hide));
    anim->onEvent = [this](const std::string& name) { Note(name); };
    anim->onEnd = [this](const std::string& name) { Note("end " + name); };
    anim->Play("Hide");
    host.StepFrames(15);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine
