// Pickups in the real game: laid on the field, taken by the character's
// jumps and its magnet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/ClimbFixture.h"

namespace glumhop::test {
namespace {

class PickupClimb : public ClimbTest {
protected:
    // Lays `f` again with `item` as its pickup, keeping everything else. The
    // start foothold has no table row and carries nothing.
    static void Carry(Item_Foothold* f, RespawnItemType item) {
        auto info = std::make_shared<FootHold_Info>(*f->mData);
        if (info->firstTableInfo) {
            auto row = std::make_shared<FootHold_Node>(*info->firstTableInfo);
            row->respawn_item_type = item;
            info->firstTableInfo = row;
        } else if (info->secondTableInfo) {
            auto row = std::make_shared<SecondFootHold_Node>(*info->secondTableInfo);
            row->respawn_item_type = item;
            info->secondTableInfo = row;
        } else if (info->thirdTableInfo) {
            auto row = std::make_shared<ThirdFootHold_Node>(*info->thirdTableInfo);
            row->respawn_item_type = item;
            info->thirdTableInfo = row;
        }
        f->SetItem(info);
    }
    // The foothold a tap on the lowest reachable lane jumps to.
    static Item_Foothold* LowestInReach() {
        Item_Foothold* best = nullptr;
        for (Item_Foothold* f : FootholdController::LiveInRangedItems())
            if (!best || f->GetLandingPosition().y < best->GetLandingPosition().y) best = f;
        return best;
    }
    // Every other pickup off, so only the one a test lays can be met.
    void ClearPickups() {
        for (Item_Foothold* f : Controller()->footholdItems)
            if (f->GetNode()->ActiveSelf() && f->mData) Carry(f, RespawnItemType::NONE);
        for (auto* list : {&Controller()->prefareItems_2nd, &Controller()->prefareItems_3rd})
            for (Item_Foothold* f : *list)
                if (f->GetNode()->ActiveSelf() && f->mData) Carry(f, RespawnItemType::NONE);
    }
    int FirstFrame(GameEventType type) const {
        const auto e = game.EventsOf(type);
        return e.empty() ? -1 : e.front()["frame"].get<int>();
    }
    int RunCoins() const { return DataManager::GetData().commonInfo.lastCoin; }
};

TEST_F(PickupClimb, CoinIsTakenInMidJumpWithItsSoundAndAnimation) {
    StartRun();
    ClearPickups();
    Item_Foothold* target = LowestInReach();
    ASSERT_NE(target, nullptr);
    Carry(target, RespawnItemType::COIN);
    ASSERT_TRUE(target->coinObj->ActiveSelf());
    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(target->GetNumber()), 60));
    const int landed = LastFrame(GameEventType::OnGroundedCharacter);

    EXPECT_FALSE(target->coinObj->ActiveSelf());
    EXPECT_EQ(RunCoins(), 1);
    const auto coins = game.EventsOf(GameEventType::Update_Coin);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_LT(coins[0]["frame"].get<int>(), landed);
    EXPECT_GT(coins[0]["frame"].get<int>(), FirstFrame(GameEventType::JumpStart));
    int coinSounds = 0;
    for (const auto& e : game.EventsOf(GameEventType::PlaySound))
        coinSounds += e["args"][0] == "SFX_32";
    EXPECT_EQ(coinSounds, 1);
    EXPECT_TRUE(game.EventsOf(GameEventType::Start_HomingCoin).empty());
    EXPECT_TRUE(target->getCoinAnimObj->ActiveSelf());
    game.StepSeconds(0.5);
    EXPECT_FALSE(target->getCoinAnimObj->ActiveSelf());
}

TEST_F(PickupClimb, JetpackIsPassedInMidJumpAndTakenOnceStandingOnIt) {
    StartRun();
    ClearPickups();
    Item_Foothold* target = LowestInReach();
    ASSERT_NE(target, nullptr);
    Carry(target, RespawnItemType::JETPACK);
    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(target->GetNumber()), 60));
    const int landed = LastFrame(GameEventType::OnGroundedCharacter);
    EXPECT_TRUE(game.EventsOf(GameEventType::GetItem_Foothold).empty());

    ASSERT_TRUE(StepUntil(GameEventType::GetItem_Foothold, "", 10));
    const auto items = game.EventsOf(GameEventType::GetItem_Foothold);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["args"][0], "JETPACK");
    EXPECT_GE(items[0]["frame"].get<int>(), landed);
    EXPECT_FALSE(target->jetpackObj->ActiveSelf());
    // The character turns it into the automatic flight.
    EXPECT_EQ(game.EventsOf(GameEventType::Enable_JetPack).size(), 1u);
}

