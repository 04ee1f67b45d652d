// Table documents arrive in downloaded bundles: no text may crash the
// reader, and a document that reads must write out and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "data/TableReader.h"

namespace {
template <class Read>
void RoundTrip(std::string_view text, Read read) {
    auto first = read(text);
    if (!first) return;
    const std::string written = glumhop::TableReader::ToJson(*first.value);
    if (!read(written)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip(text, [](std::string_view t) { return glumhop::TableReader::ReadData(t); });
    RoundTrip(text, [](std::string_view t) { return glumhop::TableReader::ReadSound(t); });
    RoundTrip(text, [](std::string_view t) { return glumhop::TableReader::ReadCaption(t); });
    RoundTrip(text, [](std::string_view t) { return glumhop::TableReader::ReadAssetFileList(t); });
    return 0;
}
