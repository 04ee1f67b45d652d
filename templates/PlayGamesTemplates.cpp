/*
 * Builds the sign-in dialog, the board and the unlock toast in code, and hands the service the
 * functions that put them on screen. A Present function calls Overlay, which makes a root node,
 * runs the matching Build on it and sets its layer. Build attaches the window's component and
 * fills its widget fields, and Present then passes the request on through Begin or Show. The
 * sign-in and board roots are made anew for each request, while the toast is looked for first and
 * reused.
 */
#include "templates/PlayGamesTemplates.h"

#include <algorithm>
#include <string>

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIRoot.h"
#include "gameplay/PlayField.h"
#include "templates/PlayGamesWidgets.h"
#include "ui/UI_Cloud.h"
#include "ui/UI_PlayGamesBoard.h"
#include "ui/UI_PlayGamesSignIn.h"
#include "ui/UI_PlayGamesToast.h"
#include "ui/UI_Title.h"

namespace glumhop {

namespace {

constexpr const char* kPlayGamesAtlas = "PlayGames";

// A service window laid over everything, under the screens' root when there
// is one.
engine::Node* Overlay(const char* name, void (*build)(engine::Node&)) {
    engine::Host* host = engine::Host::Current();
    if (!host) return nullptr;
    engine::Node* parent = nullptr;
    if (auto* ui = host->FindObjectOfType<engine::UIRoot>()) parent = ui->GetNode();
    // The batch stays open until the fields are filled and the layer is set. Each Begin needs its
    // End, so an early return must not be put between them.
    host->BeginActivationBatch();
    engine::Node* root = parent ? parent->AddChild(name) : host->CreateNode(name);
    build(*root);
    // Comes after build because the recursive call can only reach children that already exist.
    root->SetLayerRecursively(field_layers::kUI);
    host->EndActivationBatch();
    return root;
}

// Over the start-up title the sign-in card moves down below the game's name
// (as far as the screen's bottom allows), so the player still sees whose
// sign-in it is; over any other screen it stays centred.
void SignInBelowTitle(engine::Host& host, engine::Node& root) {
    // Without a title, its logo or the window's frame there is nothing to measure against, and the
    // card stays where Window put it.
    const UI_Title* title = host.FindObjectOfType<UI_Title>();
    engine::Node* window = root.Find("Window");
    const engine::Sprite* frame = window ? window->GetComponent<engine::Sprite>() : nullptr;
    if (!title || !title->logo || !frame) return;
    constexpr float kGap = 8.0f;     // between the name and the card
    constexpr float kMargin = 8.0f;  // below the card
    // World length of one layout unit. The rectangles below are in world space, so the gap, the
    // margin and half the screen height are multiplied by it before they are compared.
    const float unit = title->GetNode()->WorldScale().y;
    const float screenBottom =
        title->GetNode()->WorldPosition().y - host.LayoutHeight() / 2.0f * unit;
    const engine::Widget::Rect logo = title->logo->WorldRect();
    const engine::Widget::Rect card = frame->WorldRect();
    // The first value is the drop that puts the card's top 8 units under the logo, the second the
    // most it can drop and still clear the screen's bottom by 8; the smaller wins. With unit 1, a
    // card from -310 to 310, a logo bottom at 200 and a screen bottom at -640, these are 118 and
    // 322, so it moves 118. A card already low enough gives zero or less and is not moved up.
    const float drop = std::min(card.maxY - (logo.minY - kGap * unit),
                                card.minY - (screenBottom + kMargin * unit));
    if (drop > 0.0f) window->SetWorldPosition(window->WorldPosition() - engine::Vec3{0.0f, drop, 0.0f});
}

}  // namespace

void PlayGamesTemplates::BuildSignIn(engine::Node& root) {
    using namespace pgw;
    auto* d = root.AddComponent<UI_PlayGamesSignIn>();
    engine::Node* w = Window(root, 620.0f, 620.0f);
    AddSprite(*Child(*w, "Avatar", 0.0f, 215.0f), kPlayGamesAtlas, "avatar", 110.0f, 110.0f, 3);
    d->titleLabel = AddLabel(*w, "TitleLabel", 0.0f, 120.0f, 540.0f, 60.0f, 42, false);
    d->hintLabel = AddLabel(*w, "HintLabel", 0.0f, 55.0f, 540.0f, 60.0f, 26, false);
    engine::Node* field = Child(*w, "Field", 0.0f, -40.0f);
    AddSprite(*field, kPlayGamesAtlas, "field", 540.0f, 96.0f, 2, true);
    d->nameLabel = AddLabel(*field, "NameLabel", 0.0f, 0.0f, 490.0f, 60.0f, 40, false);
    // AddButton takes the label field by reference and stores the caption it creates there, so
    // signInLabel is set once this returns. The click holds the bare component pointer, which sits
    // on the root above the button.
    engine::Button* signIn =
        AddButton(*w, "SignInButton", "button_orange", -135.0f, -200.0f, 240.0f, 96.0f,
                  d->signInLabel, [d] { d->OnClickButton_SignIn(); });
    engine::Button* notNow = AddButton(*w, "NotNowButton", "button_grey", 135.0f, -200.0f, 240.0f,
                                       96.0f, d->notNowLabel, [d] { d->OnClickButton_NotNow(); });
    // The name field takes the keys (Space is a letter there): the dialog
    // keeps Return and Escape itself and lists no buttons for the focus.
    (void)signIn;
    (void)notNow;
}

void PlayGamesTemplates::BuildBoard(engine::Node& root) {
    using namespace pgw;
    using Align = engine::Label::Alignment;
    auto* b = root.AddComponent<UI_PlayGamesBoard>();
    // The board covers the screen below it.
    engine::Node* backdrop = root.AddChild("Backdrop");
    AddSprite(*backdrop, "HUD", "hud_dim", CommonInfo::LAYOUT_WIDTH,
              QXUtil::GetLayoutHeight() + 400.0f, 0)
        ->alpha = 0.6f;
    // Has no click action, so pressing the dimmed area runs nothing here.
    backdrop->AddComponent<engine::Button>();
    // Everything below hangs from this node, so it all shrinks together on a short screen: a
    // layout height of 960 leaves room for 900, a scale of about 0.82 for the 1100 tall window.
    engine::Node* w = Window(root, 680.0f, 1100.0f);
    b->titleLabel = AddLabel(*w, "TitleLabel", 0.0f, 490.0f, 560.0f, 64.0f, 48, false);
    AddSprite(*Child(*w, "Avatar", -250.0f, 422.0f), kPlayGamesAtlas, "avatar", 56.0f, 56.0f, 3);
    b->playerLabel =
        AddLabel(*w, "PlayerLabel", 20.0f, 422.0f, 460.0f, 44.0f, 28, false, Align::Left);

    // Fills the board's sprite and label fields through the references. Both tabs start with the
    // "tab_off" picture. At x -152 and 152 and 300 wide, they leave 4 units between them.
    auto tab = [&](const char* name, float x, engine::Ref<engine::Sprite>& sprite,
                   engine::Ref<engine::Label>& label, std::function<void()> click) {
        engine::Node* n = Child(*w, name, x, 350.0f);
        sprite = AddSprite(*n, kPlayGamesAtlas, "tab_off", 300.0f, 76.0f, 2, true);
        auto* button = n->AddComponent<engine::Button>();
        button->AddOnClick(std::move(click));
        label = AddLabel(*n, "Label", 0.0f, 2.0f, 260.0f, 50.0f, 32, true);
        return button;
    };
    engine::Button* lb = tab("LeaderboardTab", -152.0f, b->leaderboardTab, b->leaderboardTabLabel,
                             [b] { b->OnClickButton_Leaderboard(); });
    engine::Button* ach = tab("AchievementsTab", 152.0f, b->achievementsTab,
                              b->achievementsTabLabel, [b] { b->OnClickButton_Achievements(); });

    for (int k = 0; k < UI_PlayGamesBoard::kRows; ++k) {
        UI_PlayGamesBoard::Row& row = b->rows[static_cast<std::size_t>(k)];
        const std::string name = "Row" + std::to_string(k + 1);
        // Rows run downwards 85 apart, the first at 258 and the second at 173; being 78 tall, they
        // leave 7 units between them. A larger UI_PlayGamesBoard::kRows brings the last one closer
        // to the page arrows at -418.
        engine::Node* n = Child(*w, name.c_str(), 0.0f, 258.0f - 85.0f * static_cast<float>(k));
        AddSprite(*n, kPlayGamesAtlas, "row", 620.0f, 78.0f, 2, true);
        row.node = n;
        row.icon = AddSprite(*Child(*n, "Icon", -262.0f, 0.0f), kPlayGamesAtlas, "medal", 56.0f, 64.0f, 3);
        // Shares the icon's centre, and is drawn over it because AddLabel uses depth 4 and the
        // icon has 3.
        row.rankLabel = AddLabel(*n, "RankLabel", -262.0f, -2.0f, 44.0f, 36.0f, 26, true);
        row.nameLabel =
            AddLabel(*n, "NameLabel", -30.0f, 13.0f, 380.0f, 40.0f, 30, false, Align::Left);
        row.detailLabel =
            AddLabel(*n, "DetailLabel", -30.0f, -20.0f, 380.0f, 30.0f, 22, false, Align::Left);
        row.valueLabel =
            AddLabel(*n, "ValueLabel", 218.0f, 0.0f, 150.0f, 44.0f, 28, false, Align::Right);
    }
    // Lies among the rows, so its text and filled rows would overlap if shown together.
    b->emptyLabel = AddLabel(*w, "EmptyLabel", 0.0f, 120.0f, 560.0f, 120.0f, 32, false);

    auto arrow = [&](const char* name, const char* sprite, float x, std::function<void()> click) {
        engine::Node* n = Child(*w, name, x, -418.0f);
        AddSprite(*n, "Lobby", sprite, 52.0f, 68.0f, 3);
        auto* button = n->AddComponent<engine::Button>();
        button->AddOnClick(std::move(click));
        return button;
    };
    engine::Button* prev =
        arrow("PrevButton", "arrow_left", -250.0f, [b] { b->OnClickButton_PrevPage(); });
    engine::Button* next =
        arrow("NextButton", "arrow_right", 250.0f, [b] { b->OnClickButton_NextPage(); });
    // The board keeps the arrows as nodes, while the focus list below takes the buttons
    // themselves.
    b->prevButton = prev->GetNode();
    b->nextButton = next->GetNode();
    b->pageLabel = AddLabel(*w, "PageLabel", 0.0f, -418.0f, 380.0f, 44.0f, 28, false);
    engine::Button* close = AddButton(*w, "CloseButton", "button_orange", 0.0f, -495.0f, 260.0f,
                                      90.0f, b->closeLabel, [b] { b->OnClickButton_Close(); });
    // Close comes first, although it is built last and stands at the bottom.
    b->focusOrder = {close, lb, ach, prev, next};
}

void PlayGamesTemplates::BuildToast(engine::Node& root) {
    using namespace pgw;
    // Above every screen, as its name's place among the screens says.
    root.AddComponent<engine::Panel>()->depth = UIMaster::DepthOf("UI_PlayGamesToast");
    auto* t = root.AddComponent<UI_PlayGamesToast>();
    // The card's centre is 110 below the top of the layout; with half its 132 height being 66, its
    // upper edge sits 44 below the top, whatever the screen height.
    engine::Node* card = Child(root, "Card", 0.0f, QXUtil::GetLayoutHeight() / 2.0f - 110.0f);
    AddSprite(*card, kPlayGamesAtlas, "toast", 600.0f, 132.0f, 1, true);
    AddSprite(*Child(*card, "Trophy", -232.0f, 0.0f), kPlayGamesAtlas, "trophy", 88.0f, 88.0f, 2);
    t->headLabel = AddLabel(*card, "HeadLabel", 45.0f, 24.0f, 440.0f, 40.0f, 26, true);
    // AddLabel sets only the outline for an outlined label and leaves the text colour alone, so
    // the gold is set here.
    t->headLabel->color = {1.0f, 0.85f, 0.3f, 1.0f};
    t->nameLabel = AddLabel(*card, "NameLabel", 45.0f, -20.0f, 440.0f, 48.0f, 32, true);
    t->card = card;
}

bool PlayGamesTemplates::PresentSignIn(PlayGamesSignInRequest request) {
    // False means that no window was made and the request was not begun, so its done callback has
    // not been passed on.
    engine::Node* root = Overlay(kSignInNode, &BuildSignIn);
    if (!root) return false;
    SignInBelowTitle(*engine::Host::Current(), *root);
    // Begin comes last, when the labels exist and the card has been moved.
    root->GetComponent<UI_PlayGamesSignIn>()->Begin(request.suggestedName, std::move(request.done));
    return true;
}

bool PlayGamesTemplates::PresentBoard(PlayGamesBoardRequest request) {
    engine::Node* root = Overlay(kBoardNode, &BuildBoard);
    if (!root) return false;
    // The whole request is moved into the board, so nothing may read it after this line.
    root->GetComponent<UI_PlayGamesBoard>()->Begin(std::move(request));
    return true;
}

void PlayGamesTemplates::PresentUnlocked(const std::string& achievementId) {
    engine::Host* host = engine::Host::Current();
    if (!host) return;
    // The first of three steps: the plain search, then one through the loaded scenes that includes
    // inactive nodes, then building a new toast. Dropping the middle step would risk adding
    // another toast while a hidden one exists.
    UI_PlayGamesToast* toast = host->FindObjectOfType<UI_PlayGamesToast>();
    if (!toast) {
        // Kept once made, hidden between unlocks.
        std::vector<UI_PlayGamesToast*> all;
        for (engine::Scene* s : host->LoadedScenes()) {
            // The true argument brings in inactive components, which is how a hidden toast is
            // found. The search ends at the first scene that has one.
            s->Root()->GetComponentsInChildren<UI_PlayGamesToast>(all, true);
            if (!all.empty()) break;
        }
        toast = all.empty() ? nullptr : all.front();
    }
    if (!toast) {
        engine::Node* root = Overlay(kToastNode, &BuildToast);
        if (!root) return;
        toast = root->GetComponent<UI_PlayGamesToast>();
    }
    toast->Show(achievementId);
}

void PlayGamesTemplates::Install() {
    PlayGamesPresenters p;
    p.signIn = &PresentSignIn;
    p.board = &PresentBoard;
    // Saved games go straight to the cloud screen's own presenter; the other three are the
    // functions above.
    p.savedGames = &UI_Cloud::Present;
    p.unlocked = &PresentUnlocked;
    LocalPlayGames::SetPresenters(std::move(p));
}

}  // namespace glumhop
