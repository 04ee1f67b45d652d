#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glumhop {

// The caption table (document DT_QF_Caption_xlsx): one text per language.
struct Caption_Node {
    std::string caption_id;
    std::string caption_en;
    std::string caption_kr;
    std::string caption_pt;
    std::string caption_sp;
    std::string caption_fr;
};

struct TableContext_Caption {
    std::vector<std::shared_ptr<Caption_Node>> caption_all;
};

}  // namespace glumhop
