#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CommonInfo.h"
#include "core/EnumNames.h"
#include "data/TableContext_Data.h"
#include "data/TableReader.h"
#include "gameplay/ClimbSearch.h"
#include "gameplay/FootholdLaying.h"

namespace glumhop {

// Lays the climb for each seed exactly as the game lays it and searches it
// under the game's tap rule and jump reach: every foothold a player can
// reach from which no move avoids a certain death, and every fire or sign a
// player can reach whose tap window is shorter than kMinWindow frames.
class FairnessCheck {
public:
    // 0.2 s at 60 frames a second.
    static constexpr int kMinWindow = 12;

    struct Finding {
        std::uint64_t seed = 0;
        int row = 0;
        std::string lane;
        std::string kind;
        std::string message;
        std::string ToString() const {
            return fmt::format("seed {} row {} ({} {}): {}", seed, row, lane, kind, message);
        }
    };

    // The rules as the game reads them from the table, defaults and all.
    static ClimbSearch::Rules RulesOf(const TableContext_Data& data) {
        ClimbSearch::Rules r;
        r.reach = Int(data, "character_max_distance", 300);
        r.apexTime = Float(data, "jump_speed", 0.2f);
        r.springPass = Int(data, "spring_pass_count", 5);
        r.trampolinePass = Int(data, "trampoline_pass_count", 10);
        r.jetpackPass = Int(data, "jetpack_pass_count", 10);
        r.fireFrames = Frames(Float(data, "fire_reverse_time", 0.3f));
        r.signFrames = Frames(Float(data, "sign_reverse_time", 1.0f));
        return r;
    }

    // Checks rows 1 to `rows` of each seed 1 to `seeds`. `progress` is told
    // of each seed done.
    template <class Progress>
    static std::vector<Finding> Run(const TableContext_Data& data, int seeds, int rows,
                                    Progress&& progress) {
        const auto rules = RulesOf(data);
        std::vector<Finding> out;
        // Rows above the last checked one, so that its ways on are laid too.
        const int extra = 40;
        for (int seed = 1; seed <= seeds; ++seed) {
            auto spots = FootholdLaying::Lay(data, static_cast<std::uint64_t>(seed), rows + extra,
                                             CommonInfo::FOOTHOLD_CREATE_COUNT);
            const int laid = spots.empty() ? 0 : spots.back().number;
            if (laid < rows + extra) {
                out.push_back({static_cast<std::uint64_t>(seed), laid + 1, "-", "-",
                               "the tables cannot lay this row"});
            }
            const ClimbSearch search(std::move(spots), rules);
            Check(search, static_cast<std::uint64_t>(seed), rows, out);
            progress(seed);
        }
        return out;
    }

    static void Check(const ClimbSearch& search, std::uint64_t seed, int rows,
                      std::vector<Finding>& out) {
        const auto& spots = search.Spots();
        for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
            const auto& s = spots[i];
            if (s.number > rows || !search.Reachable(i)) continue;
            if (s.property == Property::plate_thorn) continue;
            if (search.Settle(i) != i) continue;  // carried on at once
            const std::string lane(EnumName(s.lane));
            const std::string kind(s.number == 0 ? "start" : EnumName(s.property));
            if (search.Doomed(i)) {
                // The rows below that lead only here are doomed as well; the
                // dead end itself is the one to name.
                if (LastStand(search, i))
                    out.push_back({seed, s.number, lane, kind, DeadEnd(search, i)});
                continue;
            }
            const int window = search.TapWindow(i);
            if (window < kMinWindow)
                out.push_back({seed, s.number, lane, kind,
                               fmt::format("tap window of {} frame(s), under {}", window,
                                           kMinWindow)});
        }
    }

private:
    // Every move from `i` is an immediate death: a fall or a thorn.
    static bool LastStand(const ClimbSearch& search, int i) {
        for (int j : search.Taps(i))
            if (j >= 0 && search.Spots()[search.Settle(j)].property != Property::plate_thorn)
                return false;
        return true;
    }

    static std::string DeadEnd(const ClimbSearch& search, int i) {
        const auto& spots = search.Spots();
        std::string ways;
        for (int j : search.Taps(i)) {
            if (j < 0) continue;
            if (!ways.empty()) ways += ", ";
            ways += fmt::format("{} {} {:.0f} above", EnumName(spots[j].lane),
                                EnumName(spots[j].property), spots[j].y - spots[i].y);
        }
        return "no move avoids a certain death (in reach: " + (ways.empty() ? "nothing" : ways) +
               ")";
    }

    static const Constraint_Node* Constant(const TableContext_Data& data, std::string_view name) {
        for (const auto& row : data.constraint_list)
            if (row && row->constraint_name == name) return row.get();  // the first row wins
        return nullptr;
    }
    static int Int(const TableContext_Data& data, std::string_view name, int fallback) {
        const auto* c = Constant(data, name);
        if (!c || c->value_type != ValueType::TYPE_INT) return fallback;
        return TableReader::ReadIntConstant(c->const_value).value_or(0);
    }
    static float Float(const TableContext_Data& data, std::string_view name, float fallback) {
        const auto* c = Constant(data, name);
        if (!c || c->value_type != ValueType::TYPE_FLOAT) return fallback;
        return TableReader::ReadFloatConstant(c->const_value).value_or(0.0f);
    }
    static int Frames(float seconds) {
        return static_cast<int>(std::lround(static_cast<double>(seconds) * 60.0));
    }
};

}  // namespace glumhop
