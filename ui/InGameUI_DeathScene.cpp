#include "ui/InGameUI_DeathScene.h"

#include <algorithm>

#include "audio/DeathSceneSoundEvent.h"
#include "core/Debug.h"
#include "core/EnumNames.h"
#include "core/MotionRule.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Random.h"

namespace glumhop {

void InGameUI_DeathScene::Awake() {
    UIMaster::Awake();
    if (!soundEvent) soundEvent = GetNode()->GetComponent<DeathSceneSoundEvent>();
}

// Listeners of DeathScene_Start (the game-over screen, the camera and the
// field) set themselves up before the scene picks its animation.
void InGameUI_DeathScene::OnEnable() {
    QXUtil::Send<GameEventType::DeathScene_Start>();
    // A listener may have hidden the scene again.
    if (IsActiveAndEnabled()) SetUI();
}

void InGameUI_DeathScene::SetUI() {
    if (triggerObj) triggerObj->SetActive(false);

    TableManager* tables = TableManager::Instance();
    const auto data = tables ? tables->GetData() : nullptr;
    auto row = tables
                   ? tables->GetCharacterList(DataManager::GetData().characterInfo.currentCharacter)
                   : nullptr;
    if (row) {
        const std::string_view atlas = EnumName(row->char_atlas_name);
        const std::string body = QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Fall);
        const std::string foot =
            QXUtil::ToCharacterSpriteName(*row, CharacterSpriteName::Foot_Jump_C);
        for (std::size_t i = 0; i < characterSprite.size(); ++i) {
            QXUtil::ChangeSprite(characterSprite[i], atlas, body);
            if (i < footSprite.size()) QXUtil::ChangeSprite(footSprite[i], atlas, foot);
        }
    }

    const int stage = DataManager::GetData().commonInfo.GetLastStage();
    const std::string clip =
        data ? ChooseAnimation(data->gameover_list, stage, GetHost()->GetRandom()) : std::string();
    if (clip.empty()) {
        QXUtil::Send<GameEventType::DeathScene_End>();
        return;
    }
    if (mAnimation)
        mAnimation->onEvent = [this](const std::string& name) { OnAnimationEvent(name); };
    if (!mAnimation || !MotionRule::Play(mAnimation.Get(), clip)) {
        // The tables name a clip the scene does not have: go on without it
        // rather than leave the game over sequence waiting.
        Debug::LogWarning("death scene has no animation " + clip);
        QXUtil::Send<GameEventType::DeathScene_End>();
    }
}

void InGameUI_DeathScene::EndAnimation() {
    QXUtil::Send<GameEventType::GameOver_MainAnimation_Start>();
}

std::string InGameUI_DeathScene::ChooseAnimation(
    const std::vector<std::shared_ptr<GameOver_Node>>& rows, int stage, engine::Random& random) {
    std::vector<const GameOver_Node*> fit;
    for (const auto& r : rows)
        if (r && r->stage_id == stage) fit.push_back(r.get());
    if (fit.empty()) return {};
    if (fit.size() == 1) return fit.front()->animation_id;
    // One entry per unit of weight, rows in table order, as a uniform pick
    // over that list would see it; summed rather than built.
    long long total = 0;
    for (const GameOver_Node* r : fit) total += std::max(0, r->animation_probability);
    if (total <= 0) return {};
    const int capped = static_cast<int>(std::min<long long>(total, 1 << 30));
    long long pick = random.Range(0, capped);
    for (const GameOver_Node* r : fit) {
        pick -= std::max(0, r->animation_probability);
        if (pick < 0) return r->animation_id;
    }
    return fit.back()->animation_id;
}

void InGameUI_DeathScene::OnAnimationEvent(const std::string& eventName) {
    if (eventName == "EndAnimation") {
        EndAnimation();
        return;
    }
    if (!soundEvent) return;
    if (eventName == "CrusherSound")
        soundEvent->CrusherSound();
    else if (eventName == "FurnaceSound")
        soundEvent->FurnaceSound();
    else if (eventName == "CookSound")
        soundEvent->CookSound();
    else if (eventName == "AlienSound")
        soundEvent->AlienSound();
}

}  // namespace glumhop
