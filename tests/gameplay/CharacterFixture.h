/*
 * Drives a real engine host for character tests and records the game events raised in it.
 * CharacterWorld loads the tables and hangs the character, footholds and dead zones under one
 * scaled field node, so positions are passed in layout units. A test makes the character first,
 * adds footholds, sets the state and steps the host, then reads the outcome from Pos() or from
 * CharacterLog, which copies event arguments into a growing list. The foothold controller's static
 * items and the data manager outlive a world, so constructor and destructor both reset them.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "core/StateManager.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "templates/CharacterTemplate.h"
#include "templates/GameTemplates.h"

namespace glumhop::test {

// Records the raises of the kinds the character and its controllers use,
// with the arguments the tests look at.
class CharacterLog : public GameEventHandler {
public:
    // Which fields are filled depends on kind: Touched puts the lane in i0 and x in f, while
    // Enable_Magnetic leaves the arguments at zero. HandleGameEvent initialises the members by
    // position, so their order matters.
    struct Entry {
        GameEventType kind;
        std::string text;  // PlaySound / StopSound key
        int i0 = 0;        // first int-like argument
        int i1 = 0;
        float f = 0.0f;
        std::uint64_t frame = 0;
    };
    std::vector<Entry> entries;

    // Registers just the kinds listed here; a test that counts another kind needs it added first.
    void Awake() override {
        for (GameEventType t :
             {GameEventType::PlaySound, GameEventType::StopSound, GameEventType::JumpStart,
              GameEventType::OnGroundedCharacter, GameEventType::Auto_Jump,
              GameEventType::Sticky_Jumped, GameEventType::Dead_Character,
              GameEventType::Reset_Character, GameEventType::Enable_JetPack,
              GameEventType::Enable_Magnetic, GameEventType::CheckNextItem,
              GameEventType::Revive_Character_SetComplete, GameEventType::Touched,
              GameEventType::Create_CharacterItem, GameEventType::Complete_Tutorial})
            RegisterGameEvent(t);
    }
    void HandleGameEvent(GameEvent& ge) override {
        Entry e{ge.event_type, {}, 0, 0, 0.0f, GetHost()->GetTime().frameCount};
        switch (ge.event_type) {
            case GameEventType::PlaySound:
                e.text = std::get<0>(ReadEventArgs<GameEventType::PlaySound>(ge));
                break;
            case GameEventType::StopSound:
                e.text = std::get<0>(ReadEventArgs<GameEventType::StopSound>(ge));
                break;
            case GameEventType::JumpStart:
                e.f = std::get<0>(ReadEventArgs<GameEventType::JumpStart>(ge));
                break;
            case GameEventType::OnGroundedCharacter:
                e.i0 = std::get<0>(ReadEventArgs<GameEventType::OnGroundedCharacter>(ge));
                break;
            case GameEventType::Dead_Character:
                e.i0 = ToUnderlying(std::get<0>(ReadEventArgs<GameEventType::Dead_Character>(ge)));
                break;
            case GameEventType::Auto_Jump: {
                const auto [automatic, rows, type] = ReadEventArgs<GameEventType::Auto_Jump>(ge);
                e.i0 = automatic ? 1 : 0;
                e.i1 = rows;
                // i0 and i1 are taken, so the jump type travels in the float; small enum values
                // survive that exactly and tests cast back to int.
                e.f = static_cast<float>(ToUnderlying(type));
                break;
            }
            case GameEventType::Touched: {
                const auto [lane, x] = ReadEventArgs<GameEventType::Touched>(ge);
                e.i0 = ToUnderlying(lane);
                e.f = x;
                break;
            }
            // Kinds without a case are still logged, with kind and frame only.
            default:
                break;
        }
        entries.push_back(e);
    }
    // Counts since the log was created, as nothing here clears entries; tests take a count first
    // and compare against it.
    int Count(GameEventType t) const {
        int n = 0;
        for (const auto& e : entries) n += e.kind == t ? 1 : 0;
        return n;
    }
    int Sounds(const std::string& key) const {
        int n = 0;
        // The condition is a bool that adds 0 or 1; a StopSound with the same key does not count.
        for (const auto& e : entries) n += e.kind == GameEventType::PlaySound && e.text == key;
        return n;
    }
    // Searches from the back. The result points into the vector, so the next recorded event can
    // invalidate it, and it is null if the kind has not been raised.
    const Entry* Last(GameEventType t) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->kind == t) return &*it;
        return nullptr;
    }
};

// A real host with the shipped tables, a field node sharing the layout frame
// of the character and hand-placed footholds, and the state machine.
class CharacterWorld {
public:
    // World units per layout unit: makes a 0.05 fall step 5 layout units.
    static constexpr float kFieldScale = 0.01f;

    CharacterWorld() {
        DataManager::Reset();
        RegisterGameTemplates();
        AssetBundleManager::SetPackagedDataFolder(std::filesystem::path(GLUMHOP_SOURCE_DIR) /
                                                  "content" / "tables");
        TableManager::Instance()->SetLocalData();
        // The log exists before any character, so the Reset_Character caused by MakeCharacter is
        // recorded too.
        log = host.CreateNode("Log")->AddComponent<CharacterLog>();
        state = StateManager::Instance();
        field = host.CreateNode("Field");
        field->SetLocalScale({kFieldScale, kFieldScale, 1.0f});
        FootholdController::InRangedItem().clear();
        FootholdController::reviveFootholdItem() = nullptr;
    }
    // Runs while host is still alive, because members are destroyed after this body.
    ~CharacterWorld() {
        FootholdController::InRangedItem().clear();
        FootholdController::reviveFootholdItem() = nullptr;
        AssetBundleManager::SetPackagedDataFolder({});
        DataManager::Reset();
    }

    // Start has not run when this returns, so callers step one frame before they rely on poses. A
    // second call replaces the character that Pos() reads.
    Item_Character* MakeCharacter(engine::Vec3 pos = {}) {
        TemplateRegistry::Template tpl(TemplateName::Item_Character, &CharacterTemplate::Build);
        engine::Node* node = tpl.Instantiate(field);
        character = node->GetComponent<Item_Character>();
        character->ResetPosition(pos);
        return character;
    }

    // A bare foothold: the tag, a 200 x 60 trigger and a layout record.
    Item_Foothold* MakeFoothold(engine::Vec3 pos, Property property, int number,
                                SpawnPosition lane = SpawnPosition::CENTER) {
        // The number names the node and is also what OnGroundedCharacter reports on landing.
        engine::Node* node = field->AddChild("Foothold" + std::to_string(number));
        node->SetTag(std::string(EnumName(TagNames::Foothold)));
        node->SetLocalPosition(pos);
        node->AddComponent<engine::Collider>(engine::Vec3{200.0f, 60.0f, 0.0f});
        auto* item = node->AddComponent<Item_Foothold>();
        auto info = std::make_shared<FootHold_Info>();
        info->number = number;
        info->mySpwanPosition = lane;
        info->firstTableInfo = std::make_shared<FootHold_Node>();
        info->firstTableInfo->fh_property = property;
        // The lane is held in both records, so the two are set alike.
        info->firstTableInfo->spawn_pos = lane;
        info->firstTableInfo->sound_id = "SFX_1";
        item->mData = info;
        return item;
    }

    engine::Node* MakeDeadZone(float y) {
        engine::Node* node = field->AddChild("DeadZone");
        node->SetTag(std::string(EnumName(TagNames::DeadZone)));
        node->SetLocalPosition({0.0f, y, 0.0f});
        // 2000 wide, so a fall at x = 240 still meets it.
        node->AddComponent<engine::Collider>(engine::Vec3{2000.0f, 50.0f, 0.0f});
        return node;
    }

    void SetState(GameState s) { state->SetState(s); }

    // Steps until the kind is raised; the number of frames taken, or -1.
    int StepUntil(GameEventType kind, int maxFrames) {
        // Earlier raises are part of this baseline, so it takes a new one to end the loop; a raise
        // during the first step returns 1.
        const int before = log->Count(kind);
        for (int i = 1; i <= maxFrames; ++i) {
            host.StepFrame();
            if (log->Count(kind) > before) return i;
        }
        return -1;
    }

    // Local to the field, hence in layout units; needs MakeCharacter first.
    engine::Vec3 Pos() const { return character->GetNode()->LocalPosition(); }

    engine::Host host{5};
    CharacterLog* log = nullptr;
    StateManager* state = nullptr;
    engine::Node* field = nullptr;
    Item_Character* character = nullptr;
};

}  // namespace glumhop::test
