#include "app/AutoPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/HeadlessDriver.h"
#include "core/QXUtil.h"
#include "core/StateManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "gameplay/DeadZone.h"
#include "gameplay/FootholdController.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"
#include "ui/InGameUI_ViewAds.h"
#include "ui/UI_GameOver.h"
#include "ui/UI_Intro.h"
#include "ui/UI_RateAPP.h"

namespace glumhop::app {
namespace {

constexpr int kNever = INT_MAX / 4;
// Frames of doubt around each seen change: the bot sees a hazard's nodes,
// not the moment the rule flips.
constexpr int kMargin = 2;
// Hops the bot plans ahead before it steps onto a hazard.
constexpr int kLookahead = 3;
// Frames from landing until the bot's next tap can count.
constexpr int kStay = 2;

bool Cycles(Property kind) {
    return kind == Property::plate_fire || kind == Property::plate_sign;
}

// The visible hazard of a foothold: the armed trigger child of its kind.
// `hazards` is the caller's kept scratch list: this runs for every cycling
// foothold each frame.
FootholdSpecialTrigger* VisibleHazard(Item_Foothold& f, Property kind,
                                      std::vector<FootholdSpecialTrigger*>& hazards) {
    hazards.clear();
    f.GetNode()->GetComponentsInChildren<FootholdSpecialTrigger>(hazards, false);
    for (auto* h : hazards)
        if (h->specialType == kind) return h;
    return nullptr;
}

// Burning flames, or a sign that is down.
bool HazardShown(const FootholdSpecialTrigger& h) {
    if (h.specialType == Property::plate_sign) return h.valueObj && h.valueObj->ActiveInHierarchy();
    for (const engine::Node* n : h.valueObjs)
        if (n && n->ActiveInHierarchy() && n->LocalScale().x > 0.01f) return true;
    return false;
}

}  // namespace

void AutoPlayer::Awake() {
    // More than the field's pool holds, and more hazards than a foothold has.
    seen.reserve(256);
    hazards_.reserve(8);
    // A bot brought in mid-game starts from the state it finds.
    if (auto* states = GetHost()->FindObjectOfType<StateManager>()) {
        state = states->StateInfo().currentState;
        canTap = state == GameState::InPlay_Idle;
    }
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Auto_Jump);
    RegisterGameEvent(GameEventType::JumpStart);
    RegisterGameEvent(GameEventType::OnGroundedCharacter);
    RegisterGameEvent(GameEventType::Dead_Character);
    RegisterGameEvent(GameEventType::UI_View_Complete);
    reviveDraws.Seed(GetHost()->Seed() ^ 0x5245564956ull);
}

void AutoPlayer::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            state = info.currentState;
            framesInState = 0;
            playClicked = false;
            rateAnswered = false;
            gameOverScreenSeen = false;
            canTap = state == GameState::InPlay_Idle;
            if (state == GameState::Ready) {
                // A run started by any button: read the rules afresh.
                ++seenRun;
                zoneSeen = false;
                zoneRise = 0.0f;
                ReadConstants();
            }
            break;
        }
        case GameEventType::Auto_Jump:
            // An automatic jump carries the character on; taps wait for it.
            if (std::get<0>(ReadEventArgs<GameEventType::Auto_Jump>(ge))) canTap = false;
            break;
        case GameEventType::OnGroundedCharacter:
            landedAt = frame;
            if (tapQueuedAt >= 0) {
                // Learn how late the flight starts after a tap, so that
                // arrivals are foreseen to the frame.
                tapLatency = std::clamp(frame - tapQueuedAt - tapFlightFrames, 0, 6);
                tapQueuedAt = -1;
            }
            break;
        case GameEventType::UI_View_Complete:
            if (std::get<0>(ReadEventArgs<GameEventType::UI_View_Complete>(ge)) ==
                TemplateName::InGameUI_ViewAds) {
                reviveTake = reviveDraws.Range(0, 2) == 1;
                // A thought first; declining waits for the end button.
                reviveAnswerAt = frame + (reviveTake ? 60 : 150);
            }
            break;
        case GameEventType::JumpStart:
        case GameEventType::Dead_Character:
            canTap = false;
            break;
        default:
            break;
    }
}

