/*
 * Writes the table files that the tests load, under the names the loader looks for.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace glumhop::test {

// Binary mode keeps line ends as given. An existing file is replaced, which lets a test write new
// tables before a second load.
inline void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The three packaged table files, as the game ships them.
inline void WriteTableFiles(const std::filesystem::path& dir, const std::string& data,
                            const std::string& sound = R"({"sound_list": []})",
                            const std::string& caption = R"({"caption_all": []})") {
    WriteTextFile(dir / "DT_QF_Datas.xlsx.json", data);
    WriteTextFile(dir / "DT_QF_Sound.xlsx.json", sound);
    WriteTextFile(dir / "DT_QF_Caption.xlsx.json", caption);
}

}  // namespace glumhop::test
