#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "services/LocalPlayGames.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The desktop play-games service's own screen: the best local scores with
// names and dates, and the achievements, locked or unlocked (with the date),
// on two tabs. Left/Right switch tabs, Up/Down turn the pages, Escape or
// Return close it.
class UI_PlayGamesBoard : public UIMaster {
public:
    static constexpr int kRows = 8;

    UI_PlayGamesBoard() : UIMaster("UI_PlayGamesBoard") {}

    struct Row {
        engine::Node* node = nullptr;
        engine::Ref<engine::Sprite> icon;
        engine::Ref<engine::Label> rankLabel;
        engine::Ref<engine::Label> nameLabel;
        engine::Ref<engine::Label> detailLabel;
        engine::Ref<engine::Label> valueLabel;
    };

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> playerLabel;
    engine::Ref<engine::Label> emptyLabel;
    engine::Ref<engine::Label> pageLabel;
    engine::Ref<engine::Label> leaderboardTabLabel;
    engine::Ref<engine::Label> achievementsTabLabel;
    engine::Ref<engine::Sprite> leaderboardTab;
    engine::Ref<engine::Sprite> achievementsTab;
    engine::Ref<engine::Label> closeLabel;
    engine::Node* prevButton = nullptr;
    engine::Node* nextButton = nullptr;
    std::array<Row, kRows> rows{};

    void Awake() override;
    void Update() override;
    bool KeepsUpDown() const override { return true; }

    void Begin(PlayGamesBoardRequest request);
    void OnClickButton_Leaderboard();
    void OnClickButton_Achievements();
    void OnClickButton_PrevPage();
    void OnClickButton_NextPage();
    void OnClickButton_Close();

    bool ShowingAchievements() const { return achievements_; }
    int Page() const { return page_; }
    int PageCount() const;

    // "2026-12-25" of a Unix time, UTC.
    static std::string DateOf(std::int64_t unixTime);

private:
    void Refresh();

    PlayGamesBoardRequest request_;
    bool achievements_ = false;
    int page_ = 0;
    bool closed_ = false;
};

}  // namespace glumhop
