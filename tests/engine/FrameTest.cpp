#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Routine.h"
#include "engine/Probe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// The brackets set phase markers apart from the entries written by callbacks. With no default
// label, compilers that check enum switches can point out a newly added phase; the "?" covers a
// value that matches no enumerator.
const char* PhaseName(Host::Phase p) {
    switch (p) {
        case Host::Phase::Physics:
            return "[Physics]";
        case Host::Phase::Input:
            return "[Input]";
        case Host::Phase::Start:
            return "[Start]";
        case Host::Phase::Update:
            return "[Update]";
        case Host::Phase::Routines:
            return "[Routines]";
        case Host::Phase::Animation:
            return "[Animation]";
        case Host::Phase::LateUpdate:
            return "[LateUpdate]";
        case Host::Phase::Audio:
            return "[Audio]";
        case Host::Phase::Render:
            return "[Render]";
        case Host::Phase::EndOfFrame:
            return "[EndOfFrame]";
    }
    return "?";
}

// Overrides Advance itself, so the entry appears without any clip being added or played.
class LoggingAnimation : public Animation {
public:
    explicit LoggingAnimation(Log* log) : log_(log) {}
    void Advance(float) override { log_->push_back("animation"); }

private:
    Log* log_;
};

class LoggingAudio : public HeadlessAudioBackend {
public:
    explicit LoggingAudio(Log* log)
        : HeadlessAudioBackend([](const std::string&) { return 1.0; }), log_(log) {}
    void Update(double dt) override {
        log_->push_back("audio");
        // Passing the call on keeps the voices of the headless backend moving; without it they
        // would never run out.
        HeadlessAudioBackend::Update(dt);
    }

private:
    Log* log_;
};

class LoggingRenderer : public Renderer {
public:
    explicit LoggingRenderer(Log* log) : log_(log) {}
    void Render(Host&) override { log_->push_back("render"); }

private:
    Log* log_;
};

// Each routine suspends once before it logs, so the place of its entry shows the phase in which
// that kind of wait is resumed.
class Waiter : public Component {
public:
    explicit Waiter(Log* log) : log_(log) {}
    Routine Next() {
        co_await NextFrame{};
        log_->push_back("routine");
    }
    Routine End() {
        co_await EndOfFrame{};
        log_->push_back("end-of-frame routine");
    }

private:
    Log* log_;
};

// The node's x keeps the two buttons apart: with widgets 100 wide, x = 0 covers -50 to 50 and x =
// 300 covers 250 to 350, so a tap at the centre reaches only the first. The callback keeps the
// name as a bare pointer, so pass a string literal or something that outlives the button.
Button* AddButton(Node* parent, const char* name, float x, Log* log) {
    Node* n = parent->AddChild(name);
    n->SetLocalPosition({x, 0.0f});
    n->AddComponent<Widget>();  // 100 x 100 around the node
    auto* b = n->AddComponent<Button>();
    b->AddOnClick([log, name] { log->push_back(std::string("click ") + name); });
    return b;
}

