#pragma once

namespace glumhop {

// Identity and live state of one pooled foothold object.
class FootHoldStateInfo {
public:
    int itemUniqueIndex = 0;
    bool isSecondItem = false;
    bool isSecondItem_Active = false;
    bool isThirdItem = false;
    bool isThirdItem_Active = false;
    bool isGroundedCharacter = false;

    void Init() { isGroundedCharacter = false; }
};

}  // namespace glumhop