void AutoPlayer::PressStart() {
    ++runsStarted;
    engine::Node* start = GetHost()->FindNode(kStartButton);
    if (start && start->ActiveInHierarchy()) {
        GetHost()->GetInput().QueueClick(kStartButton);
        if (onStart) onStart(kStartButton);
        return;
    }
    // No lobby on screen: what its start button does (a script cannot give
    // this press).
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
}

bool AutoPlayer::TapThroughIntro() {
    auto* intro = GetHost()->FindObjectOfType<UI_Intro>();
    if (!intro || !intro->IsActiveAndEnabled()) return false;
    framesInState = 0;
    // A player reads each page a moment before tapping on.
    if (++introTaps % 45 == 0) {
        const std::string path = intro->GetNode()->Path() + "/Button";
        if (onClick) onClick(path);
        GetHost()->GetInput().QueueClick(path);
    }
    return true;
}

bool AutoPlayer::PressPlayAgain() {
    if (playClicked) return true;
    auto* screen = GetHost()->FindObjectOfType<UI_GameOver>();
    if (!screen) return false;
    gameOverScreenSeen = true;
    // The screen ignores its buttons until it may be left.
    if (UI_GameOver::isMainAnimationPlaying() || !UI_GameOver::isEnableClose()) return true;
    playClicked = true;
    ++runsStarted;
    const std::string path = screen->GetNode()->Path() + "/" + kPlayAgainButton;
    if (onClick) onClick(path);
    GetHost()->GetInput().QueueClick(path);
    return true;
}

bool AutoPlayer::AnswerRateDialog() {
    if (rateAnswered) return false;
    auto* dialog = GetHost()->FindObjectOfType<UI_RateAPP>();
    if (!dialog || !dialog->GetNode()->ActiveInHierarchy()) return false;
    // A moment to read it first; the game-over screen's wait starts after.
    if (framesInState < startDelayFrames) return true;
    rateAnswered = true;
    framesInState = 0;
    const std::string path = dialog->GetNode()->Path() + "/BackButton";
    if (onClick) onClick(path);
    GetHost()->GetInput().QueueClick(path);
    return true;
}

void AutoPlayer::ReadConstants() {
    // The rules a player learns: jump height and time, and how long each
    // hazard phase lasts.
    auto* tables = TableManager::Instance();
    int maxDistance = 300;
    tables->GetConstraints("character_max_distance", maxDistance, 300);
    reach = static_cast<float>(maxDistance);
    tables->GetConstraints("jump_speed", apexTime, 0.2f);
    // The tables are refused outside their bounds; a bot brought in on odd
    // constants still never divides by a zero jump time.
    if (!(apexTime >= 1.0f / 60.0f)) apexTime = 1.0f / 60.0f;
    rules.reach = reach;
    rules.apexTime = apexTime;
    tables->GetConstraints("spring_pass_count", rules.springPass, 5);
    tables->GetConstraints("trampoline_pass_count", rules.trampolinePass, 10);
    tables->GetConstraints("jetpack_pass_count", rules.jetpackPass, 10);
    float fire = 0.3f, sign = 1.0f, wood = 0.5f;
    tables->GetConstraints("fire_reverse_time", fire, 0.3f);
    tables->GetConstraints("sign_reverse_time", sign, 1.0f);
    tables->GetConstraints("wood_broken_time", wood, 0.5f);
    const auto toFrames = [](float s) { return static_cast<int>(std::lround(s * 60.0f)); };
    fireFrames = toFrames(fire) + 1;
    signFrames = toFrames(sign) + 1;
    woodFrames = toFrames(wood);
}

