/*
 * Turns the exception now being handled into one error line. The catch-all handler around the
 * whole body keeps a second failure, such as running out of memory while building the text, from
 * escaping a noexcept function, which would end the program.
 */
#include "engine/FrameErrors.h"

#include <cxxabi.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {
namespace {

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must go back through free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

}  // namespace

void ReportFrameError(std::string_view call, const Component* owner) noexcept {
    try {
        std::string what = "unknown error";
        try {
            // Rethrows the exception the caller is handling to learn its type; with none in flight
            // this would call std::terminate.
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        const Node* node = owner ? owner->GetNode() : nullptr;
        spdlog::error("{} of {} on '{}' failed: {}", call, owner ? TypeName(*owner) : "?",
                      node ? node->Path() : std::string("?"), what);
    } catch (...) {
        // Logging itself failed; the frame still goes on.
    }
}

}  // namespace engine
