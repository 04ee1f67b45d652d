/*
 * Fills the lobby from the player's record and the tables, and turns its buttons into events.
 * SetUI runs on each enable and writes captions, coins, character layers and boost slots, then
 * centres the carousel on the chosen boost. From then on the carousel's centre callback does the
 * choosing: arrows, wheel and keys only ask mCenter to centre a slot, and OnCenteredItem records
 * the result. The callback is taken off while SetUI positions the carousel and again on disable.
 */
#include "ui/UI_Main.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Animation.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gameplay/BackGroundManager.h"
#include "services/GameServiceManager.h"

namespace glumhop {

namespace {
constexpr const char* kHighScoreTitle = "lobby_0015";
constexpr const char* kEmptyItem = "boost_0000";
constexpr const char* kLobbyAtlas = "Lobby";

std::vector<std::shared_ptr<Boost_Node>> BoostRows() {
    const auto table = TableManager::Instance()->GetData();
    return table ? table->boost_list : std::vector<std::shared_ptr<Boost_Node>>{};
}

// The first row with this idx, or null when the table is missing or has none; callers then leave
// the picture as it is.
std::shared_ptr<Boost_Node> BoostRow(int idx) {
    for (const auto& row : BoostRows())
        if (row && row->idx == idx) return row;
    return nullptr;
}

// Sizes a sprite to its picture's own pixel size in the field's atlases,
// when a field is there to know them.
void SizeToPicture(engine::Host& host, engine::Sprite* sprite) {
    // The lookup uses the sprite's current atlas and picture names, so call this after
    // ChangeSprite. When the field, atlas or picture is not found the old size stays.
    if (!sprite) return;
    const auto* bg = host.FindObjectOfType<BackGroundManager>();
    const engine::Atlas* atlas = bg ? bg->GetAtlas(std::string_view(sprite->atlasName)) : nullptr;
    if (!atlas) return;
    if (const auto* data = atlas->Find(sprite->spriteName)) {
        sprite->width = static_cast<float>(data->rect.w);
        sprite->height = static_cast<float>(data->rect.h);
    }
}
}  // namespace

std::string UI_Main::WithThousands(long long value) {
    const bool negative = value < 0;
    // Negated as unsigned because the lowest long long has no positive counterpart; the
    // wrap-around gives its true magnitude.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 (six left) and at i = 4 (three left). The i > 0 test keeps "123456" from starting with
        // one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

int UI_Main::SlotIndex(const engine::Node* slot) {
    if (!slot) return 0;
    const std::string& name = slot->Name();
    int n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number: "3" gives 3, while "3a" and an empty name give 0.
    return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}

// Gives 0 when there is no carousel or nothing is centred; the arrows rely on that to wrap to an
// end slot.
int UI_Main::CentredIndex() const {
    return SlotIndex(mCenter ? mCenter->CenteredObject() : nullptr);
}

void UI_Main::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
    // The carousel's slots draw in a clipping panel of their own, at the
    // screen's depth so they keep their place among its widgets.
    if (mScrollView && mScrollView->content)
        if (auto* clip = mScrollView->content->GetComponent<engine::Panel>())
            clip->depth = mPanel ? mPanel->depth : clip->depth;
    if (mScrollView) {
        // The wheel steps round the carousel as the arrows do.
        mScrollView->onWheel = [this](int steps) {
            // Positive steps go left and negative ones right, one arrow click per step.
            for (int i = 0; i < steps; ++i) OnClickButton_LeftItem();
            for (int i = 0; i > steps; --i) OnClickButton_RightItem();
        };
    }
}

void UI_Main::OnEnable() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::OnView_Main);
    SetUI();
}

void UI_Main::OnDisable() {
    UnregisterGameEvent();
    // The callback holds this screen's pointer, so it is taken off when the screen is hidden;
    // SetUI puts it back at the next showing.
    if (mCenter) mCenter->ClearOnCenter();
}

void UI_Main::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::OnView_Main:
            if (itemScrollObj) itemScrollObj->SetActive(true);
            break;
        case GameEventType::ChangeState: {
            const auto [state] = ReadEventArgs<GameEventType::ChangeState>(ge);
            // The lobby hides itself once the game reaches Ready, which also runs its disable
            // step.
            if (state.currentState == GameState::Ready) GetNode()->SetActive(false);
            break;
        }
        default:
            break;
    }
}

