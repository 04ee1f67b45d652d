#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace glumhop {

// The support tool on a player's data folder: shows the stored record as
// plain JSON, exports it to a file, or imports a record file in its place
// (keeping the previous text aside). show and export never change the
// folder; import takes the folder's lock, so it refuses while the game runs
// there (the game would write its own record over the import when it quits).
class SaveTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kError = 1;
    static constexpr int kUsage = 2;

    // Parses the command line and runs the command; returns the exit code.
    static int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

    static int Show(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);
    static int Export(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err);
    static int Import(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err);
};

}  // namespace glumhop
