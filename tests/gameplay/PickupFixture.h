#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "gameplay/CharacterFixture.h"
#include "data/DataManager.h"
#include "data/TableEnums.h"
#include "data/TemplateRegistry.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "templates/FootholdTemplate.h"

namespace glumhop::test {

// The raises a pickup leads to, with their arguments.
class PickupLog : public GameEventHandler {
public:
    struct Entry {
        GameEventType kind;
        std::string text;  // PlaySound key
        std::vector<float> floats;
        int value = 0;  // GetItem_Foothold type, HittheHomingCoin index
        std::uint64_t frame = 0;
    };
    std::vector<Entry> entries;

    void Awake() override {
        for (GameEventType t : {GameEventType::PlaySound, GameEventType::Start_HomingCoin,
                                GameEventType::HittheHomingCoin, GameEventType::GetItem_Foothold,
                                GameEventType::Update_Coin})
            RegisterGameEvent(t);
    }
    void HandleGameEvent(GameEvent& ge) override {
        Entry e{ge.event_type, {}, {}, 0, GetHost()->GetTime().frameCount};
        switch (ge.event_type) {
            case GameEventType::PlaySound:
                e.text = std::get<0>(ReadEventArgs<GameEventType::PlaySound>(ge));
                break;
            case GameEventType::Start_HomingCoin: {
                const auto [x, y, z] = ReadEventArgs<GameEventType::Start_HomingCoin>(ge);
                e.floats = {x, y, z};
                break;
            }
            case GameEventType::HittheHomingCoin:
                e.value = std::get<0>(ReadEventArgs<GameEventType::HittheHomingCoin>(ge));
                break;
            case GameEventType::GetItem_Foothold:
                e.value =
                    ToUnderlying(std::get<0>(ReadEventArgs<GameEventType::GetItem_Foothold>(ge)));
                break;
            default:
                break;
        }
        entries.push_back(e);
    }
    std::vector<Entry> Of(GameEventType t) const {
        std::vector<Entry> out;
        for (const auto& e : entries)
            if (e.kind == t) out.push_back(e);
        return out;
    }
    int Sounds(const std::string& key) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == GameEventType::PlaySound && e.text == key;
        return n;
    }
};

// A character and one real foothold object (from its template) in the
// character tests' world, the foothold's pickup reached by moving the
// character or its magnet collider onto it.
class PickupWorld : public CharacterWorld {
public:
    static constexpr float kAway = -600.0f;

    PickupWorld() {
        pickups = host.CreateNode("PickupLog")->AddComponent<PickupLog>();
        // The state machine announces Init on its first frame; let that pass
        // so every test opens the pickups itself.
        host.StepFrame();
        MakeCharacter({0.0f, kAway, 0.0f});
    }

    Item_Foothold* LayFoothold(RespawnItemType item, engine::Vec3 pos = {}) {
        if (!foothold) {
            TemplateRegistry::Template tpl(TemplateName::Item_Foothold, &FootholdTemplate::Build);
            foothold = tpl.Instantiate(field)->GetComponent<Item_Foothold>();
        }
        foothold->GetNode()->SetLocalPosition(pos);
        auto info = std::make_shared<FootHold_Info>();
        info->number = 1;
        info->mySpwanPosition = SpawnPosition::CENTER;
        info->firstTableInfo = std::make_shared<FootHold_Node>();
        info->firstTableInfo->fh_property = Property::plate_wood1;
        info->firstTableInfo->spawn_pos = SpawnPosition::CENTER;
        info->firstTableInfo->sound_id = "SFX_1";
        info->firstTableInfo->respawn_item_type = item;
        foothold->SetItem(info);
        return foothold;
    }

    engine::Node* PickupNode(RespawnItemType item) const {
        switch (item) {
            case RespawnItemType::COIN:
                return foothold->coinObj;
            case RespawnItemType::JETPACK:
                return foothold->jetpackObj;
            case RespawnItemType::MAGNET:
                return foothold->magnetObj;
            default:
                return nullptr;
        }
    }
    // The pickup's place in the field's frame, where the character stands.
    engine::Vec3 PickupPosition(RespawnItemType item) const {
        return foothold->GetNode()->LocalPosition() + PickupNode(item)->LocalPosition();
    }

    void MoveCharacter(engine::Vec3 pos) { character->GetNode()->SetLocalPosition(pos); }
    void MoveAway() { MoveCharacter({0.0f, kAway, 0.0f}); }
    // Only the magnet collider reaches the pickup from here: the character's
    // own box (60 wide) is 300 to the side, the magnet's is 720 wide.
    void MoveMagnetOnto(RespawnItemType item) {
        character->magnetCollider->SetActive(true);
        MoveCharacter(PickupPosition(item) + engine::Vec3{300.0f, 0.0f, 0.0f});
    }

    void Die(DeadType cause = DeadType::DeadZone) {
        QXUtil::Send<GameEventType::Dead_Character>(cause);
    }
    int RunCoins() const { return DataManager::GetData().commonInfo.lastCoin; }

    PickupLog* pickups = nullptr;
    Item_Foothold* foothold = nullptr;
};

}  // namespace glumhop::test
