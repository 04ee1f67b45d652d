/*
 * Runs the game-over screen: it adds the run's bonuses, counts the score up and offers a reward
 * chest for coins or a video. SetUI adds the bonuses and sets the chest's price only while
 * isFirstOpen holds; MainAnimation clears that flag after the count-up, so a later opening skips
 * those steps. Leaving needs two flags, joined in CanLeave: isMainAnimationPlaying, which drops
 * when the appear clip started by GameOver_MainAnimation_Start ends, and isEnableClose, which
 * rises after the count-up and falls again while a chest opens. The flags live in UIController, so
 * callbacks can set them without holding the screen.
 */
#include "ui/UI_GameOver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/KeyBindings.h"
#include "core/Debug.h"
#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "services/ADManager.h"
#include "services/GameServiceManager.h"
#include "ui/CaptureScreenShotStatic.h"
#include "ui/ScreenText.h"
#include "ui/UIController.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {
constexpr float kCountUpSeconds = 1.0f;
constexpr const char* kAppearClip = "resurlt_ui_appear";
constexpr const char* kDefaultClip = "resurlt_ui_default";
constexpr const char* kGachaIdleClip = "gacha_idle";
constexpr const char* kGachaOpenClip = "gacha_open";
// Shown when the chest table has nothing left that can be won.
constexpr const char* kNothingToWin = "gameover_0001";

using screen::SetText;
using screen::Caption;
// A float share of a count, truncated toward zero and kept in the int range.
int Share(float percent, int value) {
    // Half of 1,235 is 617.5 and gives 617. The clamp comes before the cast because converting a
    // double outside the int range is undefined.
    const double v = std::trunc(static_cast<double>(percent) * value);
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

bool& UI_GameOver::isFirstOpen() {
    return UIController::gameOverFlags().isFirstOpen;
}
bool& UI_GameOver::isMainAnimationPlaying() {
    return UIController::gameOverFlags().isMainAnimationPlaying;
}
bool& UI_GameOver::isEnableClose() {
    return UIController::gameOverFlags().isEnableClose;
}
int& UI_GameOver::viewCount() {
    return UIController::gameOverFlags().viewCount;
}

void UI_GameOver::Awake() {
    UIMaster::Awake();
    if (auto* tables = TableManager::Instance()) {
        tables->GetConstraints("gacha_price", gachaPrice, 100);
        tables->GetConstraints("gameover_ad_view", adviewValue, 4);
    }
    // Every game over would otherwise be a video one, or none a division.
    adviewValue = std::max(1, adviewValue);
    QXUtil::Resize3vs4(GetNode());
}

void UI_GameOver::OnEnable() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Update_Coin);
    RegisterGameEvent(GameEventType::GameOver_MainAnimation_Start);
    SetUI();
}

void UI_GameOver::OnDisable() {
    QXUtil::Send<GameEventType::Close_GameOverUI>();
    StopAllRoutines();
    UnregisterGameEvent();
    // Counterpart of ViewBanner in OnMainAnimationStart.
    if (auto* ads = ADManager::Instance()) ads->CloseBanner();
}

void UI_GameOver::Update() {
    // Return, Space and the focus keys reach the buttons through the shared
    // focus; the back key closes even under the coins screen, as the screen
    // manager expects.
    for (engine::Key k : GetHost()->GetInput().Keys())
        if (KeyBindings::Current().Is(InputAction::Back, k)) {
            OnClickButton_Close();
            return;
        }
}

void UI_GameOver::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::GameOver_MainAnimation_Start:
            OnMainAnimationStart();
            break;
        case GameEventType::Update_Coin:
            SetText(coinLabel, UI_Main::WithThousands(
                                   std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge))));
            break;
        case GameEventType::ChangeState:
            // When the game returns to Ready the screen hides itself, without asking CanLeave.
            if (std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState ==
                GameState::Ready)
                GetNode()->SetActive(false);
            break;
        default:
            break;
    }
}

