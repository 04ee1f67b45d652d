#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/GameEventHandler.h"
#include "data/TableContext_Data.h"
#include "engine/Ref.h"
#include "gameplay/FootholdLaying.h"
#include "gameplay/Item_Character.h"
#include "gameplay/NextCreateFoothold_GorupInfo.h"

namespace engine {
class Node;
}

namespace glumhop {

class FootHold_Info;
class Item_Foothold;
class LineInfo;

// Builds the climb from the tables: three pools of 23 footholds, a fresh
// field of 23 rows per run, and a new row on top for every main foothold
// that sinks into the dead zone. Also answers reach, automatic-jump and
// revive-foothold questions about the laid field.
class FootholdController : public GameEventHandler {
public:
    // The footholds within jumping reach of the character (kept in the game
    // session; a foothold destroyed since reads as null).
    static std::vector<engine::Ref<Item_Foothold>>& InRangedItem();
    // Those of them still alive, in order.
    static std::vector<Item_Foothold*> LiveInRangedItems();
    // Where a revived character is put back; none when null.
    static engine::Ref<Item_Foothold>& reviveFootholdItem();

    // Set by the play field's layout.
    engine::Node* createItemParent = nullptr;
    engine::Node* firstItemPosition = nullptr;
    // The character's node: its local y is the character's height, and its
    // Item_Character makes automatic jumps. When unset, the loaded scenes'
    // character is used.
    engine::Node* characterNode = nullptr;

    std::vector<Item_Foothold*> footholdItems;
    std::vector<Item_Foothold*> prefareItems_2nd;
    std::vector<Item_Foothold*> prefareItems_3rd;
    bool isCreateItem = false;
    int currentCreateItemNumber = 0;
    int characterMaxDistance = 300;
    int jetPackCount = 10;
    NextCreateFoothold_GorupInfo footholdGroupInfo;
    Item_Foothold* lastItem = nullptr;

    void CreateItems();
    void Init_FootHoldCollocate();
    void ReuseFoothold(bool isSecondItem, bool isThirdItem, int itemUniqueIndex);
    // The row's objects, main first (at most one second and one third).
    void SetFoothold(int _number, int _innerNumber, std::span<Item_Foothold* const> objectList,
                     std::shared_ptr<FootHold_Node> firstData,
                     std::shared_ptr<SecondFootHold_Node> secondsData,
                     std::shared_ptr<ThirdFootHold_Node> thirdData);

    void CheckInRangedItem(int playerGroundedNumber);
    // Starts the automatic jump `passCount` rows up; false when there is no
    // safe foothold to land on (or no character), and no jump follows.
    bool CheckAutoJump(int passCount, Item_Character::JumpType _type);
    // An automatic jump that found no target: says so, so taps come back.
    static void NoAutoJump();
    void CheckReviveFoothold(int playerGroundedNumber);
    // The foothold of `list` in row `targetNumber` that an automatic jump may
    // land on.
    Item_Foothold* GetTargetItem(const std::vector<Item_Foothold*>& list, int targetNumber) const;

    void Awake() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    // The objects of one row, main first: at most three, kept in place.
    struct RowObjects {
        std::array<Item_Foothold*, 3> items{};
        std::size_t count = 0;
        void Assign(Item_Foothold* main) {
            items[0] = main;
            count = 1;
        }
        void push_back(Item_Foothold* item) { items[count++] = item; }
        Item_Foothold* const* begin() const { return items.data(); }
        Item_Foothold* const* end() const { return items.data() + count; }
    };
    struct RowDraw {
        int innerNumber = 0;
        RowObjects objects;
        std::shared_ptr<FootHold_Node> first;
        std::shared_ptr<SecondFootHold_Node> second;
        std::shared_ptr<ThirdFootHold_Node> third;
    };
    // The laying rule on the tables, the host's random source and this
    // field's group sequence.
    FootholdLaying Laying();
    // Returns false when the tables give the row no section or main row.
    bool DrawRow(int number, Item_Foothold* mainObject, RowDraw& out);
    // One foothold of a row being laid: its object, its layout record and the
    // direction of its table row.
    struct RowFoothold {
        Item_Foothold* object;
        std::shared_ptr<FootHold_Info> info;
        Direction dir;
    };
    RowFoothold MainFoothold(Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
                             std::shared_ptr<FootHold_Node> row);
    RowFoothold SecondFoothold(Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
                               std::shared_ptr<SecondFootHold_Node> row);
    RowFoothold ThirdFoothold(Item_Foothold* object, int number, std::shared_ptr<LineInfo> line,
                              std::shared_ptr<ThirdFootHold_Node> row);
    // The layout record every foothold of row `number` starts from, and the
    // lanes of a new row: spare ones when there are, new ones otherwise.
    std::shared_ptr<FootHold_Info> RowRecord(int number, std::shared_ptr<LineInfo> line,
                                             SpawnPosition lane);
    std::shared_ptr<LineInfo> NewLine();
    // Gives an object its record; the record it leaves, held by nothing
    // else, becomes spare, and so do the row lanes no record holds any more.
    void GiveRecord(Item_Foothold* item, std::shared_ptr<FootHold_Info> info);
    // Records and row lanes no foothold holds, reused for the next rows, so
    // laying a row allocates nothing once the field has turned over.
    std::vector<std::shared_ptr<FootHold_Info>> spareRecords_;
    std::vector<std::shared_ptr<LineInfo>> spareLines_;
    // Row 0: the main object alone at the first foothold's place, no table row.
    void LayFirstRow(Item_Foothold* main);
    // Lays a row whose first foothold is the main one: lanes into `line`,
    // places, switched on, records applied, each in row order.
    void LayRow(LineInfo& line, std::initializer_list<RowFoothold> footholds);
    void PlaceMain(Item_Foothold* item, const FootHold_Node& row);
    void PlaceExtra(Item_Foothold* item, SpawnPosition lane);
    Item_Foothold* CreateFromTemplate();
    engine::Node* FindCharacterNode() const;
    // Calls `f` on every object of the three pools, main pool first, until
    // it returns true; true when it did.
    template <class F>
    bool AnyItem(F&& f) const;
};

}  // namespace glumhop
