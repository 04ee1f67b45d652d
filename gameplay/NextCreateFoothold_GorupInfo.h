#pragma once

namespace glumhop {

// Where the generator stands in a foothold group's repeating sequence.
class NextCreateFoothold_GorupInfo {
public:
    // 0 means no previous group.
    int beforeGroupIndex = 0;
    // Written by the table manager's main-foothold lookup.
    int nexInnerFootgoldNumber = 1;

    void Init() { beforeGroupIndex = 0; }

    int GetInnerFootHoldNumber(int currentGroupIndex) {
        if (beforeGroupIndex != 0 && beforeGroupIndex == currentGroupIndex)
            return nexInnerFootgoldNumber;
        beforeGroupIndex = currentGroupIndex;
        return 1;
    }
};

}  // namespace glumhop