void UI_GameOver::SetUI() {
    UserData& user = DataManager::GetData();
    UserData::CommonInfo& info = user.commonInfo;
    TableManager* tables = TableManager::Instance();

    isEnableClose() = false;
    SetText(titleLabel, Caption("lobby_0007"));
    SetText(coinLabel, UI_Main::WithThousands(info.GetCoin()));
    SetText(getCoinLabel, Caption("btn_0022"));

    std::string bonusText;
    // Boost 3 adds a share of the last score, boost 4 a share of the last coins: 230 coins at 0.5
    // give 115, appended to the coin label as " +115". The amounts are credited on the first
    // opening only, or each return to the screen would pay them again; the label's text is rebuilt
    // every time.
    if (info.GetUsedBoostItem() == 3) {
        float trophy = 0.5f;
        tables->GetConstraints("trophy_percent", trophy, 0.5f);
        if (isFirstOpen()) info.InGameResultAddScore(Share(trophy, info.GetLastScore()));
    } else if (info.GetUsedBoostItem() == 4) {
        float wallet = 0.5f;
        tables->GetConstraints("wallet_percent", wallet, 0.5f);
        const int bonus = Share(wallet, info.GetLastCoin());
        if (isFirstOpen()) info.UpdateCoin(bonus);
        bonusText = " +" + UI_Main::WithThousands(bonus);
    }
    // Read after the trophy share has been added, since MainAnimation counts up to this value.
    rewardScoreValue = info.GetLastScore();
    SetText(rCoinLabel, UI_Main::WithThousands(info.GetLastCoin()) + bonusText);
    SetText(rRewardLabel, Caption("lobby_0009"));

    if (info.isNewHighScore) {
        QXUtil::Send<GameEventType::PlaySound>(std::string("SFX_27"));
        SetText(rHishScoreLabel, Caption("lobby_0018"));
        SetActiveIf(newHighScoreFXObj, true);
    } else {
        SetText(rHishScoreLabel, Caption("lobby_0008"));
        SetActiveIf(newHighScoreFXObj, false);
    }

    SetText(playAgainLabel, Caption("btn_0015"));
    SetText(gachaPriceLabel, UI_Main::WithThousands(gachaPrice));
    SetText(gachaAdsLabel, Caption("btn_0004"));

    if (isFirstOpen()) {
        SetText(rScoreLabel, "0");
        // Raised before the appear clip has started, so the buttons that ask CanLeave stay blocked
        // until OnMainAnimationStart has run and the clip has ended.
        isMainAnimationPlaying() = true;
        isRewardGacha = false;
        ++viewCount();
        SetActiveIf(gachaButtonObj, true);
        SetActiveIf(rewardCoin, false);
        SetActiveIf(rewardItem, false);
        SetActiveIf(rewardCharacter, false);
        // The counter was raised just above, so from 0 and with adviewValue 4, the 4th, 8th and
        // 12th first openings offer the chest for a video and those between for coins. With 1,
        // each of them is a video one.
        isAdView = viewCount() % adviewValue == 0;
        SetActiveIf(gachaPriceLabel, !isAdView);
        SetActiveIf(gachaAdsLabel, isAdView);
        if (gachaAnim) gachaAnim->Play(kGachaIdleClip);
        if (mainAnim) mainAnim->Play(kDefaultClip);
        StartRoutine("MainAnimation", MainAnimation());
    } else {
        isEnableClose() = true;
        // A chest already opened for this game over is not offered again when the player comes
        // back to the screen.
        SetActiveIf(gachaButtonObj, !isRewardGacha);
    }
    ReportRun();
}

// Takes the score from the record, so SetUI calls it last, once any trophy share has been added.
// The achievements get the score and the coins under two action types each; the leaderboard is
// skipped when there is no service.
void UI_GameOver::ReportRun() {
    UserData& user = DataManager::GetData();
    const auto& table = UserDataContext::achievementTable();
    const int score = user.commonInfo.GetLastScore();
    const int coins = user.commonInfo.GetLastCoin();
    auto& a = user.achievementInfo;
    a.UpdateData(table, UserActionType::GSCORE, score);
    a.UpdateData(table, UserActionType::ASCORE, score);
    a.UpdateData(table, UserActionType::GCOIN, coins);
    a.UpdateData(table, UserActionType::ACOIN, coins);
    a.UpdateData(table, UserActionType::CHAR, user.characterInfo.currentCharacter);
    a.UpdateData(table, UserActionType::PLAY, 1);
    if (GameServiceManager* gsm = GameServiceManager::Instance()) gsm->UpdateLeaderBoardScore(score);
}

// Worked out from the elapsed time, not step by step, so the pace does not depend on the frame
// rate: for 1,250 points, 0.5 s gives 625 and 1 s or more gives exactly 1,250.
int UI_GameOver::CountUpValue(int end, float elapsed) {
    const double t = std::clamp(static_cast<double>(elapsed) / kCountUpSeconds, 0.0, 1.0);
    return static_cast<int>(std::trunc(static_cast<double>(end) * t));
}