void AutoPlayer::AnswerReviveOffer() {
    auto* offer = GetHost()->FindObjectOfType<InGameUI_ViewAds>();
    if (!offer) return;
    const std::string path =
        offer->GetNode()->Path() + (reviveTake ? "/ViewAdsButton" : "/EndGameButton");
    if (onClick) onClick(path);
    GetHost()->GetInput().QueueClick(path);
}

void AutoPlayer::Update() {
    ++frame;
    ++framesInState;
    if (reviveAnswerAt >= 0 && frame >= reviveAnswerAt) {
        reviveAnswerAt = -1;
        AnswerReviveOffer();
    }
    if (state == GameState::Init && TapThroughIntro()) return;
    if (state == GameState::Init && framesInState == startDelayFrames &&
        (runsStarted == 0 || restartDelayFrames > 0)) {
        PressStart();
        return;
    }
    if (state == GameState::GameOver && restartDelayFrames > 0) {
        if (AnswerRateDialog()) return;
        if (PressPlayAgain()) return;
        if (!gameOverScreenSeen && framesInState == restartDelayFrames) {
            // No game-over screen: what its play button does.
            QXUtil::Send<GameEventType::DeathScene_End>();
            PressStart();
            return;
        }
    }
    if (state != GameState::InPlay_Idle && state != GameState::InPlay_Jumping) return;
    auto* controller = Watched(controller_);
    if (!controller || !controller->createItemParent) return;
    // The laid footholds are the pools' objects on active nodes, in the
    // pools' order, which is the order they were made under the parent.
    std::vector<Item_Foothold*>& laid = laid_;
    laid.clear();
    if (controller->createItemParent->ActiveInHierarchy())
        for (const auto* pool : {&controller->footholdItems, &controller->prefareItems_2nd,
                                 &controller->prefareItems_3rd})
            for (Item_Foothold* f : *pool)
                if (f && !f->IsDestroyed() && f->GetNode()->ActiveInHierarchy()) laid.push_back(f);
    Watch(laid);
    WatchDeadZone();
    // A tap that did not start a jump (touch still off, or a sticky
    // foothold holding on) is tried again.
    if (!canTap && state == GameState::InPlay_Idle && ++framesSinceTap > 6) canTap = true;
    if (canTap && state == GameState::InPlay_Idle) ChooseAndTap(laid);
}

void AutoPlayer::Watch(const std::vector<Item_Foothold*>& laid) {
    for (Item_Foothold* f : laid) {
        const Property kind = f->GetFootholdProperty();
        if (!Cycles(kind)) continue;
        FootholdSpecialTrigger* h = VisibleHazard(*f, kind, hazards_);
        if (!h) continue;
        const bool shown = HazardShown(*h);
        Sighting& s = SightingOf(f);
        if (s.run != seenRun || s.number != f->GetNumber() || s.kind != kind) {
            // A new layout of the object: its cycle starts over.
            s = Sighting{f->GetNumber(), kind, shown, -1, 0, 0, seenRun};
            continue;
        }
        if (shown == s.shown) continue;
        if (s.changedAt >= 0) (s.shown ? s.shownFrames : s.hiddenFrames) = frame - s.changedAt;
        s.shown = shown;
        s.changedAt = frame;
    }
}

AutoPlayer::Sighting& AutoPlayer::SightingOf(const Item_Foothold* f) {
    auto it = std::lower_bound(seen.begin(), seen.end(), f, [](const auto& entry, const auto* key) {
        return std::less<const Item_Foothold*>{}(entry.first, key);
    });
    if (it == seen.end() || it->first != f) it = seen.insert(it, {f, Sighting{}});
    return it->second;
}

const AutoPlayer::Sighting* AutoPlayer::FindSighting(const Item_Foothold* f) const {
    const auto it =
        std::lower_bound(seen.begin(), seen.end(), f, [](const auto& entry, const auto* key) {
            return std::less<const Item_Foothold*>{}(entry.first, key);
        });
    return it != seen.end() && it->first == f ? &it->second : nullptr;
}

