// Which installed font counts as the one asked for, on the patterns
// fontconfig answers with: family names come in the locale's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SdlRenderer.h"

namespace glumhop::test {
namespace {

// Checks app::FontIsOfFamily against patterns built by hand, so the fonts installed on the machine
// do not matter. Each row of a table gives family names in order, a file path or none, the name
// asked for and the expected answer. The test's loop turns a row into an FcPattern, asks once and
// destroys the pattern.
struct Case {
    const char* what;
    std::vector<const char*> families;
    const char* file;  // null: the pattern has none
    const char* wanted;
    bool found;
};

TEST(FontLookup, MatchesAnyFamilyNameOrTheFileName) {
    const Case cases[] = {
        {"Korean name listed first (Korean locale)",
         {"나눔고딕", "NanumGothic"},
         "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
         "Nanum",
         true},
        {"Latin name listed first",
         {"NanumGothic", "나눔고딕"},
         "/x/NanumGothicBold.ttf",
         "Nanum",
         true},
        {"only the Korean name, found by its file",
         {"나눔고딕"},
         "/x/NanumGothicBold.ttf",
         "Nanum",
         true},
        {"file name without spaces and in another case",
         {"Sans"},
         "/x/dejavusans-bold.ttf",
         "DejaVu Sans",
         true},
        {"a stand-in font",
         {"DejaVu Sans"},
         "/usr/share/fonts/nanum/DejaVuSans-Bold.ttf",
         "Nanum",
         false},
        {"a stand-in font without a file", {"DejaVu Sans", "DejaVu"}, nullptr, "Nanum", false},
        {"no family at all", {}, "/x/Unknown.ttf", "CJK", false},
        {"any font will do", {"Whatever"}, "/x/Whatever.ttf", "", true},
    };
    for (const Case& c : cases) {
        FcPattern* p = FcPatternCreate();
        // Adding appends, so the pattern lists the families in the row's order.
        for (const char* f : c.families)
            FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(f));
        if (c.file) FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(c.file));
        EXPECT_EQ(app::FontIsOfFamily(p, c.wanted), c.found) << c.what;
        FcPatternDestroy(p);
    }
}

}  // namespace
}  // namespace glumhop::test
