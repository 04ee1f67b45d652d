// The version-check document arrives from the network and the preference
// store: no text may crash its reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/VersionCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = glumhop::VersionCheck::Read(text)) {
        // Whatever was read must encode again.
        const std::string again = glumhop::QXJson::Encode(*doc);
        (void)glumhop::VersionCheck::Read(again);
    }
    return 0;
}
