#pragma once

#include <vector>

#include "data/TableEnums.h"

namespace glumhop {

// Lanes and directions of one row, main foothold first; shared by the row.
class LineInfo {
public:
    std::vector<SpawnPosition> spawnList;
    std::vector<Direction> directionList;
};

}  // namespace glumhop
