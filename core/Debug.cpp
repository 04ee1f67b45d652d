#include "core/Debug.h"

#include <stdexcept>

namespace glumhop {

// Throws in every build type, since NDEBUG is not consulted here.
void Debug::Assert(bool condition) {
    if (!condition) throw std::logic_error("assertion failed");
}

}  // namespace glumhop
