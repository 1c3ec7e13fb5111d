/*
 * Tests how One Line's progress moves between the preference store and dataSaveDict. LoadDataSave
 * parses the JSON stored under currentGameName into a DataSaveModule, and SaveData writes the
 * lists back as text. A record already in memory wins over the store, so a test that needs a fresh
 * read has to clear the dictionary or switch to another name.
 */
#include "games/puzzles/one_line/DataSaveModule.h"
#include "games/puzzles/one_line/OneLineFixture.h"

using OneLine = OnelineGame::GameManager;

TEST_F(OneLineTest, AFirstStartWritesFourEmptyListsUnderTheGameName) {
    OneLine::LoadDataSave();
    EXPECT_EQ(engine::Prefs::GetString("OneLine"), R"({"beginner":[],"medium":[],"expert":[],"master":[]})");
    EXPECT_EQ(OneLine::dataSaveDict.at("OneLine"), DataSaveModule{});
}

TEST_F(OneLineTest, ARecordReadsBackInItsOwnOrderAndSavesInFieldOrder) {
    // The keys are shuffled and the beginner list is unsorted, so both a sorted list and a copied
    // key order would show up below.
    engine::Prefs::SetString("OneLine", R"({"master":[2],"beginner":[3,1,2],"expert":[],"medium":[4]})");
    OneLine::LoadDataSave();
    const DataSaveModule& record = OneLine::dataSaveDict.at("OneLine");
    EXPECT_EQ(record.beginner, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(record.medium, (std::vector<int>{4}));
    EXPECT_EQ(record.master, (std::vector<int>{2}));
    OneLine::SaveData();
    EXPECT_EQ(engine::Prefs::GetString("OneLine"),
              R"({"beginner":[3,1,2],"medium":[4],"expert":[],"master":[2]})");
}

TEST_F(OneLineTest, AnUnreadableRecordIsReportedAndAnEmptyOneStandsUntilTheNextSave) {
    // The cases go from text that is no JSON, through a wrong shape or a missing list, to single
    // bad entries. The last, 4294967297, is 2^32 + 1 and would turn into 1 if it were cut to 32
    // bits instead of refused.
    const struct {
        const char* stored;
        const char* reported;
    } cases[] = {
        {"not json", "progress record \"OneLine\""},
        {"[1,2,3]", "not an object of four lists"},
        {R"({"beginner":[],"medium":[],"expert":[]})", "has no list \"master\""},
        {R"({"beginner":[1],"medium":"2","expert":[],"master":[]})", "has no list \"medium\""},
        {R"({"beginner":[1.5],"medium":[],"expert":[],"master":[]})", "\"beginner\" holds 1.5"},
        {R"({"beginner":[],"medium":[],"expert":["3"],"master":[]})", "\"expert\" holds \"3\""},
        {R"({"beginner":[],"medium":[],"expert":[],"master":[4294967297]})", "\"master\" holds 4294967297"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this the record left by the previous case would stay in place and the new text
        // would not be read.
        OneLine::dataSaveDict.clear();
        logs.clear();
        engine::Prefs::SetString("OneLine", c.stored);
        OneLine::LoadDataSave();
        EXPECT_TRUE(Logged(c.reported)) << Logs();
        EXPECT_TRUE(Logged("cannot be read; it counts as empty until the next save")) << Logs();
        ASSERT_TRUE(OneLine::dataSaveDict.contains("OneLine"));
        EXPECT_EQ(OneLine::dataSaveDict.at("OneLine"), DataSaveModule{});
        EXPECT_EQ(engine::Prefs::GetString("OneLine"), c.stored);  // kept until a save
    }
    // Memory now holds an empty record while the store still has the last bad text; saving
    // replaces that text as a whole.
    OneLine::dataSaveDict["OneLine"].medium.push_back(4);
    OneLine::SaveData();
    EXPECT_EQ(engine::Prefs::GetString("OneLine"), R"({"beginner":[],"medium":[4],"expert":[],"master":[]})");
}

TEST_F(OneLineTest, EveryGameTypeKeepsItsOwnRecord) {
    engine::Prefs::SetString("Other", R"({"beginner":[1],"medium":[],"expert":[],"master":[]})");
    for (const char* name : {"OneLine", "Other"}) {
        // The name picks both the store key and the dictionary entry, so the two loads fill
        // separate records.
        OneLine::currentGameName = name;
        OneLine::LoadDataSave();
    }
    EXPECT_TRUE(OneLine::dataSaveDict.at("OneLine").beginner.empty());
    EXPECT_EQ(OneLine::dataSaveDict.at("Other").beginner, std::vector<int>{1});
    // A record already in memory is not replaced by a second read.
    engine::Prefs::SetString("Other", R"({"beginner":[1,2],"medium":[],"expert":[],"master":[]})");
    // currentGameName is still "Other" from the loop's last pass, so this load meets the changed
    // text.
    OneLine::LoadDataSave();
    EXPECT_EQ(OneLine::dataSaveDict.at("Other").beginner, std::vector<int>{1});
}
