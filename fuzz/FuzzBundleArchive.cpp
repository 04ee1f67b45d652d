// Data bundles arrive from the bundle server: no bytes may crash the zip
// reader, whatever it accepts holds only plain names within the limits, and
// it packs and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/BundleArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::BundleArchive;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = BundleArchive::Read(bytes);
    if (!read) return 0;
    std::size_t total = 0;
    for (const auto& e : read.entries) {
        if (!BundleArchive::IsPlainName(e.name) || e.data.size() > BundleArchive::kMaxEntryBytes)
            std::abort();
        total += e.data.size();
    }
    if (total > BundleArchive::kMaxBundleBytes) std::abort();
    std::string error;
    const std::string again = BundleArchive::Write(read.entries, error);
    const auto back = BundleArchive::Read(again);
    if (!back || back.entries.size() != read.entries.size()) std::abort();
    for (std::size_t i = 0; i < back.entries.size(); ++i)
        if (back.entries[i].name != read.entries[i].name ||
            back.entries[i].data != read.entries[i].data)
            std::abort();
    return 0;
}
