/*
 * Runs the carousel in which the player browses, unlocks and picks characters. When a card settles
 * at the centre, OnCenterChild works out submitState and dresses the button to match;
 * OnClickButton_Submit then acts on that state. Ownership, watch counts and coins live in the user
 * data, whose events return through HandleGameEvent to refresh the screen. currentCharacterTable
 * is null while no card is settled, and submitting then does nothing. A link visit has two halves:
 * the submit opens the page and sets pendingLink_, and CompleteLinkVisit finishes it when the
 * player returns or the shop is enabled.
 */
#include "ui/UI_Shop.h"

#include <algorithm>

#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "core/QXUtil.h"
#include "core/VersionCheck.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"
#include "services/ADManager.h"
#include "services/Links.h"
#include "ui/Item_CharacterList.h"
#include "ui/ScreenText.h"
#include "ui/UIController.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {
constexpr const char* kTitle = "lobby_0002";
constexpr const char* kInUse = "btn_0006";
constexpr const char* kSelect = "btn_0007";
constexpr const char* kFree = "btn_0004";
constexpr const char* kLocked = "btn_0016";
constexpr const char* kVisitLink = "btn_0017";
constexpr const char* kStillLocked = "warning_0004";
constexpr const char* kTooFewCoins = "warning_0005";
constexpr const char* kVideoFailed = "warning_0007";
// Seconds a step of the arrows, the keys or the wheel eases over.
constexpr float kStepSeconds = 0.2f;

using screen::Caption;
void SetShown(engine::Component* c, bool shown) {
    if (c) c->GetNode()->SetActive(shown);
}
// Reads the node's own switch, the one SetShown sets, and not whether its parents are active.
bool Shown(const engine::Component* c) {
    return c && c->GetNode()->ActiveSelf();
}
void Alert(const char* key) {
    QXUtil::Send<GameEventType::ShowAlertMessage>(Caption(key));
}
// Two breaks watched of a price of 5 read "2/5".
std::string Count(int watched, int price) {
    return std::to_string(watched) + "/" + std::to_string(price);
}
}  // namespace

// Takes the address from the stored version document, but only if the document can be read and the
// links helper allows its address. If a step fails, the fallback address is used.
std::string UI_Shop::LinkAddress() {
    // The document start-up read and kept under its preference key.
    if (QXUtil::Prefs_HasKey("VersionCheck"))
        if (const auto doc = VersionCheck::Read(QXUtil::Prefs_Get("VersionCheck", "")))
            if (Links::IsAllowed(doc->Target_Url)) return doc->Target_Url;
    return Links::Addresses().linkCharacterFallback;
}

void UI_Shop::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
    CreateScrollView();
    // The hooks come after the cards are built. The drag hook clears what the centre hook fills
    // in, so between the two no character can be submitted.
    if (mScrollView) mScrollView->onDragStarted = [this] { OnDragStart(); };
    if (mCenter) mCenter->AddOnCenter([this](engine::Node* card) { OnCenterChild(card); });
}

// Makes a card for each usable row of the character table, in table order. A list that already has
// cards is left alone, so a second call adds no duplicates. If the table or the template is
// missing the list stays empty, which the code using listItems has to bear.
void UI_Shop::CreateScrollView() {
    if (!mWarpContent || !listItems.empty()) return;
    auto* tables = TableManager::Instance();
    const auto data = tables ? tables->GetData() : nullptr;
    auto* bundles = AssetBundleManager::Instance();
    const auto tmpl = bundles ? bundles->Load_Template(TemplateName::Item_CharacterList) : nullptr;
    if (!data || !tmpl) return;
    engine::Node* parent = mWarpContent->GetNode();
    for (const auto& row : data->character_list) {
        if (!row) continue;
        engine::Node* made = tmpl->Instantiate(parent);
        if (!made) continue;
        made->SetLayerRecursively(parent->Layer());
        auto* card = made->GetComponent<Item_CharacterList>();
        if (!card) continue;
        card->SetItem(row);
        // A click on a card at the side brings it to the centre.
        if (auto* button = made->GetComponent<engine::Button>())
            button->AddOnClick([this, card] { OnClickCard(card); });
        listItems.push_back(card);
    }
    // Once, after the loop, so that the layout covers all the new cards.
    mWarpContent->Reposition();
}

