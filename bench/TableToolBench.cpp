// The table tools' costs: validating the shipped tables and a hostile copy
// whose numbers once made the check walk billions of tiles, and laying and
// searching one seed's climb for the fairness check.
#include <benchmark/benchmark.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "data/TableReader.h"
#include "tools/tables/FairnessCheck.h"
#include "tools/tables/TableValidator.h"

namespace {

// Times the table validator on the shipped tables and on a spoiled copy, and one fairness run over
// the data table alone. ReadShipped loads a file whole as text, Shipped parses three such texts
// into a Tables, and each benchmark calls Shipped before its loop, so file reading and parsing
// stay out of the measured time.
std::string ReadShipped(std::string_view name) {
    std::ifstream in(std::string(GLUMHOP_SOURCE_DIR) + "/content/tables/" + std::string(name));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Tables {
    glumhop::TableContext_Data data;
    glumhop::TableContext_Sound sound;
    glumhop::TableContext_Caption caption;
};

Tables Shipped() {
    using glumhop::TableReader;
    using glumhop::TableValidator;
    return {*TableReader::ReadData(ReadShipped(TableValidator::kDataFile)).value,
            *TableReader::ReadSound(ReadShipped(TableValidator::kSoundFile)).value,
            *TableReader::ReadCaption(ReadShipped(TableValidator::kCaptionFile)).value};
}

void BM_ValidateShipped(benchmark::State& state) {
    const Tables t = Shipped();
    for (auto _ : state) {
        auto findings = glumhop::TableValidator::Validate(t.data, t.sound, t.caption);
        // Marks the result as used, so the optimiser cannot drop the work being timed.
        benchmark::DoNotOptimize(findings);
    }
}

void BM_ValidateHostile(benchmark::State& state) {
    Tables t = Shipped();
    // The indices here and below need at least two sets and five footholds in the tables.
    t.data.set_foothold_list[1]->tile_count_max = INT_MAX;
    t.data.set_foothold_list.back()->tile_count_min = INT_MAX;
    t.data.foothold_list[3]->foothold_num = INT_MAX;
    t.data.foothold_list[4]->dist_max = INT_MAX;
    for (auto _ : state) {
        auto findings = glumhop::TableValidator::Validate(t.data, t.sound, t.caption);
        // No findings means the spoiled numbers were accepted, so the run reports an error instead
        // of a time.
        if (findings.empty()) state.SkipWithError("the hostile copy passed");
        benchmark::DoNotOptimize(findings);
    }
}

void BM_FairnessOneSeed(benchmark::State& state) {
    const Tables t = Shipped();
    for (auto _ : state) {
        // The callback has to take an int but does nothing with it.
        auto found = glumhop::FairnessCheck::Run(t.data, 1, 1500, [](int) {});
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK(BM_ValidateShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateHostile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairnessOneSeed)->Unit(benchmark::kMillisecond);
