#pragma once

#include <string>

namespace glumhop {

// A caption too long for one line of its box breaks at the space nearest its
// middle, so it keeps a readable size instead of shrinking to fit. Text of
// at most `oneLine` characters, or with a line break already, is kept.
std::string InTwoLines(const std::string& text, std::size_t oneLine = 28);

}  // namespace glumhop
