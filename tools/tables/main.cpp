/*
 * Command-line front end that checks the data tables or lays climbs from them. main parses one of
 * three subcommands into shared local variables and hands them to RunFairness or RunLay, or runs
 * the validation itself. RunFairness goes on only when the validator finds nothing, whereas RunLay
 * reads the data file directly and checks just its bounds. Findings and laid rows go to stdout;
 * read errors, counts and progress go to stderr, so redirected output stays free of them.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/tables/FairnessCheck.h"
#include "tools/tables/TableValidator.h"

namespace {

// glumhop-tables fairness DIR: lays the climb of each seed as the game does
// and reports dead ends and too short tap windows.
int RunFairness(const std::string& dir, int seeds, int rows) {
    // A table the validator refuses is not played by the game either.
    const auto findings = glumhop::TableValidator::ValidateDirectory(dir);
    // Stops before the data file is read. The status is 1, as for fairness findings, so the "not
    // laid" text on stderr is what tells the two cases apart.
    if (!findings.empty()) {
        for (const auto& f : findings) std::printf("%s\n", f.ToString().c_str());
        std::fprintf(stderr, "%zu finding(s) in %s: not laid\n", findings.size(), dir.c_str());
        return 1;
    }
    const auto path = std::filesystem::path(dir) / glumhop::TableValidator::kDataFile;
    // Binary mode keeps line endings untranslated. A file that cannot be opened leaves the text
    // empty, and ReadData then decides what to make of it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto data = glumhop::TableReader::ReadData(text.str());
    if (!data) {
        std::fprintf(stderr, "%s\n", data.error.c_str());
        return 1;
    }
    // Progress is printed at multiples of 10 and at the last seed: with 25 seeds that is 10, 20
    // and 25. The leading \r rewrites the same terminal line each time.
    const auto found = glumhop::FairnessCheck::Run(*data.value, seeds, rows, [&](int seed) {
        if (seed % 10 == 0 || seed == seeds)
            std::fprintf(stderr, "\rseed %d of %d", seed, seeds);
    });
    // Ends the \r progress line so that later output starts on a fresh one.
    std::fprintf(stderr, "\n");
    for (const auto& f : found) std::printf("%s\n", f.ToString().c_str());
    if (!found.empty()) {
        std::fprintf(stderr, "%zu finding(s) in %d seed(s) of %d rows\n", found.size(), seeds,
                     rows);
        return 1;
    }
    std::printf("climb of %s over %d seed(s) of %d rows: fair\n", dir.c_str(), seeds, rows);
    return 0;
}

// glumhop-tables lay DIR --seed N --from A --to B: the rows A to B of the
// climb the game lays for seed N, one foothold a line.
int RunLay(const std::string& dir, int seed, int from, int to) {
    const auto path = std::filesystem::path(dir) / glumhop::TableValidator::kDataFile;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto data = glumhop::TableReader::ReadData(text.str());
    if (!data) {
        std::fprintf(stderr, "%s\n", data.error.c_str());
        return 1;
    }
    // Only the first bounds finding is printed, unlike the full list the other subcommands give.
    if (const auto bounds = glumhop::TableBounds::Check(*data.value); !bounds.empty()) {
        std::fprintf(stderr, "%s\n", bounds.front().ToString().c_str());
        return 1;
    }
    // Lay is given the last row but not the first, so --from saves no laying and only filters the
    // output below. A negative seed wraps in the cast: -1 becomes 18446744073709551615.
    const auto spots = glumhop::FootholdLaying::Lay(*data.value, static_cast<std::uint64_t>(seed),
                                                    to, glumhop::CommonInfo::FOOTHOLD_CREATE_COUNT);
    for (const auto& s : spots) {
        if (s.number < from) continue;
        // The std::string temporaries live until the whole printf call ends, so their c_str()
        // pointers stay valid for it. Row 0 prints "start" in place of its property.
        std::printf("row %d %s %s y %.0f%s%s\n", s.number, std::string(EnumName(s.lane)).c_str(),
                    std::string(s.number == 0 ? "start" : EnumName(s.property)).c_str(), s.y,
                    s.item == glumhop::RespawnItemType::NONE
                        ? ""
                        : (" with " + std::string(EnumName(s.item))).c_str(),
                    s.main ? "" : " (extra)");
    }
    return 0;
}

}  // namespace

// glumhop-tables validate DIR: checks the three table documents of DIR.
// glumhop-tables fairness DIR [--seeds N] [--rows N]: searches the laid climb.
// Exit status: 0 clean, 1 findings, 2 usage errors.
int main(int argc, char** argv) {
    CLI::App app{"Glumhop data-table tools"};
    // Exactly one subcommand is required, so a bare call ends in the ParseError branch.
    app.require_subcommand(1);
    // All three subcommands bind this one string; they cannot clash because only one is parsed per
    // run.
    std::string dir;
    auto* validate = app.add_subcommand("validate", "check the table documents of a folder");
    validate->add_option("DIR", dir, "folder holding the three table documents")->required();
    int seeds = 100;
    int rows = 1500;
    auto* fairness =
        app.add_subcommand("fairness", "lay the climb per seed and search it for dead ends");
    fairness->add_option("DIR", dir, "folder holding the three table documents")->required();
    fairness->add_option("--seeds", seeds, "seeds 1 to N")->check(CLI::Range(1, 100000));
    fairness->add_option("--rows", rows, "rows laid per seed")->check(CLI::Range(1, 1000000));
    int seed = 1, from = 0, to = 30;
    auto* lay = app.add_subcommand("lay", "print the rows of the climb laid for a seed");
    lay->add_option("DIR", dir, "folder holding the three table documents")->required();
    lay->add_option("--seed", seed, "the game's seed");
    lay->add_option("--from", from, "first row")->check(CLI::Range(0, 1000000));
    lay->add_option("--to", to, "last row")->check(CLI::Range(0, 1000000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, with exit code 0, which is passed on; its other codes are
        // folded into 2.
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    if (fairness->parsed()) return RunFairness(dir, seeds, rows);
    if (lay->parsed()) return RunLay(dir, seed, from, to);

    // Reached only for validate, since one subcommand is required and the other two have returned.
    const auto findings = glumhop::TableValidator::ValidateDirectory(dir);
    for (const auto& f : findings) std::printf("%s\n", f.ToString().c_str());
    if (!findings.empty()) {
        std::fprintf(stderr, "%zu finding(s) in %s\n", findings.size(), dir.c_str());
        return 1;
    }
    std::printf("tables in %s: clean\n", dir.c_str());
    return 0;
}