int AutoPlayer::NextHarm(const Item_Foothold& f, int t) const {
    const Property kind = f.GetFootholdProperty();
    if (kind == Property::plate_thorn) return t;
    if (!Cycles(kind)) return kNever;
    const Sighting* found = FindSighting(&f);
    // A cycle not yet seen to turn cannot be timed.
    if (!found || found->run != seenRun || found->changedAt < 0) return t;
    const Sighting& s = *found;
    const int period = kind == Property::plate_fire ? fireFrames : signFrames;
    const int shownLen = s.shownFrames > 0 ? s.shownFrames : period;
    const int hiddenLen = s.hiddenFrames > 0 ? s.hiddenFrames : period;
    // Flames start burning a frame before they show and stop a few frames
    // before they have shrunk away; the sign harms exactly while shown.
    const int before = kind == Property::plate_fire ? 1 + kMargin : kMargin;
    const int after = kind == Property::plate_fire ? kMargin - 3 : kMargin;
    const int len = shownLen + hiddenLen;
    // The seen cycle, carried forward to the shown phase before t.
    int shownAt = s.shown ? s.changedAt : s.changedAt - shownLen;
    if (t - shownAt > len) shownAt += (t - shownAt) / len * len - len;
    for (;; shownAt += len)
        if (t < shownAt + shownLen + after) return std::max(t, shownAt - before);
}

int AutoPlayer::LeaveBy(const Item_Foothold& f, int landed) const {
    const Property kind = f.GetFootholdProperty();
    // The plank gives way a set time after the character stands idle.
    if (kind == Property::plate_brokenwood) return landed + woodFrames - 2 - kMargin;
    if (!Cycles(kind)) return kNever;
    // The tap counts a frame after it is queued; the hazard must still be
    // harmless then.
    return NextHarm(f, landed + 1) - 2;
}

bool AutoPlayer::SafeLanding(const Item_Foothold& f, int arrival) const {
    return NextHarm(f, arrival - kMargin) > arrival + kStay + kMargin &&
           LeaveBy(f, arrival) >= arrival + kStay;
}

void AutoPlayer::WatchDeadZone() {
    auto* zone = Watched(deadZone_);
    auto* box = zone ? zone->GetNode()->GetComponent<engine::Collider>() : nullptr;
    if (!box || !box->IsActiveAndEnabled()) {
        zoneSeen = false;
        return;
    }
    const float top = box->WorldBounds().maxY;
    // The climb speed changes with the stage and stops while paused: the
    // last rise seen is the best guess of the next.
    if (zoneSeen && top > zoneTop) zoneRise = top - zoneTop;
    zoneTop = top;
    zoneSeen = true;
}

int AutoPlayer::DeadZoneLeaveBy() const {
    auto* character = Watched(character_);
    auto* body = character ? character->GetNode()->GetComponent<engine::Collider>() : nullptr;
    if (!zoneSeen || zoneRise <= 0.0f || !body) return kNever;
    const float gap = body->WorldBounds().minY - zoneTop;
    const int frames = static_cast<int>(gap / zoneRise);
    // The tap counts a little later and the flight needs a few frames to
    // lift the character clear.
    return frame + frames - tapLatency - 4 - kMargin;
}

AutoPlayer::Reach AutoPlayer::ReachFrom(const std::vector<Item_Foothold*>& laid, float x,
                                        float y) const {
    Reach r;
    for (Item_Foothold* f : laid) {
        const engine::Vec3 p = f->GetLandingPosition();
        if (p.y <= y + 1.0f || p.y - y > reach) continue;
        if (std::fabs(p.x - x) < 1.0f && std::fabs(p.y - y) < 1.0f) continue;
        const int lane = static_cast<int>(LaneOf(f->GetSpawnPosition()));
        if (!r.lane[lane] || p.y < r.lane[lane]->GetLandingPosition().y) r.lane[lane] = f;
    }
    return r;
}

