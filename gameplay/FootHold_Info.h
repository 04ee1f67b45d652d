#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/TableContext_Data.h"
#include "data/TableEnums.h"
#include "gameplay/LineInfo.h"

namespace glumhop {

// Layout record of one placed foothold. The table rows are the table
// manager's own objects, shared and never changed here.
class FootHold_Info {
public:
    int number = 0;
    bool isSecondFoothold = false;
    bool isThirdFoothold = false;
    std::shared_ptr<LineInfo> lineInfoList = std::make_shared<LineInfo>();

    FootHold_Info() = default;
    // A record without lanes yet, for one about to be given a row's.
    struct NoLine {};
    explicit FootHold_Info(NoLine) : lineInfoList(nullptr) {}
    SpawnPosition mySpwanPosition = SpawnPosition::LEFT;
    std::shared_ptr<FootHold_Node> firstTableInfo;
    std::shared_ptr<SecondFootHold_Node> secondTableInfo;
    std::shared_ptr<ThirdFootHold_Node> thirdTableInfo;

    // From the first table row set, in the order main, second, third.
    Property GetProperty() const;
    std::string GetSoundID() const;
    // The same, viewing the table row's text (valid while the row is held).
    std::string_view SoundID() const;
    RespawnItemType GetRespawnItemType() const;
};

}  // namespace glumhop