engine::Routine UI_GameOver::MainAnimation() {
    float elapsed = 0.0f;
    const int end = rewardScoreValue;
    while (true) {
        // The first frame shows 0.
        SetText(rScoreLabel, UI_Main::WithThousands(CountUpValue(end, elapsed)));
        // Tested after the label is written, so the full score is on screen before the loop ends.
        if (elapsed >= kCountUpSeconds) break;
        co_await engine::NextFrame{};
        elapsed = std::min(kCountUpSeconds, elapsed + GetHost()->GetTime().deltaTime);
    }
    // The capture starts only now, when the label holds the full score.
    StartRoutine("Capture", CaptureScreenShotStatic::Capture(nullptr));
    // From here on SetUI treats the screen as opened before: no bonus is added and no count-up
    // runs.
    isFirstOpen() = false;
    isEnableClose() = true;
}

void UI_GameOver::OnMainAnimationStart() {
    GameManager::ViewInterstitail();
    if (auto* ads = ADManager::Instance()) ads->ViewBanner();
    // Without an animation, or with a clip that does not start, no end callback would come. The
    // flag is then cleared by hand, or CanLeave would stay false and the buttons dead.
    if (!mainAnim) {
        isMainAnimationPlaying() = false;
        return;
    }
    mainAnim->onEnd = [](const std::string& clip) {
        if (clip == kAppearClip) isMainAnimationPlaying() = false;
    };
    if (!mainAnim->Play(kAppearClip)) isMainAnimationPlaying() = false;
}

bool UI_GameOver::CanLeave() const {
    return !isMainAnimationPlaying() && isEnableClose();
}

void UI_GameOver::OnClickButton_Gacha() {
    if (isMainAnimationPlaying()) return;
    if (isAdView) {
        auto* ads = ADManager::Instance();
        if (!ads) {
            QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
            return;
        }
        // The video ends at some later time, so the callback goes through a Ref and opens the
        // chest only if the screen can still be reached.
        engine::Ref<UI_GameOver> self(this);
        ads->ViewVideo(ADType::GameOver, [self](bool rewarded) {
            if (!rewarded) {
                QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
                return;
            }
            QXUtil::Send<GameEventType::ViewAD_Result>();
            if (UI_GameOver* screen = self.Get()) screen->RewardGacha(false);
        });
        return;
    }
    if (DataManager::GetData().commonInfo.GetCoin() >= gachaPrice)
        RewardGacha(true);
    else
        QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0005"));
}

// Draws an entry by weight, then takes the prize from the first row with that entry's idx, so
// several entries can lead to one prize. An owned character is drawn again. Null means that no
// entry with a positive weight leads to a prize that can be given.
const Gacha_Node* UI_GameOver::DrawGacha(const std::vector<std::shared_ptr<Gacha_Node>>& rows,
                                         engine::Random& random,
                                         const std::function<bool(const Gacha_Node&)>& owned) {
    auto firstOf = [&rows](int idx) -> const Gacha_Node* {
        for (const auto& r : rows)
            if (r && r->idx == idx) return r.get();
        return nullptr;
    };
    // Whether a draw can end: some entry names a row that is not an owned
    // character. Without one the redraws would never stop.
    long long total = 0;
    bool drawable = false;
    for (const auto& r : rows) {
        if (!r || r->probability <= 0) continue;
        total += r->probability;
        // Not null: the row r itself carries the idx being looked for. The same holds for the
        // drawn entry further down.
        const Gacha_Node* named = firstOf(r->idx);
        drawable = drawable || !(named->reward_type == GachaRewardType::CHAR && owned(*named));
    }
    if (!drawable) return nullptr;
    // The range is given as an int, so the sum, kept in a long long, is capped at 1,073,741,824
    // before the cast.
    const int capped = static_cast<int>(std::min<long long>(total, 1 << 30));
    while (true) {
        long long pick = random.Range(0, capped);
        const Gacha_Node* entry = nullptr;
        for (const auto& r : rows) {
            if (!r || r->probability <= 0) continue;
            // Each weight is taken off the pick until it falls below zero: with weights 50, 30 and
            // 20, a pick of 60 becomes 10, then -20, and selects the second entry. A pick of 49
            // selects the first, and 50 the second. A pick that outlasts all the weights selects
            // nothing and is drawn again.
            pick -= r->probability;
            if (pick < 0) {
                entry = r.get();
                break;
            }
        }
        if (!entry) continue;
        const Gacha_Node* row = firstOf(entry->idx);
        if (row->reward_type == GachaRewardType::CHAR && owned(*row)) continue;
        return row;
    }
}