void UI_Main::SetUI() {
    TableManager* tables = TableManager::Instance();
    UserData& data = DataManager::GetData();
    const UserData::CommonInfo& common = data.commonInfo;

    if (highScoreTitleLabel)
        QXUtil::SetText(highScoreTitleLabel, tables->GetCaption(kHighScoreTitle));
    if (coinLabel) QXUtil::SetText(coinLabel, WithThousands(common.GetCoin()));
    if (highScoreLabel) QXUtil::SetText(highScoreLabel, WithThousands(common.GetHighScore()));

    auto character = tables->GetCharacterList(data.characterInfo.currentCharacter);
    // A current character with no row falls back to the table's first one, so the layers still get
    // a picture.
    if (!character && tables->GetData() && !tables->GetData()->character_list.empty())
        character = tables->GetData()->character_list.front();
    if (character) {
        const std::string_view atlas = EnumName(character->char_atlas_name);
        auto layer = [&](engine::Sprite* slot, CharacterSpriteName kind) {
            QXUtil::ChangeSprite(slot, atlas, QXUtil::ToCharacterSpriteName(*character, kind));
        };
        layer(face1Sprite, CharacterSpriteName::Idle_1);
        layer(face2Sprite, CharacterSpriteName::Idle_2);
        layer(footSprite, CharacterSpriteName::Foot_Idle);
    }

    const int chosen = common.GetCurrentBoostItem();
    // Zero or less means no boost is chosen and shows the empty picture.
    if (chosen <= 0) {
        QXUtil::ChangeSprite(currentItemSprite, kLobbyAtlas, kEmptyItem);
    } else if (const auto row = BoostRow(chosen)) {
        QXUtil::ChangeSprite(currentItemSprite, kLobbyAtlas, row->boost_resource);
    }

    const auto rows = BoostRows();
    // Slot k shows the k-th row, while centring goes by the slot's name, so picture and choice
    // agree only when the rows run idx 1 to 5 in order. Rows beyond the five slots are not shown.
    for (std::size_t k = 0; k < rows.size() && k < itemSlotObj.size(); ++k) {
        const auto& row = rows[k];
        if (!row) continue;
        engine::Sprite* picture = itemSlotSprite[k];
        engine::Label* count = itemSlotLabel[k];
        if (common.HasItem(row->idx)) {
            QXUtil::ChangeSprite(picture, kLobbyAtlas, row->boost_resource);
            if (count) QXUtil::SetText(count, std::to_string(common.GetItemCount(row->idx)));
        } else {
            // A boost the player has none of shows its "_Grey" picture and a blank count.
            QXUtil::ChangeSprite(picture, kLobbyAtlas, row->boost_resource + "_Grey");
            if (count) QXUtil::SetText(count, "");
        }
        SizeToPicture(*GetHost(), picture);
    }

    if (itemButtonObj) itemButtonObj->SetActive(false);
    if (itemScrollObj) itemScrollObj->SetActive(true);

    if (questAnim) {
        const auto* quest = data.questInfo.CurrentQuest();
        questAnim->Play(quest && quest->IsCompleteQuest() ? "Quest_Complete" : "Quest_Idle");
    }

    // Open on the chosen item, else the first slot, without choosing anything.
    if (mScrollView) {
        // Taken off before centring, since OnCenteredItem would enable or disable a boost just
        // because the lobby opened. It also stops a second callback from piling up when SetUI runs
        // again.
        if (mCenter) mCenter->ClearOnCenter();
        // Boost 3 opens on array place 2; 0, or an idx above 5, opens on place 0.
        const std::size_t at =
            chosen >= 1 && chosen <= kSlotCount ? static_cast<std::size_t>(chosen - 1) : 0;
        if (itemSlotObj[at]) {
            mScrollView->CenterOn(itemSlotObj[at]);
            // Scaled by hand, as the callback that does it is off at this point.
            ScaleSlots(itemSlotObj[at]);
        }
    }

    ActiveMovingCamera(false);
    // Put back last, so that only centring after this point changes the choice.
    if (mCenter) mCenter->AddOnCenter([this](engine::Node* slot) { OnCenteredItem(slot); });
}

