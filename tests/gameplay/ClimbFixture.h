#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"
#include "gameplay/PlayerController.h"
#include "support/GameHarness.h"

namespace glumhop::test {

using glumhop::LaneOf;

// The real game started into a run, with the means to find the laid field, to
// step until a raise shows up and to bring in a dead zone.
class ClimbTest : public ::testing::Test {
protected:
    explicit ClimbTest(std::uint64_t seed = 5, bool screens = false, int width = 720,
                       int height = 1280)
        : game(seed, width, height), keepScreens(screens) {}

    // The record is loaded in the first frames. The game's own dead zone,
    // climbing with the camera, is switched off: these tests bring theirs
    // where they want it, so a slow test is not overtaken by the climb.
    // The screen manager goes too unless asked for, and the touch panel it
    // hid for the title is back: these tests start and end runs themselves.
    void SetUp() override {
        game.StepFrames(2);
        if (engine::Node* zone = GameDeadZone()) zone->SetActive(false);
        if (!keepScreens) {
            if (engine::Node* screens = game.Host().FindNode("UIController")) screens->Destroy();
            if (engine::Node* lobby = game.Host().FindNode("UIRoot/UI/UI_BaseParent/UI_Main"))
                lobby->SetActive(false);
            // The lobby switched the moving camera off; its start button,
            // which these tests do not press, switches it back on.
            if (auto* bg = game.Host().FindObjectOfType<BackGroundManager>())
                bg->ActiveMovingCamera(true);
            if (engine::Node* panel = game.Host().FindNode("UIRoot/TouchPanel"))
                panel->SetActive(true);
        }
    }
    engine::Node* GameDeadZone() { return game.Host().FindNode("UIRoot/MovingCamera/DeadZone"); }

    // As the lobby's start button does; returns once play is idle.
    void StartRun() {
        DataManager::GetData().commonInfo.InitStageInfo();
        QXUtil::Send<GameEventType::OnClickButton_GameStart>();
        ASSERT_TRUE(StepUntil(GameEventType::ChangeState, "InPlay_Idle", 600));
    }

    // Steps at most `limit` frames until a raise of `type` whose last argument
    // dumps as `arg` (any argument when empty).
    bool StepUntil(GameEventType type, const std::string& arg = "", int limit = 300) {
        const std::size_t seen = game.EventsOf(type).size();
        for (int i = 0; i < limit; ++i) {
            game.StepFrames(1);
            const auto events = game.EventsOf(type);
            for (std::size_t k = seen; k < events.size(); ++k) {
                const auto& args = events[k]["args"];
                if (arg.empty() || (!args.empty() && args.back().dump() == "\"" + arg + "\"") ||
                    (!args.empty() && args.back().dump() == arg))
                    return true;
            }
        }
        return false;
    }

    FootholdController* Controller() { return game.Host().FindObjectOfType<FootholdController>(); }
    Item_Character* Character() { return PlayerController::charInstanceObj().Get(); }
    engine::Node* Field() { return game.Host().FindNode("UIRoot/PlayField"); }

    // Every laid foothold object of row `n`, main first.
    std::vector<Item_Foothold*> Row(int n) {
        std::vector<Item_Foothold*> out;
        FootholdController* c = Controller();
        for (auto* list : {&c->footholdItems, &c->prefareItems_2nd, &c->prefareItems_3rd})
            for (Item_Foothold* f : *list)
                if (f->GetNode()->ActiveSelf() && f->mData && f->GetNumber() == n) out.push_back(f);
        return out;
    }
    std::vector<int> LaidRowNumbers() {
        std::vector<int> out;
        for (Item_Foothold* f : Controller()->footholdItems)
            if (f->GetNode()->ActiveSelf() && f->mData) out.push_back(f->GetNumber());
        return out;
    }

    // Re-lays `f` as a foothold of `property`, keeping its row and lane.
    void Relay(Item_Foothold* f, Property property) {
        auto info = std::make_shared<FootHold_Info>(*f->mData);
        if (info->firstTableInfo) {
            auto row = std::make_shared<FootHold_Node>(*info->firstTableInfo);
            row->fh_property = property;
            info->firstTableInfo = row;
        } else if (info->secondTableInfo) {
            auto row = std::make_shared<SecondFootHold_Node>(*info->secondTableInfo);
            row->fh_property = property;
            info->secondTableInfo = row;
        } else {
            auto row = std::make_shared<ThirdFootHold_Node>(*info->thirdTableInfo);
            row->fh_property = property;
            info->thirdTableInfo = row;
        }
        f->SetItem(info);
    }

    // A dead zone in the play field's frame: a wide box hanging below its
    // node, whose edge marker is centre-anchored on the node itself, at `top`.
    // The box may rise `reach` above the edge to meet the character without
    // taking back the footholds up there.
    engine::Node* AddDeadZone(float top, float reach = 0.0f) {
        engine::Node* zone = Field()->AddChild("DeadZone");
        zone->SetTag("DeadZone");
        zone->AddComponent<engine::Body>();
        zone->AddComponent<engine::Collider>(engine::Vec3{2000.0f, 400.0f + reach, 0.0f},
                                             engine::Vec3{0.0f, (reach - 400.0f) / 2.0f, 0.0f});
        zone->AddChild("Edge")->AddComponent<engine::Anchor>();
        MoveDeadZone(zone, top);
        return zone;
    }
    static void MoveDeadZone(engine::Node* zone, float top) {
        zone->SetLocalPosition({0.0f, top, 0.0f});
    }

    int LastFrame(GameEventType type) const {
        const auto e = game.EventsOf(type);
        return e.empty() ? -1 : e.back()["frame"].get<int>();
    }
    // A tap on the lane of the lowest reachable foothold; returns it.
    Item_Foothold* TapLowestInReach() {
        Item_Foothold* best = nullptr;
        for (Item_Foothold* f : FootholdController::LiveInRangedItems())
            if (!best || f->GetLandingPosition().y < best->GetLandingPosition().y) best = f;
        if (best) game.Tap(LaneOf(best->GetSpawnPosition()));
        return best;
    }

    int Score() const { return DataManager::GetData().commonInfo.lastScore; }

    GameHarness game;
    bool keepScreens;
};

}  // namespace glumhop::test
