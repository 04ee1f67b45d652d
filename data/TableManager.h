#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/CaptionLanguage.h"
#include "core/Singleton.h"
#include "data/TableContext_Caption.h"
#include "data/TableContext_Data.h"
#include "data/TableContext_Sound.h"
#include "engine/Random.h"

namespace glumhop {

// Holds the three data tables and answers the game's lookups: constants with
// defaults, captions in the player's language, the climb section of a tile
// and the weighted choice of footholds. Rows are shared: a lookup returns the
// row itself.
class TableManager : public MonoSingleton<TableManager> {
public:
    // Captions of one language by caption id.
    struct CaptionData {
        std::map<std::string, std::string> dict;
    };

    // Whether the start-up bundles are ready; set by the start-up controller.
    static void SetAssetBundleInit(bool isAssetBundleInit);
    static bool IsAssetBundleInit();

    // Loads the tables when the bundles are ready. True when they were loaded.
    bool Init();
    // Loads the tables unless they are loaded already, reading the packaged
    // tables first when no text is there yet. True when tables are loaded.
    bool SetLocalData();

    std::shared_ptr<TableContext_Data> GetData() const { return data_table; }
    // Why the last load failed ("DT_QF_Datas.xlsx is missing in ...", or the
    // reader's reason naming the table and member); empty after a success.
    const std::string& LoadError() const { return loadError_; }
    // The sound rows; null before loading.
    std::shared_ptr<const std::vector<std::shared_ptr<TableContext_Sound::Node>>> GetAllSoundData()
        const;
    // The caption in the player's caption language, or `id` when there is none.
    std::string GetCaption(const std::string& id) const;
    // The same without a copy: a view of the table's text, or of `id`.
    std::string_view CaptionText(const std::string& id) const;

    // A constant of the asked type, else `defaultValue`; a number that does not
    // parse gives 0.
    // The name is looked up as it is, without a string made of it.
    void GetConstraints(std::string_view _name, int& result, int defaultValue) const;
    void GetConstraints(std::string_view _name, float& result, float defaultValue) const;
    void GetConstraints(std::string_view _name, std::string& result,
                        const std::string& defaultValue) const;

    // The climb section holding a tile number; the last section goes on
    // without end.
    std::shared_ptr<SetFootHold_Node> GetSetFootholdNodes(int createTileNumber) const;
    // A main foothold of a group at a position of its sequence, and the next
    // position (1 after the last).
    std::shared_ptr<FootHold_Node> GetFirstFootholdNode(int groupIndex, int foothold_num,
                                                        int& nextFootgold_num) const;
    std::shared_ptr<SecondFootHold_Node> GetSecondFootholdNode(int groupIndex,
                                                               SpawnPosition alreadyPosition) const;
    std::shared_ptr<ThirdFootHold_Node> GetThirdFootholdNode(
        int groupIndex, const std::vector<SpawnPosition>& alreadyPosition) const;
    std::shared_ptr<Character_Node> GetCharacterList(int idx) const;

    void Awake() override;

    std::map<std::string, std::shared_ptr<Constraint_Node>, std::less<>> constraintsDict;
    std::map<CaptionLanguage, CaptionData> captionDict;
    std::shared_ptr<TableContext_Sound> sound_table;
    std::shared_ptr<TableContext_Data> data_table;
    std::shared_ptr<TableContext_Caption> caption_table;

private:
    // The host's random source, which every foothold draw takes from.
    engine::Random* DrawSource() const;
    // Reads the three texts from the bundle manager. On any failure logs one
    // line naming the table and why, and keeps the tables loaded before.
    bool LoadTables();

    std::string loadError_;
};

}  // namespace glumhop