void UI_GameOver::RewardGacha(bool isCoinPrice) {
    UserData& user = DataManager::GetData();
    TableManager* tables = TableManager::Instance();
    isEnableClose() = false;
    // The price is taken before the draw and given back below if the draw finds nothing. A chest
    // opened for a video passes false, so nothing is taken or returned.
    if (isCoinPrice) user.commonInfo.UpdateCoin(-gachaPrice);

    const auto data = tables->GetData();
    // A character the tables do not hold cannot be granted: it counts as
    // owned, so it is drawn again.
    const Gacha_Node* row =
        data ? DrawGacha(data->gacha_list, GetHost()->GetRandom(),
                         [&](const Gacha_Node& r) {
                             return user.characterInfo.HasCharacter(r.reward_id) ||
                                    !tables->GetCharacterList(r.reward_id);
                         })
             : nullptr;
    if (!row) {
        // Nothing left to win: the chest pays its price back and stays shut.
        Debug::LogWarning("the reward chest has nothing left to draw");
        if (isCoinPrice) user.commonInfo.UpdateCoin(gachaPrice);
        QXUtil::Send<GameEventType::ShowAlertMessage>(Caption(kNothingToWin));
        isEnableClose() = true;
        return;
    }

    // A coin prize is only noted here and credited in finish, so the total does not give it away
    // before the chest has opened. Boosts and characters are granted at once.
    int coins = 0;
    switch (row->reward_type) {
        case GachaRewardType::BOOST:
            for (const auto& b : data->boost_list)
                if (b && b->idx == row->reward_id) {
                    if (itemSprite) itemSprite->spriteName = b->boost_resource;
                    break;
                }
            SetActiveIf(rewardItem, true);
            user.commonInfo.UpdateItem(row->reward_id, 1);
            break;
        case GachaRewardType::CHAR:
            if (auto c = tables->GetCharacterList(row->reward_id)) {
                const std::string_view atlas = EnumName(c->char_atlas_name);
                QXUtil::ChangeSprite(
                    face1Sprite, atlas,
                    QXUtil::ToCharacterSpriteName(*c, CharacterSpriteName::Idle_1));
                QXUtil::ChangeSprite(
                    face2Sprite, atlas,
                    QXUtil::ToCharacterSpriteName(*c, CharacterSpriteName::Idle_2));
                QXUtil::ChangeSprite(
                    footSprite, atlas,
                    QXUtil::ToCharacterSpriteName(*c, CharacterSpriteName::Foot_Idle));
                SetActiveIf(rewardCharacter, true);
                // Won, not bought: a character the tables price in coins
                // costs nothing here.
                user.characterInfo.GrantCharacter(*c);
            }
            break;
        case GachaRewardType::COIN:
            coins = row->reward_count;
            SetText(rewardCoinValueLabel, UI_Main::WithThousands(coins));
            SetActiveIf(rewardCoin, true);
            break;
    }
    isRewardGacha = true;
    QXUtil::Send<GameEventType::PlaySound>(std::string("SFX_6"));
    // Holds the coin count by value and not the screen, so the clip's callback needs nothing from
    // this call once it has returned.
    auto finish = [coins] {
        if (coins != 0) DataManager::GetData().commonInfo.UpdateCoin(coins);
        isEnableClose() = true;
    };
    if (!gachaAnim) {
        finish();
        return;
    }
    gachaAnim->onEnd = [finish](const std::string& clip) {
        if (clip == kGachaOpenClip) finish();
    };
    if (!gachaAnim->Play(kGachaOpenClip)) {
        // The callback is dropped before finish is called directly, so the coins cannot be paid
        // twice.
        gachaAnim->onEnd = nullptr;
        finish();
    }
}

void UI_GameOver::OnClickButton_Play() {
    if (!CanLeave()) return;
    QXUtil::Send<GameEventType::DeathScene_End>();
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
}

void UI_GameOver::OnClickButton_Close() {
    if (!CanLeave()) return;
    QXUtil::Send<GameEventType::DeathScene_End>();
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_GameOver);
}

void UI_GameOver::OnClickButton_Share() {
    if (!CanLeave()) return;
    CaptureScreenShotStatic::SendScrenShot();
}

void UI_GameOver::OnClickButton_Shop() {
    if (!CanLeave()) return;
    // Unlike play and close, this sends no DeathScene_End: the game over goes on beneath the coins
    // screen.
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Currency);
}

}  // namespace glumhop
