/*
 * Takes a foothold from being laid out, through landing and jump-off, to its return at the dead
 * zone. SetItem turns a layout record into a picture, a pickup and armed hazards; SetGrounded and
 * PlayerJumped then switch the hazards' grounded flag and keep the score and landing feedback.
 * Game events arrive while the component is enabled and can clear the grounded state, stop
 * routines or rebuild the foothold. The record in mData and the flags in mStateInfo are shared by
 * all these steps, and isReadyItem lets one layout report the dead zone once.
 */
#include "gameplay/Item_Foothold.h"

#include <string>

#include "core/AccessSettings.h"
#include "core/MotionRule.h"
#include "core/NodeHelpers.h"
#include "core/SoundKeys.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "core/SoundKeys.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/HazardLook.h"

namespace glumhop {

namespace {
}  // namespace

Item_Foothold::Item_Foothold() = default;

SpawnPosition Item_Foothold::GetSpawnPosition() const {
    return mData ? mData->mySpwanPosition : SpawnPosition::LEFT;
}

engine::Vec3 Item_Foothold::GetLandingPosition() const {
    return GetNode() ? GetNode()->LocalPosition() : engine::Vec3{};
}

Property Item_Foothold::GetFootholdProperty() const {
    return mData ? mData->GetProperty() : Property::Invalid;
}

// Matches by part of the enum's name, so plate_wood2 counts as normal. The text plate_brokenwood
// does not contain plate_wood, which is why SetGrounded tests for that property separately.
bool Item_Foothold::IsNormalFoothold() const {
    return EnumName(GetFootholdProperty()).find("plate_wood") != std::string_view::npos;
}

namespace {
thread_local std::vector<FootholdSpecialTrigger*> tFootholdHazardList;
}  // namespace

template <class F>
void Item_Foothold::ForEachHazard(bool includeInactive, F&& f) const {
    if (!GetNode()) return;
    // Taking the shared list leaves it empty while f runs, so a callback that starts another pass
    // cannot alter the list being walked here.
    std::vector<FootholdSpecialTrigger*> hazards = std::move(tFootholdHazardList);
    hazards.clear();
    if (hazards.capacity() == 0) hazards.reserve(8);  // a foothold has a few at most
    for (auto& child : GetNode()->Children()) {
        // An inactive direct child is skipped with its whole subtree, before any search for
        // hazards below it.
        if (!includeInactive && !child->ActiveInHierarchy()) continue;
        child->GetComponentsInChildren<FootholdSpecialTrigger>(hazards, includeInactive);
    }
    for (FootholdSpecialTrigger* hazard : hazards) f(hazard);
    // The longer of this list and one a nested pass left is kept.
    if (hazards.capacity() > tFootholdHazardList.capacity()) tFootholdHazardList = std::move(hazards);
}

void Item_Foothold::Awake() {
    SetActiveIf(landingEffect, false);
}

void Item_Foothold::OnEnable() {
    SetActiveIf(landingEffect, false);
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::JumpStart);
    RegisterGameEvent(GameEventType::Resurrection_Character);
    RegisterGameEvent(GameEventType::Sticky_Jumped);
}

void Item_Foothold::OnDisable() {
    SetActiveIf(landingEffect, false);
    UnregisterGameEvent();
}

void Item_Foothold::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            currentState = info.currentState;
            if (currentState == GameState::GameOver) StopAllRoutines();
            break;
        }
        // Every enabled foothold hears this, so the one being left needs no lookup. The hazards'
        // own flag is not touched here; PlayerJumped clears that.
        case GameEventType::JumpStart:
            mStateInfo.isGroundedCharacter = false;
            break;
        case GameEventType::Resurrection_Character:
            StopItem();
            // The parameter is taken by value, so it holds its own share of the record while mData
            // is reassigned. The foothold is laid again from the same data, pickup included.
            SetItem(mData);
            break;
        case GameEventType::Sticky_Jumped:
            if (mStateInfo.isGroundedCharacter && GetFootholdProperty() == Property::plate_sticky &&
                stickyAnim) {
                stickyAnim->Stop();
                stickyAnim->Play("foothold_sticky");
            }
            break;
        default:
            break;
    }
}

