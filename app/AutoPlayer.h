#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "data/TableEnums.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Random.h"
#include "gameplay/ClimbSearch.h"

namespace glumhop {
class DeadZone;
class FootholdController;
class FootholdSpecialTrigger;
class Item_Character;
class Item_Foothold;
}

namespace glumhop::app {

// A bot that plays the climb the way a player would, from what is on the
// screen only: it presses start as the lobby's start button does, and
// whenever the character stands still it taps the lane of the lowest
// reachable foothold that is safe to stand on. It learns the fire and sign
// cycles by watching them, lands only where the hazard stays harmless long
// enough to hop on again, leaves broken planks before they give way, and
// never steps onto a foothold from which, as far as the laid field shows,
// every way on ends in a certain death (the table tool's own search).
// After a game over it answers the rate dialog "later" if it comes and
// starts the next run, as the game-over screen's play button would.
class AutoPlayer : public GameEventHandler {
public:
    // Frames to wait in the lobby before pressing start, and after a game
    // over before playing again (0: stop after one run).
    int startDelayFrames = 30;
    int restartDelayFrames = 120;
    int runsStarted = 0;
    // The lobby's start button, clicked when it is shown.
    static constexpr const char* kStartButton = "UI_Main/StartButton";
    // Told of every input the bot gives, so a run can be written down as a
    // script: a lane tap it queued and a click on the lobby's start button
    // it queued (both count from the next frame on).
    std::function<void(const char* lane)> onTap;
    std::function<void(const char* path)> onStart;
    // A button it clicks by node path (read in the next frame, like a tap).
    std::function<void(const std::string& path)> onClick;

    void Awake() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    // The one active object of a kind, found once and kept while it stays
    // active: a walk of the whole tree each frame costs more than the play.
    template <class T>
    T* Watched(engine::Ref<T>& kept) const {
        if (T* t = kept.Get(); t && t->GetNode()->ActiveInHierarchy()) return t;
        kept = GetHost()->FindObjectOfType<T>();
        return kept.Get();
    }
    mutable engine::Ref<FootholdController> controller_;
    mutable engine::Ref<DeadZone> deadZone_;
    mutable engine::Ref<Item_Character> character_;
    // This frame's laid footholds; kept to reuse its storage.
    std::vector<Item_Foothold*> laid_;
    // One foothold's hazards, while its visible one is looked for.
    std::vector<FootholdSpecialTrigger*> hazards_;

    // What the bot has seen of one laid hazard: its visible state, when
    // that last changed, and how long each visible phase lasted.
    struct Sighting {
        int number = -1;
        Property kind = Property::Invalid;
        bool shown = false;
        int changedAt = -1;  // -1: no change seen yet
        int shownFrames = 0;
        int hiddenFrames = 0;
        int run = -1;  // the run it was seen in (seenRun); older ones are forgotten
    };
    // The lowest foothold of each lane within reach of a height.
    struct Reach {
        Item_Foothold* lane[3] = {nullptr, nullptr, nullptr};
    };

    void PressStart();
    void ReadConstants();
    void Watch(const std::vector<Item_Foothold*>& laid);
    void ChooseAndTap(const std::vector<Item_Foothold*>& laid);
    Reach ReachFrom(const std::vector<Item_Foothold*>& laid, float x, float y) const;
    int FlightFrames(float fromY, float toY) const;
    // The first frame from t on at which standing on `f` may kill.
    int NextHarm(const Item_Foothold& f, int t) const;
    // The last frame a tap may be queued to get off `f`, landed on at
    // `landedAt`; a large number when it never harms.
    int LeaveBy(const Item_Foothold& f, int landedAt) const;
    bool SafeLanding(const Item_Foothold& f, int arrival) const;
    // Watches the dead zone climb; the last frame a tap may be queued before
    // it reaches the standing character (a large number while it is still).
    void WatchDeadZone();
    int DeadZoneLeaveBy() const;
    // The footholds on screen searched as the table tool searches a laid
    // climb: which of them lead only to a certain death, however far the
    // laid field goes. SpotOf gives a foothold's place in the search (-1:
    // not in it). The lists are kept between taps, so a search allocates
    // nothing once they have grown.
    const ClimbSearch& SeenClimb(const std::vector<Item_Foothold*>& laid);
    int SpotOf(const Item_Foothold* f) const;
    std::vector<Item_Foothold*> climbOrder_;
    std::vector<ClimbSearch::Spot> climbSpots_;
    std::vector<std::pair<const Item_Foothold*, int>> climbIndex_;  // by address
    ClimbSearch climb_;
    // How many hops on from `f`, landed on at `arrival`, are seen to be
    // safe (up to `hops`; all of them when `f` never harms).
    int WayOn(const std::vector<Item_Foothold*>& laid, const Item_Foothold& f, int arrival,
              int hops) const;

    // The revive offer is taken (the video) or declined (the end button)
    // by a draw of the bot's own stream, so the run's draws stay as they are.
    void AnswerReviveOffer();
    engine::Random reviveDraws;
    int reviveAnswerAt = -1;
    bool reviveTake = false;
    // The game-over screen's play button, clicked once the screen may be
    // left; without the screen the bot plays again by itself.
    static constexpr const char* kPlayAgainButton = "Content/PlayButton";
    bool PressPlayAgain();
    // While the first start's intro is up: a tap on it now and then, and the
    // run's start waits. True while it is up.
    bool TapThroughIntro();
    int introTaps = 0;
    // The rate dialog, when it holds the run's end back: answered "later"
    // after a moment, as a player in a hurry would. True while it is shown.
    bool AnswerRateDialog();
    bool rateAnswered = false;
    bool playClicked = false;
    bool gameOverScreenSeen = false;

    GameState state = GameState::Invalid;
    bool canTap = false;
    int framesInState = 0;
    int framesSinceTap = 0;
    int frame = 0;
    int landedAt = 0;
    int tapQueuedAt = -1;
    int tapFlightFrames = 0;
    // Frames between queueing a tap and the flight starting, learnt from
    // the bot's own jumps.
    int tapLatency = 2;

    float reach = 300.0f;
    ClimbSearch::Rules rules;
    float apexTime = 0.2f;
    int fireFrames = 19;
    int signFrames = 61;
    int woodFrames = 30;

    // By object, sorted, in storage made up front: a flat list, as a map
    // would allocate for each object the pool adds; a new run forgets by
    // counting runs rather than by clearing.
    std::vector<std::pair<const Item_Foothold*, Sighting>> seen;
    int seenRun = 0;
    Sighting& SightingOf(const Item_Foothold* f);
    const Sighting* FindSighting(const Item_Foothold* f) const;
    // The dead zone's top and its rise per frame, in world units.
    float zoneTop = 0.0f;
    float zoneRise = 0.0f;
    bool zoneSeen = false;
};

}  // namespace glumhop::app
