// The stored record comes back from the preference store, a cloud save or a
// support import: no text may crash its readers, and whatever is read must
// write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "data/DataManager.h"
#include "data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto record = glumhop::UserData::FromJson(text)) {
        const std::string written = record->ToJson();
        auto again = glumhop::UserData::FromJson(written);
        if (!again || !(*again == *record)) std::abort();
    }
    // The older encrypted form goes through the cipher first.
    (void)glumhop::DataManager::ReadRecordText("0123456789abcdef0123456789abcdef", text);
    return 0;
}