// Centring is choosing: a boost the player holds becomes the current one, and centring one they
// lack drops the choice.
void UI_Main::OnCenteredItem(engine::Node* slot) {
    if (!slot) return;
    const int n = SlotIndex(slot);
    ScaleSlots(slot);
    UserData::CommonInfo& common = DataManager::GetData().commonInfo;
    if (common.HasItem(n)) {
        common.EnableItem(n);
        if (const auto row = BoostRow(n))
            QXUtil::ChangeSprite(currentItemSprite, kLobbyAtlas, row->boost_resource);
    } else {
        common.DisableItem();
    }
}

void UI_Main::ScaleSlots(const engine::Node* centred) {
    for (engine::Node* s : itemSlotObj) {
        if (!s) continue;
        // Slots are matched by name, so names must differ; `centred` must not be null, which both
        // callers check first.
        const float scale = s->Name() == centred->Name() ? kCentredScale : kSideScale;
        s->SetLocalScale({scale, scale, scale});
    }
}

void UI_Main::OnClickButton_LeftItem() {
    if (!mCenter) return;
    const int n = CentredIndex();
    // Slot names count from 1 and the array from 0, so the left neighbour of n is at n - 2: slot
    // "3" goes to place 1, slot "2". From "1", or with nothing centred, it wraps to the last slot.
    const std::size_t target = n > 1 ? static_cast<std::size_t>(n - 2) : itemSlotObj.size() - 1;
    if (target < itemSlotObj.size()) mCenter->CenterOn(itemSlotObj[target]);
}

void UI_Main::OnClickButton_RightItem() {
    if (!mCenter) return;
    const int n = CentredIndex();
    // The right neighbour of slot n sits at place n: "3" goes to place 3, slot "4". From "5" the
    // test 6 <= 5 fails and it wraps to place 0; with nothing centred, n = 0 gives the first slot
    // too.
    const std::size_t target =
        n + 1 <= static_cast<int>(itemSlotObj.size()) ? static_cast<std::size_t>(n) : 0;
    if (target < itemSlotObj.size()) mCenter->CenterOn(itemSlotObj[target]);
}

void UI_Main::OnClickButton_Start() {
    ActiveMovingCamera(true);
    // Runs before the start event is sent, so whatever handles the event finds the stage info
    // already initialised.
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
}

void UI_Main::OnClickButton_Config() {
    DataManager::SetUserData();
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Config);
}

void UI_Main::OnClickButton_Currency() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Currency);
}

void UI_Main::OnClickButton_Shop() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Shop);
}

void UI_Main::OnClickButton_Quest() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Quest);
}

void UI_Main::OnClickButton_LeaderBoard() {
    // The service's board, signing in first when needed; a failed sign-in is
    // told the platform's way.
    const bool ios = GetHost()->Device().platform == engine::RuntimePlatform::IPhonePlayer;
    // Captures the platform flag by value and nothing of the screen, so it can still be called
    // after this function has returned.
    auto failed = [ios] {
        QXUtil::Send<GameEventType::ShowAlertMessage>(
            TableManager::Instance()->GetCaption(ios ? "warning_0001" : "warning_0002"));
    };
    if (GameServiceManager* gsm = GameServiceManager::Instance()) {
        gsm->ShowLeaderBoardUI(failed);
    } else {
        failed();
    }
}

void UI_Main::OnClickButton_CurrentItem() {
    if (itemButtonObj) itemButtonObj->SetActive(false);
    if (itemScrollObj) itemScrollObj->SetActive(true);
}

void UI_Main::Update() {
    const engine::Input& input = GetHost()->GetInput();
    // Keys count only while the lobby is on top, so a screen opened over it does not turn the
    // carousel underneath.
    if (input.Keys().empty() || !IsTopScreen()) return;
    for (engine::Key key : input.Keys()) {
        switch (key) {
            case engine::Key::Left:
                OnClickButton_LeftItem();
                break;
            case engine::Key::Right:
                OnClickButton_RightItem();
                break;
            default:
                break;
        }
    }
}

// SetUI turns the camera movement off for the lobby and the start button turns it on.
void UI_Main::ActiveMovingCamera(bool enable) const {
    // Only a field that is there: the lobby never lays one out itself.
    if (auto* bg = GetHost()->FindObjectOfType<BackGroundManager>()) bg->ActiveMovingCamera(enable);
}

}  // namespace glumhop