void UI_Shop::OnEnable() {
    RegisterGameEvent(GameEventType::Update_Coin);
    RegisterGameEvent(GameEventType::Watch_Ads_Character_Complete);
    RegisterGameEvent(GameEventType::Purchased_Character);
    RegisterGameEvent(GameEventType::Update_CharacterIndex);
    RegisterGameEvent(GameEventType::Update_Character_Move_Url);
    RegisterGameEvent(GameEventType::ChangeState);
    // The order matters: SetUI clears the centred character, and CompleteLinkVisit then grants a
    // free one directly. The handlers are registered before both, so the events of that grant are
    // heard.
    SetUI();
    CompleteLinkVisit();
}

// pendingLink_ is kept on purpose of the flow: a visit begun before the shop was hidden is
// completed at the next OnEnable. Stopping the routines drops a delayed centring that has not yet
// run.
void UI_Shop::OnDisable() {
    UnregisterGameEvent();
    StopAllRoutines();
}

void UI_Shop::OnApplicationPause(bool paused) {
    // Back from the browser.
    if (!paused && GetNode()->ActiveInHierarchy()) CompleteLinkVisit();
}

// Goes back to the state in which nothing is centred: no name, no button, no current row.
// OnCenterChild fills these in again once CenterOnCurrent has brought the card to the middle.
void UI_Shop::SetUI() {
    QXUtil::SetText(titleLabel, Caption(kTitle));
    QXUtil::SetText(coinLabel, UI_Main::WithThousands(DataManager::GetData().commonInfo.GetCoin()));
    QXUtil::SetText(charNameLabel, "");
    if (submitButtonObj) submitButtonObj->SetActive(false);
    centeredObj = nullptr;
    currentCharacterTable = nullptr;

    const int current = DataManager::GetData().characterInfo.currentCharacter;
    if (Item_CharacterList* card = CardOf(current); card && mScrollView) {
        // In place at once, so the first frames show it; the centring that
        // reports it follows.
        centringQuietly_ = true;
        mScrollView->CenterOn(card->GetNode());
        centringQuietly_ = false;
        // Forgets the quiet centring, so the scroll view does not hold this card as already
        // centred when CenterOnCurrent asks for it again.
        mScrollView->centeredChild = nullptr;
    }
    StartRoutine("CenterOnCurrent", CenterOnCurrent(current));
}

// Waits kCentreDelay seconds, then centres aloud, which leads to OnCenterChild. A current
// character without a card falls back to the first card, so the screen still gets a name and a
// button.
engine::Routine UI_Shop::CenterOnCurrent(int characterIndex) {
    co_await engine::Seconds{kCentreDelay};
    Item_CharacterList* card = CardOf(characterIndex);
    if (!card && !listItems.empty()) card = listItems.front();
    // A finger already on the carousel decides where it stops.
    if (card && mScrollView && !mScrollView->isDragging) mScrollView->CenterOn(card->GetNode());
}

Item_CharacterList* UI_Shop::CardOf(int characterIndex) const {
    for (Item_CharacterList* card : listItems)
        if (card && card->GetCharacterIndex() == characterIndex) return card;
    return nullptr;
}

Item_CharacterList* UI_Shop::CardOfNode(const engine::Node* node) const {
    for (Item_CharacterList* card : listItems)
        if (card && card->GetNode() == node) return card;
    return nullptr;
}