void Item_Foothold::SetItem(std::shared_ptr<FootHold_Info> info) {
    // A missing record becomes a default one, so mData is non-null from here on and the lines
    // below can read it without a check.
    if (!info) info = std::make_shared<FootHold_Info>();
    mData = std::move(info);
    if (scoreAnim) scoreAnim->Stop();
    if (textLabel) textLabel->text.clear();
    mStateInfo.isGroundedCharacter = false;

    if (GetNode()) {
        const std::string num = std::to_string(mData->number);
        GetNode()->SetName(mData->isSecondFoothold ? "Second_" + num : num);
    }
    // Foothold 0 counts as stood on from the start, without a landing: no score, sound or effect
    // comes from it here.
    if (mData->number == 0) mStateInfo.isGroundedCharacter = true;

    const Property property = mData->GetProperty();
    CheckRespawnItem(mData->GetRespawnItemType());
    SetImage(property);
    // A plank laid after the setting changed shows the new look.
    ShowHazardLook(AccessSettings::ColourBlindLook());

    // Foothold 0 passes Invalid to its hazards whatever its property, while SetImage above still
    // shows the real one.
    const Property armed = mData->number == 0 ? Property::Invalid : property;
    // Inactive hazards are included because SetImage has just hidden the pictures of the other
    // properties, and a reused foothold must not keep the arming of its previous record beneath
    // them.
    ForEachHazard(true, [armed](FootholdSpecialTrigger* hazard) { hazard->SetOn(armed); });
    isReadyItem = true;
}

void Item_Foothold::CheckRespawnItem(RespawnItemType type) {
    SetActiveIf(coinObj, type == RespawnItemType::COIN);
    SetActiveIf(jetpackObj, type == RespawnItemType::JETPACK);
    SetActiveIf(magnetObj, type == RespawnItemType::MAGNET);
}

void Item_Foothold::SetImage(Property property) {
    for (engine::Node* n : fhPropertyObj) SetActiveIf(n, false);
    int index = static_cast<int>(property);
    // Guards the array access below: with 13 slots the valid indices are 0 to 12, so a negative
    // value or 13 shows the plain wood plank instead.
    if (index < 0 || index >= kPropertyCount) index = static_cast<int>(Property::plate_wood2);
    SetActiveIf(fhPropertyObj[static_cast<std::size_t>(index)], true);
    // A reused sticky plank starts with its child flattened to zero height, whatever scale an
    // earlier use left on it.
    if (index == static_cast<int>(Property::plate_sticky) && stickyChild)
        stickyChild->SetLocalScale({1.0f, 0.0f, 1.0f});
}

void Item_Foothold::ShowHazardLook(bool colourBlind) {
    hazard_look::Show(hazardSprites, colourBlind, "Foothold");
}

void Item_Foothold::SetGrounded() {
    // A view: the record, and its table row, outlive this landing.
    const std::string_view sound = mData ? mData->SoundID() : std::string_view();
    if (sound != "null") QXUtil::Send<GameEventType::PlaySound>(sound);
    ForEachHazard(false, [](FootholdSpecialTrigger* hazard) { hazard->isPlayerGrounded = true; });
    mStateInfo.isGroundedCharacter = true;
    UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    // The label shows the difference in the stored score, not the 1 passed in. If lastScore went
    // from 40 to 42, the plank would show +2; an unchanged score shows nothing.
    const long long before = info.lastScore;
    info.InGameAddScore(1);
    ShowLandingScore(static_cast<long long>(info.lastScore) - before);
    if (IsNormalFoothold() || GetFootholdProperty() == Property::plate_brokenwood) {
        SetActiveIf(landingEffect, true);
        // Hides the effect again 0.8 seconds after the landing; OnEnable and OnDisable hide it
        // too, so a reused foothold does not start with it showing.
        Invoke("DelayedOffEffect", 0.8, [this] { DelayedOffEffect(); });
    }
}

