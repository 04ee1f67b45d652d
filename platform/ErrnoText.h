#pragma once

#include <string>
#include <system_error>

namespace platform {

// The system's words for an errno value, for error messages.
inline std::string ErrnoText(int err) {
    return std::system_category().message(err);
}

}  // namespace platform
