#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "data/TableEnums.h"
#include "engine/Vec3.h"
#include "gameplay/FootHoldStateInfo.h"
#include "gameplay/FootHold_Info.h"

namespace engine {
class Animation;
class Collider;
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace glumhop {

class FootholdSpecialTrigger;

// One pooled foothold: shows its layout record, arms its hazards, reports
// landings, hands out its pickups and gives itself back at the dead zone.
class Item_Foothold : public GameEventHandler {
public:
    static constexpr int kPropertyCount = 13;

    Item_Foothold();

    FootHoldStateInfo mStateInfo;
    std::shared_ptr<FootHold_Info> mData;
    GameState currentState = GameState::Init;
    bool isReadyItem = true;

    // Child nodes, wired by the template.
    engine::Node* landingPosition = nullptr;
    std::array<engine::Node*, kPropertyCount> fhPropertyObj{};
    engine::Node* coinObj = nullptr;
    engine::Node* jetpackObj = nullptr;
    engine::Node* magnetObj = nullptr;
    engine::Node* getCoinAnimObj = nullptr;
    engine::Label* textLabel = nullptr;
    engine::Animation* stickyAnim = nullptr;
    engine::Node* landingEffect = nullptr;
    engine::Node* stickyChild = nullptr;
    // Every hazard picture of the plank, each with a colour-blind-safe twin.
    std::vector<engine::Sprite*> hazardSprites;
    // Plays the landing's score rising off the plank on `textLabel`.
    engine::Animation* scoreAnim = nullptr;
    static constexpr const char* kLandingPuffClip = "landing_puff";
    static constexpr const char* kLandingScoreClip = "landing_score";
    static constexpr float kLandingScoreAside = 110.0f;  // from the plank's middle

    // Queries.
    int GetNumber() const { return mData ? mData->number : 0; }
    SpawnPosition GetSpawnPosition() const;
    engine::Vec3 GetLandingPosition() const;
    Property GetFootholdProperty() const;
    bool IsNormalFoothold() const;
    bool IsActive_SecondItem() const { return mStateInfo.isSecondItem_Active; }
    bool IsActive_ThirdItem() const { return mStateInfo.isThirdItem_Active; }
    engine::Node* GetLandingPositionTransform() const { return landingPosition; }
    std::shared_ptr<FootHold_Info> GetItem() const { return mData; }

    // Commands.
    void SetItem(std::shared_ptr<FootHold_Info> info);
    void SetGrounded();
    void PlayerJumped();
    void StopItem();
    void GetCoin(bool isMagnet);
    void GetJetpack();
    void GetMagnet();
    void DelayedOffEffect();
    // The hazards' pictures in the usual or the colour-blind-safe look.
    void ShowHazardLook(bool colourBlind);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    // The score a landing added, rising off the plank (for the eye only).
    void ShowLandingScore(long long added);
    void CheckRespawnItem(RespawnItemType type);
    void SetImage(Property property);
    // Calls `f` on each hazard under the foothold, gathered first as the
    // tree stands. One list serves every foothold's passes and is kept, so a
    // pass allocates nothing once it has grown; a pass inside a pass gathers
    // a list of its own.
    template <class F>
    void ForEachHazard(bool includeInactive, F&& f) const;
};

}  // namespace glumhop