// From here until a card settles, currentCharacterTable is null, which disarms both the submit
// button and the event branches that depend on a centred character. The index -1 tells listeners
// that no card is centred.
void UI_Shop::OnDragStart() {
    QXUtil::SetText(charNameLabel, "");
    if (submitButtonObj) submitButtonObj->SetActive(false);
    currentCharacterTable = nullptr;
    QXUtil::Send<GameEventType::Centered_CharacterList>(std::int32_t{-1});
}

// Derives the button from the centred character in a fixed order: state, card sizes, captions,
// then the event with its index. It can be called again for the same card, as the link event does,
// to redraw after a change of ownership.
void UI_Shop::OnCenterChild(engine::Node* node) {
    if (centringQuietly_) return;
    Item_CharacterList* card = CardOfNode(node);
    if (!card || !card->tableData) return;
    centeredObj = card;
    currentCharacterTable = card->tableData;
    const Character_Node& row = *currentCharacterTable;
    UserData::CharacterInfo& info = DataManager::GetData().characterInfo;
    QXUtil::SetText(charNameLabel, Caption(row.char_caption));
    if (submitButtonObj) submitButtonObj->SetActive(true);

    // The first match wins. The character in use is tested before owned ones, or it would be
    // offered for selection again; ownership comes before the lock, so a GACHA character that was
    // won can be selected although its type is otherwise locked.
    if (row.idx == info.currentCharacter)
        submitState = SubmitState::Used;
    else if (info.HasCharacter(row.idx))
        submitState = SubmitState::Have;
    else if (row.char_type == CharacterPurchaseType::GACHA || !Item_CharacterList::IsUnlocked(row))
        submitState = SubmitState::Locked;
    else
        submitState = SubmitState::Enable_Purchase;

    // Scaled first: a grant below ends the centring early.
    for (Item_CharacterList* c : listItems) {
        if (!c || !c->childTransform) continue;
        const float s = c == card ? kCentredScale : kSideScale;
        c->childTransform->SetLocalScale({s, s, s});
    }

    // All three are hidden first, as they share the button and the previous card may have left
    // another one showing.
    SetShown(submitCommon, false);
    SetShown(submitCoin, false);
    SetShown(submitAds, false);
    switch (submitState) {
        case SubmitState::Used:
            SetShown(submitCommon, true);
            QXUtil::SetText(submitCommon, Caption(kInUse));
            break;
        case SubmitState::Have:
            SetShown(submitCommon, true);
            QXUtil::SetText(submitCommon, Caption(kSelect));
            break;
        case SubmitState::Enable_Purchase:
            switch (row.char_type) {
                case CharacterPurchaseType::ADS: {
                    SetShown(submitAds, true);
                    if (info.GetWatchCount(row.idx) >= row.char_price) {
                        // Earned on an earlier visit: granted now; the grant's
                        // own events redraw the screen.
                        info.PurchasedCharacter(row);
                        return;
                    }
                    ShowAdsCount(row);
                    break;
                }
                case CharacterPurchaseType::COIN:
                    SetShown(submitCoin, true);
                    QXUtil::SetText(submitCoin, UI_Main::WithThousands(row.char_price));
                    break;
                case CharacterPurchaseType::FREE:
                    // Taken with the button, so it says so.
                    SetShown(submitCommon, true);
                    QXUtil::SetText(submitCommon, Caption(kFree));
                    break;
                default:
                    break;
            }
            break;
        case SubmitState::Locked:
            SetShown(submitCommon, true);
            QXUtil::SetText(submitCommon,
                            Caption(Item_CharacterList::HasLink(row) && !row.quest_open ? kVisitLink
                                                                                        : kLocked));
            break;
    }

    QXUtil::Send<GameEventType::Centered_CharacterList>(std::int32_t{row.idx});
}

void UI_Shop::ShowAdsCount(const Character_Node& row) {
    QXUtil::SetText(submitAds, Count(DataManager::GetData().characterInfo.GetWatchCount(row.idx),
                                     row.char_price));
}