int AutoPlayer::FlightFrames(float fromY, float toY) const {
    // The normal jump: a parabola whose apex lies `reach` above the start,
    // reached after `apexTime`; it ends back down at the target's height.
    const double h = reach, T = apexTime;
    const double g = 2.0 * h / (T * T), v = std::sqrt(2.0 * g * h);
    const double disc = 4.0 * v * v - 8.0 * g * (toY - fromY);
    const double tEnd = disc < 0 ? v / g : (std::sqrt(disc) + 2.0 * v) / (2.0 * g);
    return static_cast<int>(std::ceil(tEnd * 60.0 - 1e-6)) + 1;
}

int AutoPlayer::WayOn(const std::vector<Item_Foothold*>& laid, const Item_Foothold& f, int arrival,
                      int hops) const {
    const int leaveBy = LeaveBy(f, arrival);
    if (leaveBy == kNever || hops == 0) return hops;
    const engine::Vec3 p = f.GetLandingPosition();
    const Reach next = ReachFrom(laid, p.x, p.y);
    int best = 0;
    for (Item_Foothold* n : next.lane) {
        if (!n) continue;
        const int flight = tapLatency + FlightFrames(p.y, n->GetLandingPosition().y);
        for (int t = arrival + kStay; t <= leaveBy; ++t) {
            if (!SafeLanding(*n, t + flight)) continue;
            best = std::max(best, 1 + WayOn(laid, *n, t + flight, hops - 1));
            if (best == hops) return best;
        }
    }
    return best;
}

const ClimbSearch& AutoPlayer::SeenClimb(const std::vector<Item_Foothold*>& laid) {
    std::vector<Item_Foothold*>& order = climbOrder_;
    // Room for a screenful of footholds from the first search on.
    constexpr std::size_t kBotClimbRoom = 128;
    if (order.capacity() < kBotClimbRoom) {
        order.reserve(kBotClimbRoom);
        climbSpots_.reserve(kBotClimbRoom);
        climbIndex_.reserve(kBotClimbRoom);
    }
    order.assign(laid.begin(), laid.end());
    std::sort(order.begin(), order.end(), [](const Item_Foothold* a, const Item_Foothold* b) {
        if (a->GetNumber() != b->GetNumber()) return a->GetNumber() < b->GetNumber();
        return !a->mStateInfo.isSecondItem && !a->mStateInfo.isThirdItem &&
               (b->mStateInfo.isSecondItem || b->mStateInfo.isThirdItem);
    });
    std::vector<ClimbSearch::Spot>& spots = climbSpots_;
    spots.clear();
    climbIndex_.clear();
    for (const Item_Foothold* f : order) {
        ClimbSearch::Spot s;
        s.number = f->GetNumber();
        s.lane = f->GetSpawnPosition();
        s.y = f->GetLandingPosition().y;
        s.property = f->GetFootholdProperty();
        // A jetpack still lying there carries the character on.
        s.item = f->jetpackObj && f->jetpackObj->ActiveInHierarchy() ? RespawnItemType::JETPACK
                                                                      : RespawnItemType::NONE;
        s.main = !f->mStateInfo.isSecondItem && !f->mStateInfo.isThirdItem;
        climbIndex_.emplace_back(f, static_cast<int>(spots.size()));
        spots.push_back(s);
    }
    // By address, then place: a foothold listed twice keeps its last place,
    // as a map assigned in order would (SpotOf takes the last of equals).
    std::sort(climbIndex_.begin(), climbIndex_.end());
    climb_.Assign(spots, rules);
    return climb_;
}

int AutoPlayer::SpotOf(const Item_Foothold* f) const {
    auto it = std::upper_bound(climbIndex_.begin(), climbIndex_.end(), f,
                               [](const Item_Foothold* x, const auto& e) { return x < e.first; });
    if (it == climbIndex_.begin() || std::prev(it)->first != f) return -1;
    return std::prev(it)->second;
}

