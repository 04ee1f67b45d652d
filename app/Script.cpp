/*
 * Turns script text into a list of actions ordered by frame. LoadScript opens the file and hands
 * the stream to ParseScript, which reads one action per line: a frame number, an action word, and
 * the rest of the line as its argument. Each kind of action checks its own argument, and the first
 * bad line throws a ScriptError carrying its number, so a caller gets the whole script or no list
 * at all.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace glumhop::app {
namespace {
const char* const kKeys[] = {"escape", "left", "right", "down",  "up",     "space",
                             "a",      "s",    "d",     "p",     "enter",  "tab",
                             "backtab"};

// Whitespace-separated numbers; false when any word is not one.
bool ReadNumbers(const std::string& text, std::vector<float>& out) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        float v = 0.0f;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        // from_chars stops at the first character it cannot use, so "12px" would pass as 12
        // without the end check.
        if (ec != std::errc{} || end != word.data() + word.size()) return false;
        out.push_back(v);
    }
    // Blank text also succeeds, adding nothing, so callers check the count themselves.
    return true;
}
}

std::vector<ScriptAction> ParseScript(std::istream& in) {
    std::vector<ScriptAction> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so an error names the line's real
        // place in the file.
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise end
        // up in the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;

        std::istringstream words(line);
        std::string frameText, action, arg, extra;
        words >> frameText >> action;
        // Takes the rest of the line with its inner spaces: "5 press 10 20" gives the argument "10
        // 20".
        std::getline(words >> std::ws, arg);
        while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();

        ScriptAction a;
        a.line = number;
        auto [end, ec] =
            std::from_chars(frameText.data(), frameText.data() + frameText.size(), a.frame);
        // Refuses trailing characters, as in "12a", and numbers too large for the frame's type.
        if (ec != std::errc{} || end != frameText.data() + frameText.size())
            throw ScriptError(number, "'" + frameText + "' is not a frame number");
        auto noArg = [&](ScriptAction::Kind k) {
            if (!arg.empty()) throw ScriptError(number, "'" + action + "' takes no argument");
            a.kind = k;
        };
        if (action == "tap") {
            if (arg != "left" && arg != "center" && arg != "right")
                throw ScriptError(number, "tap needs left, center or right, not '" + arg + "'");
            a.kind = ScriptAction::Kind::Tap;
        } else if (action == "key") {
            if (std::find(std::begin(kKeys), std::end(kKeys), arg) == std::end(kKeys))
                throw ScriptError(number, "unknown key '" + arg + "'");
            a.kind = ScriptAction::Kind::Key;
        } else if (action == "click") {
            if (arg.empty() || arg.find(' ') != std::string::npos)
                throw ScriptError(number, "click needs one node path");
            a.kind = ScriptAction::Kind::Click;
        } else if (action == "press" || action == "drag" || action == "release") {
            std::vector<float> n;
            if (!ReadNumbers(arg, n) || n.size() != 2)
                throw ScriptError(number, action + " needs a layout point: x y");
            a.kind = action == "press"  ? ScriptAction::Kind::Press
                     : action == "drag" ? ScriptAction::Kind::Drag
                                        : ScriptAction::Kind::Release;
            a.x = n[0];
            a.y = n[1];
            a.hasPoint = true;
        } else if (action == "wheel") {
            std::vector<float> n;
            // The count is tested first so that n[0] exists; then 1.5 becomes 1 on its way through
            // int, differs, and is refused.
            if (!ReadNumbers(arg, n) || (n.size() != 1 && n.size() != 3) ||
                n[0] != static_cast<float>(static_cast<int>(n[0])))
                throw ScriptError(number, "wheel needs whole notches, then optionally x y");
            a.kind = ScriptAction::Kind::Wheel;
            a.steps = static_cast<int>(n[0]);
            if (n.size() == 3) {
                a.hasPoint = true;
                a.x = n[1];
                a.y = n[2];
            }
        } else if (action == "background") {
            noArg(ScriptAction::Kind::Background);
        } else if (action == "foreground") {
            noArg(ScriptAction::Kind::Foreground);
        } else if (action == "quit") {
            noArg(ScriptAction::Kind::Quit);
        } else {
            throw ScriptError(
                number, action.empty() ? "missing action" : "unknown action '" + action + "'");
        }
        a.arg = arg;
        out.push_back(std::move(a));
    }
    // Lines may name frames in any order. The stable sort keeps actions of one frame as written,
    // so a press placed before its release stays before it.
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& x, const ScriptAction& y) {
        return x.frame < y.frame;
    });
    return out;
}

std::vector<ScriptAction> LoadScript(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Lines count from 1, so 0 marks an error that belongs to no line.
    if (!in) throw ScriptError(0, "cannot open " + path.string());
    return ParseScript(in);
}

}  // namespace glumhop::app
