#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The running program's file, from /proc/self/exe; empty when that cannot be read.
std::filesystem::path ProgramPath();

// The folder of that file.
std::filesystem::path ProgramFolder();

// The folder of the program's packaged data, found from the program's own path so that an
// installed copy needs no path of the machine it was built on: the first folder that exists of
// <program>/../share/glumhop (installed under a prefix), <program>/../content (the build tree,
// the program in build/app/) and <program>/content; the last also when none exists, so that
// errors name a path.
std::filesystem::path PackagedContentRoot();

// One kind of packaged data under that folder: "tables", "art" or "sounds".
std::filesystem::path PackagedContentFolder(std::string_view name);

}  // namespace platform
