#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/TableContext_Data.h"
#include "engine/Random.h"
#include "gameplay/NextCreateFoothold_GorupInfo.h"

namespace glumhop {

// The rule that lays the climb, one row at a time, from the tables and a
// random source: which footholds a row gets and how far above the row below
// it stands. `FootholdController` lays the game's field with it onto its
// pooled objects; `Lay` lays a whole climb without any object, draw for draw
// as the game does, for the table tools and tests.
class FootholdLaying {
public:
    // What was drawn for one row.
    struct RowDraw {
        int innerNumber = 0;
        std::shared_ptr<FootHold_Node> first;
        std::shared_ptr<SecondFootHold_Node> second;
        std::shared_ptr<ThirdFootHold_Node> third;
    };

    FootholdLaying(const TableContext_Data* data, engine::Random* random,
                   NextCreateFoothold_GorupInfo& groupInfo)
        : data_(data), random_(random), groupInfo_(groupInfo) {}

    // Draws row `number` (1 or more): the extra-foothold rolls, the main row
    // at the group's next position, and the extras in free lanes. An extra is
    // kept only when `takeSecond` / `takeThird` gives it a free object. False
    // when the tables give the row no section or main row.
    bool DrawRow(int number, const std::function<bool()>& takeSecond,
                 const std::function<bool()>& takeThird, RowDraw& out);
    // A row left with its main foothold alone is drawn afresh from the same
    // section and position; null when the tables have none.
    std::shared_ptr<FootHold_Node> RedrawLone(int number, int innerNumber);
    // The height of a main row above the row below it.
    int DrawGap(const FootHold_Node& row);

    // One foothold of a laid climb.
    struct Spot {
        int number = 0;
        SpawnPosition lane = SpawnPosition::CENTER;
        double y = 0.0;
        Property property = Property::Invalid;
        RespawnItemType item = RespawnItemType::NONE;
        bool main = true;
    };
    // Lays row 0 at height 0 and rows 1 to `rows` above it as the game lays
    // a new field and recycles it, with the game's pools of `poolSize`
    // second and third objects: a row's extras stay in use until the main
    // foothold of the row `poolSize` rows above has been laid. Stops early at
    // a row the tables cannot give. Footholds in row order, main first.
    static std::vector<Spot> Lay(const TableContext_Data& data, std::uint64_t seed, int rows,
                                 int poolSize);

private:
    const TableContext_Data* data_;
    engine::Random* random_;
    NextCreateFoothold_GorupInfo& groupInfo_;
};

// Whether a spring, trampoline or jetpack's automatic jump may end on a
// foothold of this kind: plain and breaking planks, springs and trampolines.
bool AutoJumpMayLand(Property p);

}  // namespace glumhop
