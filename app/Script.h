#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace glumhop::app {

// One line of a headless script: "<frame> <action> [arg]".
struct ScriptAction {
    enum class Kind { Tap, Key, Click, Background, Foreground, Quit, Press, Drag, Release, Wheel };
    std::uint64_t frame = 0;
    Kind kind = Kind::Tap;
    std::string arg;  // lane, key name, node path, or the numbers as written
    // Press, drag and release: the layout point. Wheel: the notches, at the
    // point when one is given (else the layout's centre).
    float x = 0.0f, y = 0.0f;
    bool hasPoint = false;
    int steps = 0;
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error("script line " + std::to_string(line) + ": " + what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Reads a script; blank lines and lines starting with '#' are skipped.
// Actions come out sorted by frame, keeping the file's order within a frame.
// Throws ScriptError naming the first line that does not parse.
std::vector<ScriptAction> ParseScript(std::istream& in);
std::vector<ScriptAction> LoadScript(const std::filesystem::path& path);

}  // namespace glumhop::app