void AutoPlayer::ChooseAndTap(const std::vector<Item_Foothold*>& laid) {
    auto* character = Watched(character_);
    if (!character) return;
    const engine::Vec3 at = character->GetNode()->LocalPosition();
    const ClimbSearch& climb = SeenClimb(laid);
    // Every way on from there ends in a certain death, as far as the laid
    // field shows.
    auto doomed = [&](const Item_Foothold* f) {
        const int spot = SpotOf(f);
        return spot >= 0 && climb.Doomed(spot);
    };

    // Where the character stands, and how long it may stay there: until its
    // hazard harms or the dead zone arrives.
    int hazardLeaveBy = kNever;
    for (Item_Foothold* f : laid) {
        const engine::Vec3 p = f->GetLandingPosition();
        if (std::fabs(p.x - at.x) < 1.0f && std::fabs(p.y - at.y) < 1.0f)
            hazardLeaveBy = LeaveBy(*f, landedAt);
    }
    const int mustLeaveBy = std::min(hazardLeaveBy, DeadZoneLeaveBy());

    const Reach reachable = ReachFrom(laid, at.x, at.y);
    // The lowest foothold that is safe to land on with the longest way on
    // from it, counting only those with more than `minHops` hops on.
    Item_Foothold* fallback = nullptr;
    auto pick = [&](int minHops, int& bestHops) {
        Item_Foothold* chosen = nullptr;
        bestHops = minHops;
        for (Item_Foothold* f : reachable.lane) {
            if (!f || f->GetFootholdProperty() == Property::plate_thorn) continue;
            const int arrival = frame + tapLatency + FlightFrames(at.y, f->GetLandingPosition().y);
            if (!fallback || doomed(fallback)) fallback = f;
            if (doomed(f)) continue;
            if (!SafeLanding(*f, arrival)) continue;
            const int hops = WayOn(laid, *f, arrival, kLookahead);
            if (hops > bestHops || (chosen && hops == bestHops &&
                                    f->GetLandingPosition().y < chosen->GetLandingPosition().y)) {
                chosen = f;
                bestHops = hops;
            }
        }
        return chosen;
    };
    // From plain ground only a foothold with a way on as far as the bot
    // looks ahead, unless the dead zone is about to arrive.
    int bestHops = -1;
    Item_Foothold* best = pick(hazardLeaveBy == kNever ? kLookahead - 1 : -1, bestHops);
    if (!best && frame >= mustLeaveBy) best = pick(-1, bestHops);
    // On a hazard, a hop with a shorter way on than a later hop would have
    // waits, as long as the hazard allows.
    if (best && bestHops < kLookahead && mustLeaveBy != kNever && frame < mustLeaveBy) {
        for (int t = frame + 1; t <= mustLeaveBy && best; ++t)
            for (Item_Foothold* f : reachable.lane) {
                if (!f || f->GetFootholdProperty() == Property::plate_thorn || doomed(f)) continue;
                const int arrival = t + tapLatency + FlightFrames(at.y, f->GetLandingPosition().y);
                if (SafeLanding(*f, arrival) && WayOn(laid, *f, arrival, kLookahead) > bestHops) {
                    best = nullptr;
                    break;
                }
            }
        if (!best) return;
    }
    // Staying would be fatal: any foothold but a thorn.
    if (!best && frame >= mustLeaveBy) best = fallback;
    if (!best) return;
    // A tap on the screen, as a finger gives it: the touch controller
    // decides whether it counts.
    static const char* const kLaneNames[] = {"left", "center", "right"};
    float x = 0, yTap = 0;
    LaneTapPoint(kLaneNames[static_cast<int>(LaneOf(best->GetSpawnPosition()))],
                 GetHost()->LayoutHeight(), x, yTap);
    GetHost()->GetInput().QueueTap({x, yTap});
    if (onTap) onTap(kLaneNames[static_cast<int>(LaneOf(best->GetSpawnPosition()))]);
    canTap = false;
    framesSinceTap = 0;
    tapQueuedAt = frame;
    tapFlightFrames = FlightFrames(at.y, best->GetLandingPosition().y);
}

}  // namespace glumhop::app
