#pragma once

#include <string>

namespace glumhop {

// A named text loaded from the packaged resources or a bundle; the name is the
// file name without its final extension ("DT_QF_Datas.xlsx").
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace glumhop
