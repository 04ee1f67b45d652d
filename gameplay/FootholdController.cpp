/*
 * Lays footholds row by row up the climb and recycles them from three fixed pools, driven by game
 * events. A state change to Init or GameOver builds the pools once and lays a new field; a main
 * foothold reported in the dead zone is drawn again as the next row on top. A row passes from
 * DrawRow, which picks table rows and pool objects, through SetFoothold to LayRow, which places,
 * switches on and gives records. lastItem carries the height from one row to the next, and
 * currentCreateItemNumber is the number of the next row to lay.
 */
#include "gameplay/FootholdController.h"

#include <spdlog/spdlog.h>

#include <string>

#include "core/CommonInfo.h"
#include "core/GameSession.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"
#include "gameplay/LineInfo.h"

namespace glumhop {

// FootholdController's share of the game-wide state.
struct FootholdControllerShared {
    std::vector<engine::Ref<Item_Foothold>> inRangedItem;
    engine::Ref<Item_Foothold> reviveFootholdItem;
};

std::vector<engine::Ref<Item_Foothold>>& FootholdController::InRangedItem() {
    return GameSession::Current().Get<FootholdControllerShared>().inRangedItem;
}

// The result is a snapshot of plain pointers, so use it at once and don't keep it: unlike the
// stored Refs, it won't notice a foothold being destroyed later.
std::vector<Item_Foothold*> FootholdController::LiveInRangedItems() {
    std::vector<Item_Foothold*> live;
    for (const auto& item : InRangedItem())
        if (Item_Foothold* f = item.Get()) live.push_back(f);
    return live;
}

engine::Ref<Item_Foothold>& FootholdController::reviveFootholdItem() {
    return GameSession::Current().Get<FootholdControllerShared>().reviveFootholdItem;
}

namespace {
// Free extras wait at the park position; objects picked for a new row pass through the reuse
// position before they are placed.
const engine::Vec3 kParkPosition{2000.0f, 0.0f, 0.0f};
const engine::Vec3 kReusePosition{3000.0f, 0.0f, 0.0f};

// Measured at the landing point, not the node's origin, so row gaps and reach checks share one
// measure.
float Height(const Item_Foothold* item) {
    return item->GetLandingPosition().y;
}

// A row has at most three footholds: a line made with room for them never
// grows when it is reused.
std::shared_ptr<LineInfo> MakeFootholdLine() {
    auto line = std::make_shared<LineInfo>();
    line->spawnList.reserve(3);
    line->directionList.reserve(3);
    return line;
}

// Moves and switches off only. The isSecondItem_Active and isThirdItem_Active flags are left
// alone, so a caller freeing an extra must clear them too, or DrawRow will keep passing it over.
void Park(Item_Foothold* item, const engine::Vec3& at) {
    item->GetNode()->SetLocalPosition(at);
    item->GetNode()->SetActive(false);
}

}  // namespace

void FootholdController::Awake() {
    TableManager::Instance()->GetConstraints("jetpack_pass_count", jetPackCount, 10);
    TableManager::Instance()->GetConstraints("character_max_distance", characterMaxDistance, 300);
    RegisterGameEvent(GameEventType::IntoDeadZone_Foothold);
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::OnGroundedCharacter);
    RegisterGameEvent(GameEventType::Reset_Character);
    RegisterGameEvent(GameEventType::Auto_Jump);
    RegisterGameEvent(GameEventType::Enable_JetPack);
    RegisterGameEvent(GameEventType::CheckNextItem);
    RegisterGameEvent(GameEventType::Fever_Start);
}

void FootholdController::OnDestroy() {
    // The process-wide slots must not outlive the pool objects they point at.
    InRangedItem().clear();
    reviveFootholdItem() = nullptr;
    GameEventHandler::OnDestroy();
}