// The trampoline's jump starts while its landing is still being announced;
// jetpacks laid since (listening after the character) must hear the jump last
// and stay shut through the flight.
TEST_F(PickupClimb, JetpacksPassedByATrampolineFlightStayUntaken) {
    StartRun();
    ClearPickups();
    Relay(Row(1).at(0), Property::plate_trampoline);
    for (int n = 2; n <= 10; ++n)
        for (Item_Foothold* f : Row(n)) Carry(f, RespawnItemType::JETPACK);
    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"].back(), "InPlay_Jumping");
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "11", 200));
    EXPECT_TRUE(game.EventsOf(GameEventType::GetItem_Foothold).empty());
    for (int n = 2; n <= 10; ++n)
        for (Item_Foothold* f : Row(n)) EXPECT_TRUE(f->jetpackObj->ActiveSelf()) << "row " << n;
}

TEST_F(PickupClimb, MagnetTakenInFlightCollectsTheCoinsAroundTheCharacterFromAfar) {
    StartRun();
    ClearPickups();
    Item_Foothold* first = LowestInReach();
    ASSERT_NE(first, nullptr);
    const int row = first->GetNumber() + 1;
    // Laid now, the magnets open when the character stands on the first row.
    for (Item_Foothold* f : Row(row)) Carry(f, RespawnItemType::MAGNET);
    TapLowestInReach();
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, std::to_string(row - 1), 60));
    ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"].back(), "InPlay_Idle");
    Item_Foothold* target = LowestInReach();
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->GetNumber(), row);
    for (Item_Foothold* f : Row(row))
        if (f != target) Carry(f, RespawnItemType::NONE);
    ASSERT_TRUE(target->magnetObj->ActiveSelf());

    // Coins on every foothold of the five rows above, opened by the next jump.
    std::vector<Item_Foothold*> coins;
    for (int n = row + 1; n <= row + 5; ++n)
        for (Item_Foothold* f : Row(n)) {
            Carry(f, RespawnItemType::COIN);
            coins.push_back(f);
        }

    game.ClearEvents();
    TapLowestInReach();
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, std::to_string(row), 60));
    const int landed = LastFrame(GameEventType::OnGroundedCharacter);
    const auto items = game.EventsOf(GameEventType::GetItem_Foothold);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["args"][0], "MAGNET");
    EXPECT_LT(items[0]["frame"].get<int>(), landed);
    EXPECT_FALSE(target->magnetObj->ActiveSelf());
    engine::Node* magnet = Character()->magnetCollider;
    ASSERT_TRUE(magnet->ActiveSelf());

    // One more jump sweeps the magnet's 720 x 400 box up through the coins.
    ASSERT_NE(TapLowestInReach(), nullptr);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, std::to_string(row + 1), 60));
    game.StepFrames(2);
    int taken = 0;
    const auto reach = magnet->GetComponent<engine::Collider>()->WorldBounds();
    for (Item_Foothold* f : coins) {
        EXPECT_FALSE(f->getCoinAnimObj->ActiveSelf());
        if (!f->coinObj->ActiveSelf()) {
            ++taken;
            continue;
        }
        EXPECT_FALSE(reach.Overlaps(f->coinObj->GetComponent<engine::Collider>()->WorldBounds()))
            << "a coin within the magnet's reach is still shown on row " << f->GetNumber();
    }
    // Some, not all: the reach is the magnet's box, not the whole field.
    EXPECT_GT(taken, 0);
    EXPECT_LT(taken, static_cast<int>(coins.size()));
    EXPECT_EQ(game.EventsOf(GameEventType::Start_HomingCoin).size(),
              static_cast<std::size_t>(taken));
    EXPECT_EQ(RunCoins(), taken);
    // The coin sound belongs to the homing coin's arrival now, not the pickup.
    for (const auto& e : game.EventsOf(GameEventType::PlaySound)) {
        if (e["args"][0] != "SFX_32") continue;
        bool arrival = false;
        for (const auto& hit : game.EventsOf(GameEventType::HittheHomingCoin))
            arrival = arrival || hit["frame"] == e["frame"];
        EXPECT_TRUE(arrival) << "coin sound without a homing coin's arrival at frame "
                             << e["frame"];
    }
}

}  // namespace
}  // namespace glumhop::test
