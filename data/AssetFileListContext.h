#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glumhop {

// One downloadable bundle of the asset file list ("AssetFileList.json").
struct AssetFileInfo {
    std::uint32_t version = 0;  // a changed number makes clients download again
    std::string assetname;
    std::string uri;
};

struct AssetFileListContext {
    std::vector<std::shared_ptr<AssetFileInfo>> datatable;
};

}  // namespace glumhop
