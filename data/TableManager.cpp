/*
 * Loads the sound, gameplay and caption documents from text assets and answers the game's lookups
 * from them. There are two ways in: Init, which waits until SetAssetBundleInit(true) has been
 * called, and SetLocalData, which falls back on the packaged files. Both end in LoadTables, which
 * replaces the tables only after all three documents have been read and the gameplay values have
 * passed TableBounds. Constants and captions are answered from dictionaries filled at load time,
 * footholds by FootholdDraw on the current table.
 */
#include "data/TableManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/FootholdDraw.h"
#include "data/TableBounds.h"
#include "data/TableReader.h"
#include "engine/Host.h"

namespace glumhop {
namespace {

// One flag for the whole program rather than for each manager. It only holds back Init;
// SetLocalData does not look at it.
bool gAssetBundleInit = false;

}  // namespace

void TableManager::SetAssetBundleInit(bool isAssetBundleInit) {
    gAssetBundleInit = isAssetBundleInit;
}

bool TableManager::IsAssetBundleInit() {
    return gAssetBundleInit;
}

void TableManager::Awake() {
    GetHost()->DontDestroyOnLoad(GetNode());
    // Started straight in the play scene, without the start-up scene. A load
    // the scene already tried and reported is not tried again.
    if (const engine::Scene* scene = GetHost()->ActiveScene();
        scene && scene->Name() == "Main" && loadError_.empty())
        SetLocalData();
}

// A false from the closed gate leaves loadError_ as it was. Once the gate is open, each call reads
// the documents again, even with tables already in place.
bool TableManager::Init() {
    if (!gAssetBundleInit) return false;
    return LoadTables();
}

bool TableManager::SetLocalData() {
    // Unlike Init, this does nothing once a table is in place, so repeated calls are cheap.
    if (data_table) return true;
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    // One missing text is enough to load the packaged set. Without a bundle manager the call still
    // goes on to LoadTables, which then fails with an error naming the sound table.
    if (bundles && (!bundles->GetTextAsset(DataTableList::DT_QF_Sound_xlsx) ||
                    !bundles->GetTextAsset(DataTableList::DT_QF_Datas_xlsx) ||
                    !bundles->GetTextAsset(DataTableList::DT_QF_Caption_xlsx)))
        bundles->LoadPackaged();
    return LoadTables();
}

// Returns true only with all three tables in place. On failure the reason is logged and kept in
// loadError_, which also stops Awake from trying again.
bool TableManager::LoadTables() {
    const AssetBundleManager* bundles = AssetBundleManager::Instance();
    // Always returns false, so each failing step can record its reason and leave in one statement.
    const auto fail = [this](std::string error) {
        spdlog::error("table load failed: {}", error);
        loadError_ = std::move(error);
        return false;
    };
    // The bundle manager knows which file was missing or unreadable; asking
    // for the first text it lacks would only name that one.
    if (bundles && !bundles->LoadError().empty()) return fail(bundles->LoadError());
    const auto asset = [bundles](DataTableList type) {
        return bundles ? bundles->GetTextAsset(type) : nullptr;
    };
    const auto notLoaded = [&fail](DataTableList type) {
        return fail(std::string(EnumName(type)) + ": text asset not loaded");
    };

    // Read all three before replacing anything, so a bad document leaves the
    // tables loaded before in place.
    const auto soundText = asset(DataTableList::DT_QF_Sound_xlsx);
    if (!soundText) return notLoaded(DataTableList::DT_QF_Sound_xlsx);
    auto sound = TableReader::ReadSound(soundText->text);
    if (!sound) return fail(sound.error);
    const auto dataText = asset(DataTableList::DT_QF_Datas_xlsx);
    if (!dataText) return notLoaded(DataTableList::DT_QF_Datas_xlsx);
    auto data = TableReader::ReadData(dataText->text);
    if (!data) return fail(data.error);
    // Values outside the range the game's arithmetic holds in are refused
    // with the table validator's own text.
    if (const auto bounds = TableBounds::Check(*data.value); !bounds.empty())
        return fail(std::string(TableReader::kDataDocument) + ": " + bounds.front().ToString());
    const auto captionText = asset(DataTableList::DT_QF_Caption_xlsx);
    if (!captionText) return notLoaded(DataTableList::DT_QF_Caption_xlsx);
    auto caption = TableReader::ReadCaption(captionText->text);
    if (!caption) return fail(caption.error);
    // No step below reports failure, so the error of an earlier attempt can go now.
    loadError_.clear();

    // Replaces the pointers and leaves the old tables untouched: rows and lists handed out earlier
    // stay valid for as long as someone holds them.
    sound_table = std::make_shared<TableContext_Sound>(std::move(*sound.value));
    data_table = std::make_shared<TableContext_Data>(std::move(*data.value));
    caption_table = std::make_shared<TableContext_Caption>(std::move(*caption.value));

    // Earlier loads keep their entries: the first row of a name or id wins.
    for (const auto& row : data_table->constraint_list)
        constraintsDict.try_emplace(row->constraint_name, row);
    // Pairs each language with its column through a member pointer, so one loop fills all five
    // dictionaries; a further language needs a Caption_Node field and a line here.
    static constexpr std::pair<CaptionLanguage, std::string Caption_Node::*> kColumns[] = {
        {CaptionLanguage::English, &Caption_Node::caption_en},
        {CaptionLanguage::Korean, &Caption_Node::caption_kr},
        {CaptionLanguage::Portuguese, &Caption_Node::caption_pt},
        {CaptionLanguage::Spanish, &Caption_Node::caption_sp},
        {CaptionLanguage::French, &Caption_Node::caption_fr},
    };
    for (const auto& row : caption_table->caption_all)
        for (const auto& [language, column] : kColumns)
            captionDict[language].dict.try_emplace(row->caption_id, (*row).*column);

    spdlog::info("tables loaded: {} constants, {} sounds, {} captions", constraintsDict.size(),
                 sound_table->sound_list.size(), caption_table->caption_all.size());
    return true;
}

std::shared_ptr<const std::vector<std::shared_ptr<TableContext_Sound::Node>>>
TableManager::GetAllSoundData() const {
    if (!sound_table) return nullptr;
    // Shares ownership of the whole table while pointing at its list, so the caller's list
    // outlives a later reload without being copied.
    return {sound_table, &sound_table->sound_list};
}

std::string TableManager::GetCaption(const std::string& id) const {
    // Copies the text, so the result does not depend on the lifetime of id or of the dictionaries.
    return std::string(CaptionText(id));
}

// Falls back on the id itself when the language or the caption is missing, so the view may point
// into the caller's string: id must outlive the result, and a temporary will not do. The language
// is worked out anew at each call, from English when there is no host.
std::string_view TableManager::CaptionText(const std::string& id) const {
    const auto language = captionDict.find(QXUtil::GetCaptionLanguage(
        GetHost() ? GetHost()->Device().systemLanguage : platform::SystemLanguage::English));
    if (language == captionDict.end()) return id;
    const auto text = language->second.dict.find(id);
    return text == language->second.dict.end() ? id : text->second;
}

void TableManager::GetConstraints(std::string_view _name, int& result, int defaultValue) const {
    const auto it = constraintsDict.find(_name);
    // The default covers a missing name and a wrong type alike: jump_speed is meant as a float, so
    // asking for it as an int gives defaultValue.
    if (it == constraintsDict.end() || it->second->value_type != ValueType::TYPE_INT) {
        result = defaultValue;
        return;
    }
    // Read as the validator reads it; a text it would report gives 0.
    result = TableReader::ReadIntConstant(it->second->const_value).value_or(0);
}

void TableManager::GetConstraints(std::string_view _name, float& result,
                                  float defaultValue) const {
    const auto it = constraintsDict.find(_name);
    if (it == constraintsDict.end() || it->second->value_type != ValueType::TYPE_FLOAT) {
        result = defaultValue;
        return;
    }
    // As in the int overload, text that cannot be read gives 0 and not the default.
    result = TableReader::ReadFloatConstant(it->second->const_value).value_or(0.0f);
}

void TableManager::GetConstraints(std::string_view _name, std::string& result,
                                  const std::string& defaultValue) const {
    const auto it = constraintsDict.find(_name);
    if (it == constraintsDict.end() || it->second->value_type != ValueType::TYPE_STRING) {
        result = defaultValue;
        return;
    }
    // The text is handed over as it stands in the table, without conversion.
    result = it->second->const_value;
}

engine::Random* TableManager::DrawSource() const {
    // Without a host the draws get a null source and so return no row, as FootholdDraw describes.
    return GetHost() ? &GetHost()->GetRandom() : nullptr;
}

std::shared_ptr<SetFootHold_Node> TableManager::GetSetFootholdNodes(int createTileNumber) const {
    return FootholdDraw::Section(data_table.get(), createTileNumber);
}

std::shared_ptr<FootHold_Node> TableManager::GetFirstFootholdNode(int groupIndex, int foothold_num,
                                                                  int& nextFootgold_num) const {
    // nextFootgold_num is passed by reference, so FootholdDraw writes straight into the caller's
    // variable.
    return FootholdDraw::First(data_table.get(), groupIndex, foothold_num, nextFootgold_num,
                               DrawSource());
}

std::shared_ptr<SecondFootHold_Node> TableManager::GetSecondFootholdNode(
    int groupIndex, SpawnPosition alreadyPosition) const {
    return FootholdDraw::Second(data_table.get(), groupIndex, alreadyPosition, DrawSource());
}

std::shared_ptr<ThirdFootHold_Node> TableManager::GetThirdFootholdNode(
    int groupIndex, const std::vector<SpawnPosition>& alreadyPosition) const {
    // The vector is passed as a span, a view without a copy, which is valid for the length of this
    // call.
    return FootholdDraw::Third(data_table.get(), groupIndex, alreadyPosition, DrawSource());
}

// Searches in table order, so the first of several rows with the same idx wins. Null means either
// that no table is loaded or that no row has this idx.
std::shared_ptr<Character_Node> TableManager::GetCharacterList(int idx) const {
    if (!data_table) return nullptr;
    for (const auto& row : data_table->character_list)
        if (row && row->idx == idx) return row;
    return nullptr;
}

}  // namespace glumhop