void FootholdController::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::IntoDeadZone_Foothold: {
            const auto [second, third, index] =
                ReadEventArgs<GameEventType::IntoDeadZone_Foothold>(ge);
            ReuseFoothold(second, third, index);
            break;
        }
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            // CreateItems does nothing once the pools are complete, so later runs reuse the same
            // objects and only the layout is redone.
            if (info.currentState == GameState::Init || info.currentState == GameState::GameOver) {
                CreateItems();
                Init_FootHoldCollocate();
            }
            break;
        }
        case GameEventType::OnGroundedCharacter: {
            const auto [n] = ReadEventArgs<GameEventType::OnGroundedCharacter>(ge);
            CheckReviveFoothold(n);
            CheckInRangedItem(n);
            break;
        }
        case GameEventType::Reset_Character:
            // Counting from row 0 leaves the starting foothold out of reach and lets in rows from
            // 1 up.
            CheckInRangedItem(0);
            break;
        case GameEventType::Auto_Jump: {
            const auto [automatic, rows, type] = ReadEventArgs<GameEventType::Auto_Jump>(ge);
            // NoAutoJump answers with this same event type, with automatic set to false. Testing
            // the flag first keeps that answer from being taken as a new request and answered
            // again without end.
            if (automatic && !CheckAutoJump(rows, type)) NoAutoJump();
            break;
        }
        case GameEventType::Enable_JetPack:
            QXUtil::Send<GameEventType::PlaySound>("SFX_29");
            if (!CheckAutoJump(jetPackCount, Item_Character::JumpType::Jetpack)) NoAutoJump();
            break;
        case GameEventType::CheckNextItem:
            // A negative row makes CheckInRangedItem look up the row the character stands on.
            CheckInRangedItem(-1);
            break;
        default:
            break;
    }
}

Item_Foothold* FootholdController::CreateFromTemplate() {
    auto tmpl = AssetBundleManager::Instance()->Load_Template(TemplateName::Item_Foothold);
    if (!tmpl || !createItemParent) return nullptr;
    engine::Node* node = tmpl->Instantiate(createItemParent);
    return node ? node->GetComponent<Item_Foothold>() : nullptr;
}

// Unique indexes run on across the pools, which is how a dead-zone event names one object. With 23
// per pool, main footholds get 1 to 23, second ones 24 to 46 and third ones 47 to 69.
void FootholdController::CreateItems() {
    if (isCreateItem) return;
    constexpr int count = CommonInfo::FOOTHOLD_CREATE_COUNT;
    for (int i = 1; i <= count; ++i) {
        Item_Foothold* item = CreateFromTemplate();
        if (!item) {
            spdlog::error("foothold template could not be built");
            return;
        }
        item->mStateInfo.itemUniqueIndex = i;
        footholdItems.push_back(item);
    }
    for (int pool = 0; pool < 2; ++pool) {
        auto& list = pool == 0 ? prefareItems_2nd : prefareItems_3rd;
        for (int j = 0; j < count; ++j) {
            Item_Foothold* item = CreateFromTemplate();
            if (!item) return;
            if (pool == 0) {
                item->mStateInfo.isSecondItem = true;
                item->mStateInfo.itemUniqueIndex = count + 1 + j;
            } else {
                item->mStateInfo.isThirdItem = true;
                item->mStateInfo.itemUniqueIndex = 2 * count + 1 + j;
            }
            // Extras start parked because a row takes them only when its draw asks for one; main
            // footholds are left for Init_FootHoldCollocate to place.
            Park(item, kParkPosition);
            item->GetNode()->SetName((pool == 0 ? "Second_" : "Third_") + std::to_string(j));
            list.push_back(item);
        }
    }
    isCreateItem = true;
}

FootholdLaying FootholdController::Laying() {
    auto* tables = TableManager::Instance();
    return FootholdLaying(tables ? tables->GetData().get() : nullptr,
                          GetHost() ? &GetHost()->GetRandom() : nullptr, footholdGroupInfo);
}

// Spare lines come back with their old lanes still in them, so they are emptied here. Clearing
// keeps the reserved room, so refilling one needs no new memory.
std::shared_ptr<LineInfo> FootholdController::NewLine() {
    if (spareLines_.empty()) return MakeFootholdLine();
    std::shared_ptr<LineInfo> line = std::move(spareLines_.back());
    spareLines_.pop_back();
    line->spawnList.clear();
    line->directionList.clear();
    return line;
}

// A spare record is reset as a whole before use, so no second or third flag or table row from its
// last row can leak in. Resetting through NoLine avoids making a LineInfo that would be replaced
// two lines later.
std::shared_ptr<FootHold_Info> FootholdController::RowRecord(int number,
                                                             std::shared_ptr<LineInfo> line,
                                                             SpawnPosition lane) {
    std::shared_ptr<FootHold_Info> info;
    if (spareRecords_.empty()) {
        info = std::make_shared<FootHold_Info>();
    } else {
        info = std::move(spareRecords_.back());
        spareRecords_.pop_back();
        *info = FootHold_Info(FootHold_Info::NoLine{});
    }
    info->number = number;
    info->lineInfoList = std::move(line);
    info->mySpwanPosition = lane;
    return info;
}

