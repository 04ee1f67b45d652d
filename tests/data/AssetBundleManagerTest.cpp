/*
 * Checks how the data tables are loaded from a packaged folder, and which download paths are
 * accepted. StartDownload reads the folder that was set beforehand and reports in three ways: its
 * return value, the complete event and, after a failure, a reason text. The folder setting and the
 * event are static, so the fixture sets them up for each test and undoes them afterwards. The path
 * check needs neither a host nor a folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/AssetBundleManager.h"
#include "data/TableFiles.h"
#include "engine/Host.h"
#include "support/LogWatch.h"
#include "support/TempDir.h"

namespace glumhop {
namespace {

class TableAssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetBundleManager::SetPackagedDataFolder(dir.Path());
        handle = AssetBundleManager::OnCompleteAssetBundle().AddListener(
            [this](bool ok) { raised.push_back(ok); });
    }
    // The listener captures the fixture, so it must be removed before the fixture is destroyed;
    // the static event would otherwise keep calling it.
    void TearDown() override {
        AssetBundleManager::OnCompleteAssetBundle().RemoveListener(handle);
        AssetBundleManager::SetPackagedDataFolder({});
    }

    engine::Host host;
    test::TempDir dir;
    std::vector<bool> raised;
    int handle = 0;
};

// Before the load a table gives null, not an empty asset. The name list follows the order of the
// tables rather than the alphabet, which would put Caption first.
TEST_F(TableAssetBundleTest, ThreeNamedFilesLoadUnderTheirTables) {
    test::WriteTableFiles(dir.Path(), R"({"data": 1})", R"({"sound": 2})", R"({"caption": 3})");
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    ASSERT_EQ(bundles->GetTextAsset(DataTableList::DT_QF_Datas_xlsx), nullptr);

    EXPECT_TRUE(bundles->StartDownload());
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(
        bundles->dataTableNameList,
        (std::vector<std::string>{"DT_QF_Datas.xlsx", "DT_QF_Sound.xlsx", "DT_QF_Caption.xlsx"}));
    const auto data = bundles->GetTextAsset(DataTableList::DT_QF_Datas_xlsx);
    const auto sound = bundles->GetTextAsset(DataTableList::DT_QF_Sound_xlsx);
    const auto caption = bundles->GetTextAsset(DataTableList::DT_QF_Caption_xlsx);
    ASSERT_TRUE(data && sound && caption);
    EXPECT_EQ(data->name, "DT_QF_Datas.xlsx");
    EXPECT_EQ(data->text, R"({"data": 1})");
    EXPECT_EQ(sound->text, R"({"sound": 2})");
    EXPECT_EQ(caption->text, R"({"caption": 3})");
    // It lives on across scene loads.
    EXPECT_EQ(bundles->GetNode()->GetScene(), host.PersistentScene());
}

// The folder must hold one file for each of the three tables and nothing else. A failure still
// raises the event, once and with false, so a listener waiting for the end is not left without an
// answer.
TEST_F(TableAssetBundleTest, AnyMismatchInTheFolderFailsLoadsNothingAndSaysWhich) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string names;  // the file or table the reason must name
    };
    // "One table twice" has the right number of files, so a count alone would not find the fault:
    // the .json and the .txt file both stand for DT_QF_Datas.xlsx.
    const Case cases[] = {
        {"a fourth file",
         {"DT_QF_Datas.xlsx.json", "DT_QF_Sound.xlsx.json", "DT_QF_Caption.xlsx.json", "notes.txt"},
         "'notes.txt' is not a table"},
        {"a wrong name",
         {"DT_QF_Datas.xlsx.json", "DT_QF_Sound.xlsx.json", "DT_QF_Captions.json"},
         "'DT_QF_Captions.json' is not a table"},
        {"one missing",
         {"DT_QF_Sound.xlsx.json", "DT_QF_Caption.xlsx.json"},
         "DT_QF_Datas.xlsx is missing"},
        {"one table twice",
         {"DT_QF_Datas.xlsx.json", "DT_QF_Datas.xlsx.txt", "DT_QF_Sound.xlsx.json"},
         "DT_QF_Datas.xlsx is there twice"},
        {"no folder", {}, "cannot be listed"},
    };
    for (const Case& c : cases) {
        test::TempDir folder;
        for (const auto& name : c.files) test::WriteTextFile(folder.Path() / name, "{}");
        // An empty file list stands for a folder that does not exist, so the path names a
        // subfolder that was never created instead of an empty folder.
        AssetBundleManager::SetPackagedDataFolder(c.files.empty() ? folder.Path() / "missing"
                                                                  : folder.Path());
        // The host, and with it the manager, stays the same for all cases, so results of the
        // previous case must be cleared here.
        raised.clear();
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        EXPECT_FALSE(bundles->StartDownload()) << c.what;
        EXPECT_EQ(raised, std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(bundles->assetBundleTableDict.empty()) << c.what;
        EXPECT_NE(bundles->LoadError().find(c.names), std::string::npos)
            << c.what << ": " << bundles->LoadError();
    }
    // A good folder clears the reason.
    test::WriteTableFiles(dir.Path(), "{}", "{}", "{}");
    // The static setting still names the last case's missing folder, so it has to be changed
    // before the retry.
    AssetBundleManager::SetPackagedDataFolder(dir.Path());
    EXPECT_TRUE(AssetBundleManager::Instance()->StartDownload());
    EXPECT_EQ(AssetBundleManager::Instance()->LoadError(), "");
}

// The first call reaches both listeners, the second only the fixture's. That leaves calls at 1
// while raised holds both values.
TEST_F(TableAssetBundleTest, ARemovedListenerIsNotCalled) {
    int calls = 0;
    const int other =
        AssetBundleManager::OnCompleteAssetBundle().AddListener([&calls](bool) { ++calls; });
    AssetBundleManager::Instance()->Invoke_Complete(true);
    EXPECT_TRUE(AssetBundleManager::OnCompleteAssetBundle().RemoveListener(other));
    AssetBundleManager::Instance()->Invoke_Complete(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace glumhop

namespace glumhop {
namespace {

// A path must be relative and made of plain names. Two dots in a row are refused even inside a
// name, as in "a..zip", and a percent sign is refused because "%2e%2e" decodes to two dots. Single
// dots, dashes and underscores within a name are fine, but a path may not end in a slash.
TEST(AssetListUri, OnlyPlainPathsBelowTheBundleFolderAreDownloaded) {
    for (const char* good : {"datatables-3.zip", "v2/datatables.bundle", "a_b-c.d/e.zip"})
        EXPECT_TRUE(AssetBundleManager::IsPlainUri(good)) << good;
    for (const char* bad :
         {"", "/etc/passwd", "../x.zip", "a/../../x.zip", "a..zip", "a//b.zip", "./a.zip",
          "a/./b.zip", "x.zip?y=1", "x.zip#f", "user@host/x.zip", "http://elsewhere/x.zip",
          "a%2e%2e/x.zip", "a\\b.zip", "a b.zip", "dir/"})
        EXPECT_FALSE(AssetBundleManager::IsPlainUri(bad)) << bad;
}

}  // namespace
}  // namespace glumhop
