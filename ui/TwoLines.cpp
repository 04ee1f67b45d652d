/*
 * Replaces one space by a line break, counting length in UTF-8 characters but measuring distance
 * from the middle in bytes.
 */
#include "ui/TwoLines.h"

#include <vector>

namespace glumhop {

std::string InTwoLines(const std::string& text, std::size_t oneLine) {
    std::vector<std::size_t> starts;  // byte offset of each character
    // Continuation bytes (10xxxxxx) are skipped, so a Korean syllable of three bytes counts once.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= oneLine || text.find('\n') != std::string::npos) return text;
    const std::size_t middle = starts[starts.size() / 2];
    const auto distance = [middle](std::size_t at) {
        return at > middle ? at - middle : middle - at;
    };
    std::size_t best = std::string::npos;
    // On a tie the earlier space wins. For "ab cd ef" with oneLine 4 the middle is 4 and the break
    // goes to 5, not 2.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (best == std::string::npos || distance(i) < distance(best))) best = i;
    if (best == std::string::npos) return text;
    std::string out = text;
    out[best] = '\n';
    return out;
}

}  // namespace glumhop