// The old record is fetched before SetItem replaces it, and can be reused only if this local
// pointer is then its sole holder. If something else still holds it, it is left untouched, since
// resetting it would change the layout under that holder.
void FootholdController::GiveRecord(Item_Foothold* item, std::shared_ptr<FootHold_Info> info) {
    std::shared_ptr<FootHold_Info> left = item->GetItem();
    item->SetItem(std::move(info));
    if (!left || left == item->GetItem() || left.use_count() != 1) return;
    std::shared_ptr<LineInfo> line = std::move(left->lineInfoList);
    // A row's records share one line, so it becomes spare with the last of them. For a row of
    // three the count here is 3, then 2, then 1 as the records retire, and only the third call
    // stores it.
    if (line && line.use_count() == 1) spareLines_.push_back(std::move(line));
    // Drop the table rows now, as a freed record would.
    *left = FootHold_Info(FootHold_Info::NoLine{});
    spareRecords_.push_back(std::move(left));
}

// Collects the row's objects while the laying rule draws its table rows. An extra is marked active
// as soon as it is taken, even if the draw then fails, so a caller that gives up on the row has to
// free it. Objects are kept in the order they were taken, and SetFoothold expects the second
// foothold ahead of the third.
bool FootholdController::DrawRow(int number, Item_Foothold* mainObject, RowDraw& out) {
    out.objects.Assign(mainObject);
    // The first free object of a pool, taken for the row.
    auto take = [&out](std::vector<Item_Foothold*>& pool, bool second) {
        for (Item_Foothold* item : pool) {
            bool& active =
                second ? item->mStateInfo.isSecondItem_Active : item->mStateInfo.isThirdItem_Active;
            if (active) continue;
            active = true;
            out.objects.push_back(item);
            return true;
        }
        // With every object of the pool in use, the laying rule is told that no extra can be had.
        return false;
    };
    FootholdLaying::RowDraw drawn;
    const bool ok = Laying().DrawRow(
        number, [&] { return take(prefareItems_2nd, true); },
        [&] { return take(prefareItems_3rd, false); }, drawn);
    out.innerNumber = drawn.innerNumber;
    out.first = drawn.first;
    out.second = drawn.second;
    out.third = drawn.third;
    return ok;
}

// Stacks the row on the one before: with lastItem landing at 500 and a drawn gap of 120, the node
// goes to y 620. Without a lastItem the gap counts from 0. The foothold then becomes lastItem,
// which both the row's extras and the next row measure from.
void FootholdController::PlaceMain(Item_Foothold* item, const FootHold_Node& row) {
    const float below = lastItem ? Height(lastItem) : 0.0f;
    const int gap = Laying().DrawGap(row);
    item->GetNode()->SetLocalPosition(
        {LaneX(row.spawn_pos), below + static_cast<float>(gap), 0.0f});
    lastItem = item;
}

// Has to follow PlaceMain for the same row: lastItem is then the row's own main foothold, so the
// extra shares its height. Run earlier, it would land level with the row below.
void FootholdController::PlaceExtra(Item_Foothold* item, SpawnPosition lane) {
    const float y = lastItem ? Height(lastItem) : 0.0f;
    item->GetNode()->SetLocalPosition({LaneX(lane), y, 0.0f});
}

// The number of objects and the table rows that came with them decide the row's shape. Three
// objects need all three table rows, two need the main one plus a second or third, and anything
// else is laid as a lone main foothold. Row numbers below 1 mean the starting foothold.
void FootholdController::SetFoothold(int _number, int _innerNumber,
                                     std::span<Item_Foothold* const> objectList,
                                     std::shared_ptr<FootHold_Node> firstData,
                                     std::shared_ptr<SecondFootHold_Node> secondsData,
                                     std::shared_ptr<ThirdFootHold_Node> thirdData) {
    if (objectList.empty() || !objectList[0]) return;
    Item_Foothold* main = objectList[0];
    if (_number < 1) {
        LayFirstRow(main);
        return;
    }
    // One line is shared by all records of the row, so each foothold can see the lanes of its
    // neighbours.
    const auto line = NewLine();
    if (objectList.size() == 3 && secondsData && thirdData && firstData) {
        LayRow(*line, {MainFoothold(main, _number, line, firstData),
                       SecondFoothold(objectList[1], _number, line, secondsData),
                       ThirdFoothold(objectList[2], _number, line, thirdData)});
        return;
    }
    if (objectList.size() == 2 && (secondsData || thirdData) && firstData) {
        LayRow(*line, {MainFoothold(main, _number, line, firstData),
                       secondsData ? SecondFoothold(objectList[1], _number, line, secondsData)
                                   : ThirdFoothold(objectList[1], _number, line, thirdData)});
        return;
    }
    // A lone main foothold is drawn afresh from the same section and position.
    auto row = Laying().RedrawLone(_number, _innerNumber);
    // Without a table row nothing is placed, and lastItem still points at the row below.
    if (!row) return;
    LayRow(*line, {MainFoothold(main, _number, line, row)});
}