void Item_Foothold::ShowLandingScore(long long added) {
    if (!textLabel || added <= 0) return;
    QXUtil::SetText(textLabel, "+" + std::to_string(added));
    // Beside the character, toward the middle of the screen: the face stays
    // clear and the text on screen.
    if (engine::Node* label = textLabel->GetNode(); label && GetNode()) {
        // With the plank at x 150 the label goes to local x -110; at x -150, or exactly 0, it goes
        // to 110. Its height is kept.
        const float side = GetNode()->LocalPosition().x > 0.0f ? -1.0f : 1.0f;
        label->SetLocalPosition({side * kLandingScoreAside, label->LocalPosition().y, 0.0f});
    }
    if (scoreAnim) MotionRule::Play(scoreAnim, kLandingScoreClip);
}

void Item_Foothold::DelayedOffEffect() {
    SetActiveIf(landingEffect, false);
}

// Undoes both grounded marks that SetGrounded made: the flag on each active hazard and the
// foothold's own.
void Item_Foothold::PlayerJumped() {
    ForEachHazard(false, [](FootholdSpecialTrigger* hazard) { hazard->isPlayerGrounded = false; });
    mStateInfo.isGroundedCharacter = false;
}

void Item_Foothold::StopItem() {
    StopAllRoutines();
    mStateInfo.Init();
    ForEachHazard(false, [](FootholdSpecialTrigger* hazard) { hazard->StopAllRoutines(); });
}

// Either way the coin is counted at once. A touched coin plays its sound and pickup animation
// here, while one drawn by the magnet only sends its starting point for the homing coin.
void Item_Foothold::GetCoin(bool isMagnet) {
    SetActiveIf(coinObj, false);
    DataManager::GetData().commonInfo.InGameAddCoin(1);
    if (!isMagnet) {
        QXUtil::Send<GameEventType::PlaySound>(sound_key::kCoin);
        SetActiveIf(getCoinAnimObj, true);
        return;
    }
    engine::Vec3 p = GetNode() ? GetNode()->LocalPosition() : engine::Vec3{};
    // Adding the two local positions gives the coin's place in the foothold's parent space: a
    // foothold at (100, 400) with its coin at (0, 60) sends (100, 460). This relies on the coin
    // being a direct child of an unscaled, unrotated foothold.
    if (coinObj) p = p + coinObj->LocalPosition();
    QXUtil::Send<GameEventType::Start_HomingCoin>(p.x, p.y, p.z);
}

void Item_Foothold::GetJetpack() {
    SetActiveIf(jetpackObj, false);
    QXUtil::Send<GameEventType::GetItem_Foothold>(RespawnItemType::JETPACK);
}

void Item_Foothold::GetMagnet() {
    SetActiveIf(magnetObj, false);
    QXUtil::Send<GameEventType::GetItem_Foothold>(RespawnItemType::MAGNET);
}

void Item_Foothold::OnTriggerStay(engine::Collider& other) {
    if (!isReadyItem || !other.CompareTag(EnumName(TagNames::DeadZone))) return;
    auto* edge = other.GetNode()->GetComponentInChildren<engine::Anchor>(true);
    if (!edge || !GetNode()) return;
    // Touching the zone is not enough: the foothold must have come down to the edge's height, so
    // the test repeats on each stay call. With the edge at -600, a foothold at -590 waits and one
    // at -600 goes on.
    if (GetNode()->WorldPosition().y > edge->GetNode()->WorldPosition().y) return;
    // Cleared before the event is sent, so further stay calls return early until SetItem sets it
    // again.
    isReadyItem = false;
    StopItem();
    mStateInfo.isSecondItem_Active = false;
    mStateInfo.isThirdItem_Active = false;
    QXUtil::Send<GameEventType::IntoDeadZone_Foothold>(
        mStateInfo.isSecondItem, mStateInfo.isThirdItem, mStateInfo.itemUniqueIndex);
}

}  // namespace glumhop