// Trusts the submitState left by OnCenterChild or by the purchase event and does not work it out
// again; only prices and watch counts are checked afresh at the click.
void UI_Shop::OnClickButton_Submit() {
    if (!currentCharacterTable) return;
    // A copy, not a reference to the member: a purchase raises events, and these may replace or
    // clear currentCharacterTable while the row is still in use.
    const std::shared_ptr<Character_Node> row = currentCharacterTable;
    UserData& user = DataManager::GetData();
    UserData::CharacterInfo& info = user.characterInfo;
    switch (submitState) {
        case SubmitState::Locked:
            // Only a character with a link and no quest_open can be unlocked by a visit, and a
            // GACHA one never. pendingLink_ is set only if the page was opened, so a refused
            // opener grants nothing.
            if (Item_CharacterList::HasLink(*row) && !row->quest_open &&
                row->char_type != CharacterPurchaseType::GACHA) {
                // The visit counts once the player is back in the game.
                if (Links::Open(LinkAddress(), "link character page")) pendingLink_ = row->idx;
            } else {
                Alert(kStillLocked);
            }
            break;
        case SubmitState::Enable_Purchase:
            switch (row->char_type) {
                case CharacterPurchaseType::ADS: {
                    // Also the way in for HandleGameEvent after the last break: the count has
                    // reached the price, so the character is granted and no further break starts.
                    if (info.GetWatchCount(row->idx) >= row->char_price) {
                        info.PurchasedCharacter(*row);
                        break;
                    }
                    auto* ads = ADManager::Instance();
                    if (!ads) {
                        Alert(kVideoFailed);
                        break;
                    }
                    // The callback holds only the index and not the screen or the row, because the
                    // shop may be closed before the break answers. The count is then raised in the
                    // user data, whether or not the shop is still there.
                    const int idx = row->idx;
                    ads->ViewVideo(ADType::Shop, [idx](bool rewarded) {
                        if (!rewarded) {
                            Alert(kVideoFailed);
                            return;
                        }
                        QXUtil::Send<GameEventType::ViewAD_Character>();
                        DataManager::GetData().characterInfo.UpdateAds(idx);
                    });
                    break;
                }
                case CharacterPurchaseType::COIN:
                    // Exactly enough is enough: 500 coins buy a character priced 500, 499 raise
                    // the alert.
                    if (user.commonInfo.GetCoin() >= row->char_price)
                        info.PurchasedCharacter(*row);
                    else
                        Alert(kTooFewCoins);
                    break;
                case CharacterPurchaseType::FREE:
                    info.PurchasedCharacter(*row);
                    break;
                default:
                    break;
            }
            break;
        case SubmitState::Have:
            info.ChangeCharacter(row->idx);
            break;
        case SubmitState::Used:
            break;
    }
}

void UI_Shop::CompleteLinkVisit() {
    if (!pendingLink_) return;
    const int idx = *pendingLink_;
    // Cleared before anything is granted. Both OnEnable and OnApplicationPause call this, and a
    // second call, even one set off by the events below, then finds nothing to do.
    pendingLink_.reset();
    UserData::CharacterInfo& info = DataManager::GetData().characterInfo;
    // Centred, the link event grants a free character and centres again.
    info.UpdateURL(idx);
    // Not centred (the screen shown again before its centring): granted all
    // the same, or it could never be had.
    auto* tables = TableManager::Instance();
    // HasCharacter is asked after UpdateURL, so a character already granted through the link event
    // is not granted twice.
    const auto row = tables ? tables->GetCharacterList(idx) : nullptr;
    if (row && row->char_type == CharacterPurchaseType::FREE && !info.HasCharacter(idx))
        info.PurchasedCharacter(*row);
}

