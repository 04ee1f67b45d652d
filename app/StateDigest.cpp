/*
 * Writes what the scene shows at one frame as a JSON record: the character, the cameras and the
 * laid footholds. Record calls one builder for each part, and each builder finds its objects
 * through the Host. Coordinates pass through Quantise, so differences smaller than a step mostly
 * vanish, and the footholds are sorted so that their order does not hang on the pool. The ordered
 * JSON type keeps keys in the order they are assigned, so reordering those assignments changes the
 * output.
 */
#include "app/StateDigest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootholdController.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"

namespace glumhop::app {
namespace {

// Steps per unit: 100 keeps two decimals for the character and footholds, 10000 keeps four for the
// cameras.
constexpr double kLayoutSteps = 100.0;
constexpr double kWorldSteps = 10000.0;

double Layout(float v) {
    return StateDigest::Quantise(v, kLayoutSteps);
}

double World(float v) {
    return StateDigest::Quantise(v, kWorldSteps);
}

const char* LaneName(TouchPosition lane) {
    switch (lane) {
        case TouchPosition::Left:
            return "left";
        case TouchPosition::Right:
            return "right";
        default:
            return "center";
    }
}

// The lane whose x is nearest: the character is between lanes in flight.
const char* NearestLane(float x) {
    // The borders lie halfway between the centre and each outer lane, which takes the centre lane
    // to be at x = 0. A character exactly on a border counts as in the outer lane.
    if (x <= CommonInfo::LEFT_POSITION * 0.5f) return "left";
    if (x >= CommonInfo::RIGHT_POSITION * 0.5f) return "right";
    return "center";
}

const char* JumpTypeName(Item_Character::JumpType t) {
    switch (t) {
        case Item_Character::JumpType::Normal:
            return "Normal";
        case Item_Character::JumpType::Jetpack:
            return "Jetpack";
        case Item_Character::JumpType::Spring:
            return "Spring";
        case Item_Character::JumpType::Trampoline:
            return "Trampoline";
    }
    // Reached only by a value outside the four above. With no default case, a compiler that warns
    // about switches can point out a new jump type.
    return "?";
}

bool Shown(const engine::Node* n) {
    return n && n->ActiveInHierarchy();
}

// The visible phase of a foothold's armed hazard, as a player sees it.
std::string HazardPhase(const Item_Foothold& f, Property kind) {
    std::vector<FootholdSpecialTrigger*> hazards;
    f.GetNode()->GetComponentsInChildren<FootholdSpecialTrigger>(hazards, false);
    for (const FootholdSpecialTrigger* h : hazards) {
        // The first trigger of the foothold's own kind decides the phase; later ones are not
        // looked at.
        if (h->specialType != kind) continue;
        switch (kind) {
            case Property::plate_fire:
                return h->isFireOn ? "burning" : "out";
            case Property::plate_sign:
                return Shown(h->valueObj) ? "down" : "up";
            case Property::plate_brokenwood:
                // The second object being shown marks the broken state; with fewer than two
                // objects the plate reads as whole.
                return h->valueObjs.size() >= 2 && Shown(h->valueObjs[1]) ? "broken" : "whole";
            default:
                return {};
        }
    }
    return {};
}

nlohmann::ordered_json Character(const engine::Host& host) {
    auto* c = host.FindObjectOfType<Item_Character>();
    // Gives a JSON null, so the record keeps its "character" key when there is no character.
    if (!c || !c->GetNode()) return nullptr;
    const engine::Vec3 p = c->GetNode()->LocalPosition();
    nlohmann::ordered_json j;
    j["x"] = Layout(p.x);
    j["y"] = Layout(p.y);
    j["lane"] = NearestLane(p.x);
    j["state"] = std::string(EnumName(c->currentState));
    j["jump"] = JumpTypeName(c->currentJumpType);
    j["shown"] = c->GetNode()->ActiveInHierarchy();
    return j;
}

nlohmann::ordered_json Cameras(const engine::Host& host) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const engine::Camera* cam : host.Cameras()) {
        const engine::Vec3 p = cam->GetNode()->WorldPosition();
        // Each camera is a row of name, x, y and orthographic size, in the host's order.
        list.push_back(
            {cam->GetNode()->Name(), World(p.x), World(p.y), World(cam->orthographicSize)});
    }
    return list;
}

nlohmann::ordered_json Footholds(const engine::Host& host) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    auto* controller = host.FindObjectOfType<FootholdController>();
    if (!controller || !controller->createItemParent) return list;
    std::vector<Item_Foothold*> laid;
    controller->createItemParent->GetComponentsInChildren<Item_Foothold>(laid, false);
    // Bottom to top, then left to right: the order a player reads the field
    // in, whatever the pool's order.
    std::stable_sort(laid.begin(), laid.end(), [](const Item_Foothold* a, const Item_Foothold* b) {
        const engine::Vec3 pa = a->GetLandingPosition(), pb = b->GetLandingPosition();
        // Compares unrounded heights: footholds at y 10 and 10.001 both print as 10, yet the lower
        // comes first even if it lies further right. Complete ties keep the order in which they
        // were found, as the sort is stable.
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    for (const Item_Foothold* f : laid) {
        const engine::Vec3 p = f->GetLandingPosition();
        const Property kind = f->GetFootholdProperty();
        std::string state = HazardPhase(*f, kind);
        // Joins words with single spaces after the hazard phase, if there is one, as in "burning
        // stood coin". A plain, empty foothold keeps an empty string.
        auto add = [&state](const char* word) {
            if (!state.empty()) state += ' ';
            state += word;
        };
        if (f->mStateInfo.isGroundedCharacter) add("stood");
        if (Shown(f->coinObj)) add("coin");
        if (Shown(f->jetpackObj)) add("jetpack");
        if (Shown(f->magnetObj)) add("magnet");
        // The lane comes from the spawn position, while x and y are the landing position.
        list.push_back({f->GetNumber(), LaneName(LaneOf(f->GetSpawnPosition())), Layout(p.x),
                        Layout(p.y), std::string(EnumName(kind)), state});
    }
    return list;
}

}  // namespace

double StateDigest::Quantise(double v, double steps) {
    // With the default rounding mode, halves go to the even neighbour: 0.125 at 100 steps is 12.5,
    // which becomes 12 and then 0.12. A value of -0.004 rounds to -0, which the next line turns
    // into 0.
    const double q = std::nearbyint(v * steps);
    // -0 and 0 must read the same.
    return q == 0.0 ? 0.0 : q / steps;
}

nlohmann::ordered_json StateDigest::Record(std::uint64_t frame, const engine::Host& host) {
    nlohmann::ordered_json state;
    state["character"] = Character(host);
    state["cameras"] = Cameras(host);
    state["footholds"] = Footholds(host);
    nlohmann::ordered_json line;
    // The frame number stays outside "state", so the states of two frames can be compared
    // directly.
    line["frame"] = frame;
    line["state"] = std::move(state);
    return line;
}

}  // namespace glumhop::app
