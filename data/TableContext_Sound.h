#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glumhop {

// The sound table (document DT_QF_Sound_xlsx).
struct TableContext_Sound {
    struct Node {
        int idx = 0;
        std::string sound_type;  // "BGM" for music
        std::string sound_name;  // the PlaySound key; "" or "-" rows are skipped
        std::string file_name;
        std::string additional_file_name1;  // "-" or "" for none
        std::string additional_file_name2;
        std::string file_path;
        float sound_size = 0.0f;
        bool loop = false;
        float ran_min = 0.0f;
        float ran_max = 0.0f;
    };
    std::vector<std::shared_ptr<Node>> sound_list;
};

}  // namespace glumhop
