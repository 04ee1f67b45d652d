// The reward chest's draw: 10 000 draws over the shipped chest table, with
// two of its characters owned, so the redraws are paid too.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/TableReader.h"
#include "engine/Random.h"
#include "ui/UI_GameOver.h"

namespace {

constexpr int kDraws = 10000;

void BM_ChestDraws(benchmark::State& state) {
    std::ifstream in(std::string(GLUMHOP_SOURCE_DIR) + "/content/tables/DT_QF_Datas.xlsx.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto table = glumhop::TableReader::ReadData(text.str());
    if (!table || table.value->gacha_list.empty()) {
        state.SkipWithError("the shipped chest table does not read");
        return;
    }
    const auto& rows = table.value->gacha_list;
    // Owned: every character row but the last.
    int lastCharacter = -1;
    for (const auto& r : rows)
        if (r->reward_type == glumhop::GachaRewardType::CHAR) lastCharacter = r->reward_id;
    const auto owned = [lastCharacter](const glumhop::Gacha_Node& r) {
        return r.reward_type == glumhop::GachaRewardType::CHAR && r.reward_id != lastCharacter;
    };
    engine::Random random(11);
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kDraws; ++i) {
            const glumhop::Gacha_Node* got = glumhop::UI_GameOver::DrawGacha(rows, random, owned);
            sum += got ? got->idx : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kDraws);
}

}  // namespace

BENCHMARK(BM_ChestDraws)->Unit(benchmark::kMicrosecond);
