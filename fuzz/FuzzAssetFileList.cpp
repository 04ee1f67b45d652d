// The asset file list arrives from the bundle server: no text may crash its
// reader, and a first entry the game would download from can only ever name
// a file below the bundle folder of the same server.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "data/AssetBundleManager.h"
#include "data/TableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = glumhop::TableReader::ReadAssetFileList(text);
    if (!list || list.value->datatable.empty() || !list.value->datatable.front()) return 0;
    const std::string& uri = list.value->datatable.front()->uri;
    if (!glumhop::AssetBundleManager::IsPlainUri(uri)) return 0;
    for (const char* bad : {"..", "//", "?", "#", "@", ":", "\\", "%"})
        if (uri.find(bad) != std::string::npos) std::abort();
    if (uri.front() == '/') std::abort();
    return 0;
}