// There is no table row to draw a gap or lane from, so PlaceMain is bypassed and lastItem must be
// set here for row 1 to stack on. The record's lane list stays empty.
void FootholdController::LayFirstRow(Item_Foothold* main) {
    auto info = RowRecord(0, NewLine(), SpawnPosition::LEFT);
    if (firstItemPosition) main->GetNode()->SetLocalPosition(firstItemPosition->LocalPosition());
    lastItem = main;
    main->GetNode()->SetActive(true);
    GiveRecord(main, std::move(info));
}

FootholdController::RowFoothold FootholdController::MainFoothold(
    Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
    std::shared_ptr<FootHold_Node> row) {
    auto info = RowRecord(number, std::move(line), row->spawn_pos);
    info->firstTableInfo = row;
    return {object, std::move(info), row->move_dir};
}

// Only secondTableInfo is filled, so the record's getters pass over the empty main slot and answer
// from this row. ThirdFoothold relies on the same order.
FootholdController::RowFoothold FootholdController::SecondFoothold(
    Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
    std::shared_ptr<SecondFootHold_Node> row) {
    auto info = RowRecord(number, std::move(line), row->spawn_pos);
    info->isSecondFoothold = true;
    info->secondTableInfo = row;
    return {object, std::move(info), row->move_dir};
}

FootholdController::RowFoothold FootholdController::ThirdFoothold(
    Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
    std::shared_ptr<ThirdFootHold_Node> row) {
    auto info = RowRecord(number, std::move(line), row->spawn_pos);
    info->isThirdFoothold = true;
    info->thirdTableInfo = row;
    return {object, std::move(info), row->move_dir};
}

void FootholdController::LayRow(LineInfo& line, std::initializer_list<RowFoothold> footholds) {
    // Every foothold is placed before any is switched on or shows its record,
    // so each sees the whole row's lanes.
    for (const RowFoothold& f : footholds) {
        // The two lists grow together: the same index in both means the same foothold, with the
        // main one at 0.
        line.spawnList.push_back(f.info->mySpwanPosition);
        line.directionList.push_back(f.dir);
        // The main foothold is recognised by its address in the list, so the loop must go by
        // reference; with a copy this test would never match and the row would get no new height.
        if (&f == footholds.begin())
            PlaceMain(f.object, *f.info->firstTableInfo);
        else
            PlaceExtra(f.object, f.info->mySpwanPosition);
    }
    for (const RowFoothold& f : footholds) f.object->GetNode()->SetActive(true);
    for (const RowFoothold& f : footholds) GiveRecord(f.object, f.info);
}

// Lays a whole new field on the existing pools, from row 0 up. The counter, lastItem and the group
// sequence are reset and all extras freed before the first draw, as each draw and placement builds
// on them.
void FootholdController::Init_FootHoldCollocate() {
    currentCreateItemNumber = 0;
    lastItem = nullptr;
    // Enough spare records and row lanes for every object and a row being
    // laid, made now: a rarely taken pool object keeps its old row's for a
    // long time, and the climb must not wait for them to come back.
    const std::size_t objects =
        footholdItems.size() + prefareItems_2nd.size() + prefareItems_3rd.size() + 3;
    while (spareRecords_.size() < objects)
        spareRecords_.push_back(std::make_shared<FootHold_Info>(FootHold_Info::NoLine{}));
    while (spareLines_.size() < objects) spareLines_.push_back(MakeFootholdLine());
    footholdGroupInfo.Init();
    for (int pool = 0; pool < 2; ++pool) {
        auto& list = pool == 0 ? prefareItems_2nd : prefareItems_3rd;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Item_Foothold* item = list[i];
            item->mStateInfo.isSecondItem_Active = false;
            item->mStateInfo.isThirdItem_Active = false;
            Park(item, kParkPosition);
            item->GetNode()->SetName((pool == 0 ? "Second_" : "Third_") + std::to_string(i));
        }
    }
    for (Item_Foothold* item : footholdItems) {
        RowDraw draw;
        draw.objects.Assign(item);
        // Row 0 is never drawn, as it has no table row. With 23 main footholds the loop draws rows
        // 1 to 22 and leaves the counter at 23, the first row to be laid by reuse.
        if (currentCreateItemNumber > 0 && !DrawRow(currentCreateItemNumber, item, draw)) {
            spdlog::error("no foothold row in the tables for row {}", currentCreateItemNumber);
            break;
        }
        SetFoothold(currentCreateItemNumber, draw.innerNumber, draw.objects, draw.first,
                    draw.second, draw.third);
        ++currentCreateItemNumber;
    }
    // Entries from the old field are dropped before the event goes out, so its listeners find an
    // empty list until the next reach check.
    InRangedItem().clear();
    QXUtil::Send<GameEventType::Set_FootHold_InitComplete>();
}

