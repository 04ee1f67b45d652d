#pragma once

#include <memory>
#include <span>
#include <vector>

#include "data/TableContext_Data.h"
#include "engine/Random.h"

namespace glumhop {

// The climb's table lookups on a given table and random source: the section
// of a tile number and the weighted draws of main, second and third
// footholds. The table manager answers the game with these on its host's
// random source; the table tools lay a whole climb with the same ones, so
// both draw exactly alike. A null random source draws nothing (null row).
class FootholdDraw {
public:
    static std::shared_ptr<SetFootHold_Node> Section(const TableContext_Data* data, int tile);
    static std::shared_ptr<FootHold_Node> First(const TableContext_Data* data, int groupIndex,
                                                int foothold_num, int& nextFootgold_num,
                                                engine::Random* random);
    static std::shared_ptr<SecondFootHold_Node> Second(const TableContext_Data* data,
                                                       int groupIndex,
                                                       SpawnPosition alreadyPosition,
                                                       engine::Random* random);
    static std::shared_ptr<ThirdFootHold_Node> Third(const TableContext_Data* data,
                                                     int groupIndex,
                                                     std::span<const SpawnPosition> alreadyPosition,
                                                     engine::Random* random);
};

}  // namespace glumhop
