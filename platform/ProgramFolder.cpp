#include "platform/ProgramFolder.h"

#include <array>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Most specific first: an installed copy must never fall back to a build tree.
std::array<fs::path, 3> Roots(const fs::path& exeDir) {
    return {exeDir / ".." / "share" / "glumhop", exeDir / ".." / "content", exeDir / "content"};
}

}  // namespace

fs::path ProgramPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe;
}

fs::path ProgramFolder() {
    return ProgramPath().parent_path();
}

fs::path PackagedContentRoot() {
    const auto roots = Roots(ProgramFolder());
    std::error_code ec;
    // One root for every kind of data, so an install never mixes in another tree's files.
    for (const auto& root : roots)
        if (fs::is_directory(root, ec)) return root.lexically_normal();
    return roots.back().lexically_normal();
}

fs::path PackagedContentFolder(std::string_view name) {
    return PackagedContentRoot() / name;
}

}  // namespace platform