// Most branches first ask for a centred character, since events also arrive while the carousel is
// moving; the card that settles next reads the new state by itself.
void UI_Shop::HandleGameEvent(GameEvent& ge) {
    UserData::CharacterInfo& info = DataManager::GetData().characterInfo;
    switch (ge.event_type) {
        case GameEventType::Update_Coin:
            QXUtil::SetText(
                coinLabel,
                UI_Main::WithThousands(std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge))));
            break;
        case GameEventType::Update_CharacterIndex:
            if (Shown(submitCommon) && currentCharacterTable)
                QXUtil::SetText(submitCommon, Caption(kInUse));
            break;
        case GameEventType::Purchased_Character:
            SetShown(submitCommon, true);
            SetShown(submitCoin, false);
            SetShown(submitAds, false);
            // The button turns from buying to selecting. Without the new state the next press
            // would run the purchase branch again instead of choosing the character.
            if (currentCharacterTable) {
                submitState = SubmitState::Have;
                QXUtil::SetText(submitCommon, Caption(kSelect));
            }
            break;
        case GameEventType::Watch_Ads_Character_Complete:
            // The count label shows only for a centred character that is still to be earned. At a
            // price of 3, the second break redraws it as "2/3" and the third goes to
            // OnClickButton_Submit, which grants the character.
            if (Shown(submitAds) && currentCharacterTable) {
                const Character_Node& row = *currentCharacterTable;
                if (row.char_type == CharacterPurchaseType::ADS &&
                    info.GetWatchCount(row.idx) >= row.char_price)
                    OnClickButton_Submit();
                else
                    ShowAdsCount(row);
            }
            break;
        case GameEventType::Update_Character_Move_Url:
            if (currentCharacterTable) {
                const std::shared_ptr<Character_Node> row = currentCharacterTable;
                // Only the character whose link it was: another free one
                // centred meanwhile keeps its own link.
                if (row->char_type == CharacterPurchaseType::FREE &&
                    Item_CharacterList::IsUnlocked(*row))
                    info.PurchasedCharacter(*row);
                // Runs the whole centring again, because the visit may have changed the lock, the
                // ownership or both.
                if (centeredObj) OnCenterChild(centeredObj->GetNode());
            }
            break;
        // A game that becomes Ready takes the shop off the screen by switching its node off
        // directly, without a Close_UI event.
        case GameEventType::ChangeState:
            if (std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState ==
                GameState::Ready)
                GetNode()->SetActive(false);
            break;
        default:
            break;
    }
}

void UI_Shop::OnClickButton_Currency() {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Currency);
}

void UI_Shop::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Shop);
}

void UI_Shop::OnClickButton_Left() {
    if (mScrollView) mScrollView->Step(-1, kStepSeconds);
}

void UI_Shop::OnClickButton_Right() {
    if (mScrollView) mScrollView->Step(1, kStepSeconds);
}

// The card last centred is ignored, as its click has nothing to bring in. The centring helper is
// preferred; without it the scroll view eases to the card itself.
void UI_Shop::OnClickCard(Item_CharacterList* card) {
    if (!card || !mScrollView || card == centeredObj) return;
    if (mCenter)
        mCenter->CenterOn(card->GetNode());
    else
        mScrollView->CenterOn(card->GetNode(), kStepSeconds);
}


// Keys count only while no other screen lies on top. Each matching key of the frame takes its own
// step, so Left and Right pressed together ask for one step each way.
void UI_Shop::Update() {
    const engine::Input& input = GetHost()->GetInput();
    if (input.Keys().empty() || !IsTopScreen()) return;
    for (engine::Key key : input.Keys()) {
        switch (key) {
            case engine::Key::Left:
            case engine::Key::A:
                OnClickButton_Left();
                break;
            case engine::Key::Right:
            case engine::Key::D:
                OnClickButton_Right();
                break;
            default:
                break;
        }
    }
}

// Expects the submit button at the front of focusOrder. If it is disabled or hidden the answer is
// null, so Return does nothing rather than press a button the player cannot see.
engine::Button* UI_Shop::DefaultButton() const {
    if (focusOrder.empty()) return nullptr;
    engine::Button* submit = focusOrder.front().Get();
    return submit && submit->isEnabled && submit->IsActiveAndEnabled() ? submit : nullptr;
}

}  // namespace glumhop