// An extra is just freed and parked until some later row takes it. A main foothold brings a new
// row with it: after a full field of 23, the object that held row 0 comes back as row 23. An index
// not found in the matching pool is ignored.
void FootholdController::ReuseFoothold(bool isSecondItem, bool isThirdItem, int itemUniqueIndex) {
    auto find = [itemUniqueIndex](const std::vector<Item_Foothold*>& list) -> Item_Foothold* {
        for (Item_Foothold* item : list)
            if (item->mStateInfo.itemUniqueIndex == itemUniqueIndex) return item;
        return nullptr;
    };
    if (isSecondItem || isThirdItem) {
        Item_Foothold* item = find(isSecondItem ? prefareItems_2nd : prefareItems_3rd);
        if (!item) return;
        item->mStateInfo.isSecondItem_Active = false;
        item->mStateInfo.isThirdItem_Active = false;
        Park(item, kParkPosition);
        return;
    }
    Item_Foothold* item = find(footholdItems);
    if (!item) return;
    const int n = currentCreateItemNumber;
    RowDraw draw;
    if (!DrawRow(n, item, draw)) {
        // The column stops growing; the taken-back object stays parked.
        spdlog::error("no foothold row in the tables for row {}", n);
        // Extras taken before the draw failed are freed again here. The counter has not moved, so
        // the next main foothold to sink tries the same row number.
        for (Item_Foothold* extra : draw.objects) {
            extra->mStateInfo.isSecondItem_Active = false;
            extra->mStateInfo.isThirdItem_Active = false;
            Park(extra, kReusePosition);
        }
        return;
    }
    // All objects are switched off before the row is laid, so that LayRow's SetActive really turns
    // them on, with their new places already set.
    for (Item_Foothold* obj : draw.objects) Park(obj, kReusePosition);
    ++currentCreateItemNumber;
    SetFoothold(n, draw.innerNumber, draw.objects, draw.first, draw.second, draw.third);
}

template <class F>
bool FootholdController::AnyItem(F&& f) const {
    for (const auto* pool : {&footholdItems, &prefareItems_2nd, &prefareItems_3rd})
        for (Item_Foothold* item : *pool)
            if (f(item)) return true;
    return false;
}

// A character found through the host is not remembered, so each call searches again while
// characterNode is unset.
engine::Node* FootholdController::FindCharacterNode() const {
    if (characterNode) return characterNode;
    if (engine::Host* host = GetHost())
        if (auto* character = host->FindObjectOfType<Item_Character>()) return character->GetNode();
    return nullptr;
}

// Rebuilds the reach list from row number and height. A foothold must be in a row above the given
// one, higher than the character and at most characterMaxDistance above it: at y 1000 with 300, a
// landing height of 1000 is out and 1300 is in. With no character, the old list stays and no event
// is sent.
void FootholdController::CheckInRangedItem(int playerGroundedNumber) {
    engine::Node* character = FindCharacterNode();
    if (!character) return;
    const float a = character->LocalPosition().y;
    const float b = a + static_cast<float>(characterMaxDistance);
    int g = playerGroundedNumber;
    // Takes the first foothold marked as stood on, main pool first. If none is marked, g stays
    // negative and height alone limits rows numbered 0 and up.
    if (g < 0) {
        AnyItem([&g](Item_Foothold* item) {
            if (!item->mStateInfo.isGroundedCharacter) return false;
            g = item->GetNumber();
            return true;
        });
    }
    InRangedItem().clear();
    auto consider = [&](Item_Foothold* item) {
        const float h = Height(item);
        if (item->GetNumber() > g && a < h && h <= b) InRangedItem().push_back(item);
    };
    // The list is in pool order, not sorted by row or height. Extras count only while in use,
    // since parked ones may still carry an old row number.
    for (Item_Foothold* item : footholdItems) consider(item);
    for (Item_Foothold* item : prefareItems_2nd)
        if (item->IsActive_SecondItem()) consider(item);
    for (Item_Foothold* item : prefareItems_3rd)
        if (item->IsActive_ThirdItem()) consider(item);
    QXUtil::Send<GameEventType::InRangedItemCheck_Complete>();
}

