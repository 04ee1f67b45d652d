/*
 * Shows a request's scores and achievements on two tabs through one set of eight rows. Begin
 * stores the request and resets tab and page; after that each button or key changes achievements_
 * or page_ and calls Refresh, which redraws everything from those two and the request. Begin has
 * to be called for the board to have content. Closing destroys the node once, and closed_ then
 * stops further input.
 */
#include "ui/UI_PlayGamesBoard.h"

#include <algorithm>
#include <ctime>

#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "services/GPGSIds.h"
#include "ui/ScreenText.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {
constexpr const char* kBoardAtlas = "PlayGames";

using screen::Caption;

void Set(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) QXUtil::SetText(label, text);
}
}  // namespace

std::string UI_PlayGamesBoard::DateOf(std::int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    // Converts into a local tm, not the C library's shared one. A time of 0 would read
    // "1970-01-01"; that form takes 11 characters with its terminator, so it fits the buffer.
    gmtime_r(&t, &tm);
    char out[16];
    std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
    return out;
}

void UI_PlayGamesBoard::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
    Set(leaderboardTabLabel, Caption("pgs_0010"));
    Set(achievementsTabLabel, Caption("pgs_0011"));
    Set(closeLabel, Caption("btn_0023"));
}

void UI_PlayGamesBoard::Begin(PlayGamesBoardRequest request) {
    request_ = std::move(request);
    achievements_ = false;
    page_ = 0;
    Set(playerLabel, Caption("pgs_0012") + " " + request_.playerName);
    Refresh();
}

int UI_PlayGamesBoard::PageCount() const {
    // Scores are cut to the first eight, so that tab has one page; only achievements can run to
    // more.
    const std::size_t n = achievements_ ? request_.achievements.size()
                                        : std::min<std::size_t>(request_.scores.size(), kRows);
    // Rounds up: 17 achievements give (17 + 7) / 8 = 3 pages. An empty list still counts as one
    // page, which keeps the clamp in Refresh valid.
    return std::max(1, static_cast<int>((n + kRows - 1) / kRows));
}

void UI_PlayGamesBoard::Refresh() {
    // Done first because the page text and the row places below both use page_.
    page_ = std::clamp(page_, 0, PageCount() - 1);
    Set(titleLabel, Caption(achievements_ ? "pgs_0011" : "pgs_0010"));
    if (leaderboardTab) leaderboardTab->spriteName = achievements_ ? "tab_off" : "tab_on";
    if (achievementsTab) achievementsTab->spriteName = achievements_ ? "tab_on" : "tab_off";
    std::size_t unlocked = 0;
    // An unlock time of 0 means locked, so the comparison adds 1 for each unlocked achievement.
    for (const auto& a : request_.achievements) unlocked += a.unlockedUnix != 0;
    std::string page;
    if (achievements_) {
        page = std::to_string(unlocked) + " / " + std::to_string(request_.achievements.size());
        // With 3 of 17 unlocked, the first page reads "3 / 17" followed by "1/3"; a single page
        // shows just the unlocked count.
        if (PageCount() > 1)
            page += "    " + std::to_string(page_ + 1) + "/" + std::to_string(PageCount());
    }
    Set(pageLabel, page);
    if (prevButton) prevButton->SetActive(PageCount() > 1);
    if (nextButton) nextButton->SetActive(PageCount() > 1);
    const bool empty = !achievements_ && request_.scores.empty();
    if (emptyLabel) {
        emptyLabel->GetNode()->SetActive(empty);
        QXUtil::SetText(emptyLabel, Caption("pgs_0013"));
    }
    for (int k = 0; k < kRows; ++k) {
        Row& row = rows[static_cast<std::size_t>(k)];
        if (!row.node) continue;
        // Place in the whole list: the third row (k = 2) of the second page (page_ = 1) is entry
        // 10.
        const std::size_t at = static_cast<std::size_t>(page_ * kRows + k);
        bool shown = false;
        if (achievements_ && at < request_.achievements.size()) {
            const auto& a = request_.achievements[at];
            const auto* entry = GPGSIds::Find(a.id);
            const bool open = a.unlockedUnix != 0;
            Set(row.rankLabel, "");
            // An achievement id with no entry in the table is shown as it is.
            Set(row.nameLabel, entry ? Caption(entry->captionKey) : a.id);
            Set(row.detailLabel, Caption(open ? "pgs_0015" : "pgs_0014"));
            Set(row.valueLabel, open ? DateOf(a.unlockedUnix) : "");
            if (row.icon) row.icon->spriteName = open ? "trophy" : "trophy_locked";
            shown = true;
        } else if (!achievements_ && at < request_.scores.size() && at < kRows) {
            const auto& s = request_.scores[at];
            Set(row.rankLabel, std::to_string(at + 1));
            Set(row.nameLabel, s.name);
            Set(row.detailLabel, DateOf(s.unixTime));
            Set(row.valueLabel, UI_Main::WithThousands(s.score));
            if (row.icon)
                row.icon->spriteName = at < 3 ? "medal_" + std::to_string(at + 1) : "medal";
            shown = true;
        }
        // Rows past the end of the list are hidden, so text left from another tab or page is not
        // seen.
        row.node->SetActive(shown);
    }
}

// Goes back to page 0 even when this tab is already showing; the other tab's button does the same.
void UI_PlayGamesBoard::OnClickButton_Leaderboard() {
    achievements_ = false;
    page_ = 0;
    Refresh();
}

void UI_PlayGamesBoard::OnClickButton_Achievements() {
    achievements_ = true;
    page_ = 0;
    Refresh();
}

void UI_PlayGamesBoard::OnClickButton_PrevPage() {
    // Paging stops at the first and last page and does not wrap.
    if (page_ > 0) --page_;
    Refresh();
}

void UI_PlayGamesBoard::OnClickButton_NextPage() {
    if (page_ + 1 < PageCount()) ++page_;
    Refresh();
}

void UI_PlayGamesBoard::OnClickButton_Close() {
    // Two close calls, say a click and a key, must destroy the node only once.
    if (closed_) return;
    closed_ = true;
    GetNode()->Destroy();
}

void UI_PlayGamesBoard::Update() {
    if (closed_) return;
    const KeyBindings& bindings = KeyBindings::Current();
    for (engine::Key key : GetHost()->GetInput().Keys()) {
        // The player's back keys close the board.
        if (bindings.Is(InputAction::Back, key)) {
            OnClickButton_Close();
            return;
        }
        switch (key) {
            case engine::Key::Left:
                OnClickButton_Leaderboard();
                break;
            case engine::Key::Right:
                OnClickButton_Achievements();
                break;
            case engine::Key::Up:
                OnClickButton_PrevPage();
                break;
            case engine::Key::Down:
                OnClickButton_NextPage();
                break;
            default:
                break;
        }
    }
}

}  // namespace glumhop