TEST(EngineFrameOrderTest, EveryPhaseRunsInTheWrittenOrder) {
    Log log;
    // The host receives only a pointer to the renderer, so the renderer is declared first and
    // destroyed last.
    LoggingRenderer renderer(&log);
    Host host;
    host.SetAudioBackend(std::make_unique<LoggingAudio>(&log));
    host.SetRenderer(&renderer);

    Node* mover = host.CreateNode("Mover");
    mover->AddComponent<Body>();
    mover->AddComponent<Collider>();
    auto* probe = mover->AddComponent<Probe>(&log, "P");
    host.CreateNode("Wall")->AddComponent<Collider>();
    Node* ui = host.CreateNode("UI");
    AddButton(ui, "Tapped", 0.0f, &log);
    AddButton(ui, "Clicked", 300.0f, &log);
    host.CreateNode("Anim")->AddComponent<LoggingAnimation>(&log);
    auto* waiter = host.CreateNode("Waiter")->AddComponent<Waiter>(&log);
    ASSERT_TRUE(waiter->StartRoutine("next", waiter->Next()));
    ASSERT_TRUE(waiter->StartRoutine("end", waiter->End()));
    // Queued after both routines were started, yet expected ahead of "routine": a due Invoke runs
    // first within the Routines phase.
    probe->Invoke("invoke", 0.0, [&log] { log.push_back("invoke"); });
    host.AddEndOfFrameHook([&log] { log.push_back("hook"); });
    // Destroys its own node in the middle of Update. The list below still expects its LateUpdate,
    // and puts OnDisable and OnDestroy at the very end, after the end-of-frame hook.
    host.CreateNode("Doomed")->AddComponent<Probe>(&log, "Doomed")->hook =
        [&](std::string_view what, Collider*) {
            if (what == "Update") host.FindNode("Doomed")->Destroy();
        };
    host.GetInput().QueueTap({360.0f, 640.0f});  // the screen centre, on "Tapped"
    host.GetInput().QueueClick("UI/Clicked");
    host.SetPhaseObserver([&log](Host::Phase p) { log.push_back(PhaseName(p)); });
    // Drops the Awake and OnEnable entries written during setup, so the list holds one frame and
    // nothing else.
    log.clear();

    host.StepFrame();
    // Physics comes before Start, so on its first frame a component can get a trigger callback
    // before its own Start, as P does here.
    EXPECT_EQ(log, (Log{"[Physics]",
                        "P.Enter:Wall",
                        "[Input]",
                        "click Tapped",
                        "click Clicked",
                        "[Start]",
                        "P.Start",
                        "Doomed.Start",
                        "[Update]",
                        "P.Update",
                        "Doomed.Update",
                        "[Routines]",
                        "invoke",
                        "routine",
                        "[Animation]",
                        "animation",
                        "[LateUpdate]",
                        "P.LateUpdate",
                        "Doomed.LateUpdate",
                        "[Audio]",
                        "audio",
                        "[Render]",
                        "render",
                        "[EndOfFrame]",
                        "end-of-frame routine",
                        "hook",
                        "Doomed.OnDisable",
                        "Doomed.OnDestroy"}));
}

TEST(EngineTimeTest, FrameTimesFollowTheScale) {
    Log log;
    Host host;
    const Time& t = host.GetTime();
    std::uint64_t frameInUpdate = 0;
    double timeInUpdate = -1.0;
    host.CreateNode("N")->AddComponent<Probe>(&log, "P")->hook = [&](std::string_view what,
                                                                     Collider*) {
        // Keeps the values of the first Update only; the frame count is already 1 there, so a
        // non-zero value marks them as taken.
        if (what != "Update" || frameInUpdate != 0) return;
        frameInUpdate = t.frameCount;
        timeInUpdate = t.time;
    };
    host.StepFrame();
    EXPECT_EQ(frameInUpdate, 1u);
    EXPECT_EQ(timeInUpdate, 0.0);
    EXPECT_EQ(t.deltaTime, static_cast<float>(1.0 / 60.0));
    EXPECT_EQ(t.unscaledDeltaTime, static_cast<float>(1.0 / 60.0));

    host.SetTimeScale(0.5f);
    host.StepFrame();
    EXPECT_EQ(t.deltaTime, static_cast<float>(1.0 / 120.0));
    EXPECT_EQ(t.unscaledDeltaTime, static_cast<float>(1.0 / 60.0));
    // A frame's time includes its own delta, except that the first frame starts at 0. The second
    // frame at half scale therefore reads 0 + 0.5/60 = 1/120 scaled and 1/60 unscaled.
    EXPECT_DOUBLE_EQ(t.time, 1.0 / 120.0);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 1.0 / 60.0);

    // A negative scale is clamped to 0, which freezes scaled time at 1/120 while unscaled time
    // goes on to 2/60.
    host.SetTimeScale(-3.0f);
    EXPECT_EQ(t.timeScale, 0.0f);
    host.StepFrame();
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_DOUBLE_EQ(t.time, 1.0 / 120.0);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 2.0 / 60.0);
}

TEST(EngineTimeTest, TimeDoesNotDriftOverTenMinutes) {
    Host host;
    constexpr int kFrames = 36000;
    host.StepFrames(kFrames);
    const Time& t = host.GetTime();
    EXPECT_EQ(t.frameCount, static_cast<std::uint64_t>(kFrames));
    // Times are those at the start of the frame: the first frame starts at 0.
    const double elapsed = (kFrames - 1) / 60.0;
    // 35999 / 60 is about 599.98 s. Near that value neighbouring floats lie some 0.00006 apart, so
    // the 1e-9 tolerance rules out keeping the clock in a float.
    EXPECT_NEAR(t.time, elapsed, 1e-9);
    EXPECT_NEAR(t.unscaledTime, elapsed, 1e-9);
    EXPECT_NEAR(t.realtimeSinceStartup, elapsed, 1e-9);
}

}  // namespace
}  // namespace engine