Item_Foothold* FootholdController::GetTargetItem(const std::vector<Item_Foothold*>& list,
                                                 int targetNumber) const {
    for (Item_Foothold* item : list)
        if (item->GetNumber() == targetNumber && AutoJumpMayLand(item->GetFootholdProperty()))
            return item;
    return nullptr;
}

void FootholdController::NoAutoJump() {
    QXUtil::Send<GameEventType::Auto_Jump>(false, 0, Item_Character::JumpType::Normal);
}

// Finds the row stood on, picks a landing foothold, then jumps. Both ways of failing come before
// any foothold, the character or the score is touched, so a false result leaves the game state as
// it was.
bool FootholdController::CheckAutoJump(int passCount, Item_Character::JumpType _type) {
    auto firstMarked = [](const std::vector<Item_Foothold*>& list, bool poolOnly,
                          bool second) -> Item_Foothold* {
        for (Item_Foothold* item : list) {
            // Extras not in use are passed over, whatever their grounded mark says.
            if (poolOnly && !(second ? item->IsActive_SecondItem() : item->IsActive_ThirdItem()))
                continue;
            if (item->mStateInfo.isGroundedCharacter) return item;
        }
        return nullptr;
    };
    // Stays 0 when no foothold is marked or the character is on row 0, so the jump then counts
    // from the start.
    int g = 0;
    if (auto* m = firstMarked(footholdItems, false, false); m && m->GetNumber() != 0)
        g = m->GetNumber();
    else if (auto* s = firstMarked(prefareItems_2nd, true, true); s && s->GetNumber() != 0)
        g = s->GetNumber();
    else if (auto* t = firstMarked(prefareItems_3rd, true, false); t && t->GetNumber() != 0)
        g = t->GetNumber();

    Item_Foothold* target = nullptr;
    // If the wanted row has no main foothold fit to land on, up to four rows above it are tried.
    // From row 7 with a pass count of 10, that means rows 17 to 21, lowest first. Extras are not
    // considered.
    for (int i = 0; i < 5 && !target; ++i) target = GetTargetItem(footholdItems, passCount + g + i);
    if (!target) return false;

    engine::Node* node = FindCharacterNode();
    auto* character = node ? node->GetComponent<Item_Character>() : nullptr;
    if (!character) return false;

    const float x = LaneX(target->GetSpawnPosition());
    // Returning false keeps AnyItem going, so every foothold in the three pools hears of the jump
    // before the character leaves.
    AnyItem([](Item_Foothold* item) {
        item->PlayerJumped();
        return false;
    });
    character->Jump(_type, x, target->GetLandingPosition(), target);
    // The score grows by the rows asked for, not those climbed: landing on row 19 instead of 17
    // still adds 10.
    DataManager::GetData().commonInfo.InGameAddScore(passCount);
    return true;
}

// Looks upwards from the row just above the given one and keeps the first normal foothold, so the
// lowest fitting row wins, and within a row the main foothold goes before the second. The search
// ends below currentCreateItemNumber, as no higher row has been laid.
void FootholdController::CheckReviveFoothold(int playerGroundedNumber) {
    reviveFootholdItem() = nullptr;
    const int g = playerGroundedNumber;
    if (g >= 0) {
        for (int n = g + 1; n < currentCreateItemNumber && !reviveFootholdItem(); ++n) {
            for (Item_Foothold* item : footholdItems) {
                if (item->GetNumber() == n && item->IsNormalFoothold()) {
                    reviveFootholdItem() = item;
                    break;
                }
            }
            // Keeps a second foothold of the same row from replacing the main one just found.
            if (reviveFootholdItem()) break;
            for (Item_Foothold* item : prefareItems_2nd) {
                if (item->IsActive_SecondItem() && item->GetNumber() == n &&
                    item->IsNormalFoothold()) {
                    reviveFootholdItem() = item;
                    break;
                }
            }
        }
    }
    // Sent whether or not a foothold was found, so listeners must be ready for a null one.
    QXUtil::Send<GameEventType::Complete_CheckedReviveFoothold>();
}

}  // namespace glumhop
