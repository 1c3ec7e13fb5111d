// The decoration store's one-time popup flags and progress keys, and which readers answer true while
// their key is still 0.
#include <gtest/gtest.h>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "platform/Platform.h"
#include "services/analytics/GameService.h"

namespace {

using Store = LobbyDecorDataManager;

class LobbyDecorDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own in-memory prefs, so a flag written by one test cannot be read by
        // the next, and every key starts out absent and reads as 0.
        engine::Runtime::Reset();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
    }
    void TearDown() override {
        // Takes down whatever platform a test installed. Only the chapter logging test swaps in a
        // recording one, but the reset runs after every test.
        engine::Runtime::Reset();
        platform::Platform::Reset();
    }
};

TEST_F(LobbyDecorDataManagerTest, AFreshStoreAnswersTheFirstOpenReadersTrueAndTheRestFalse) {
    // The two first-open readers are inverted: they ask whether the key is still 0, so an absent
    // key answers true. The readers below ask for a set flag and answer false.
    EXPECT_TRUE(Store::IsFirstOpenGame());
    EXPECT_TRUE(Store::IsFirstOpenPopUpTryMode());
    EXPECT_FALSE(Store::IsShowPopupModeStory());
    EXPECT_FALSE(Store::IsShowPopupNewUpdate(1042));
    EXPECT_FALSE(DecorManager::IsNewVersion(1042));
    EXPECT_FALSE(DecorTutorialManager::IsDoneTutorial());
    EXPECT_FALSE(Store::IsChapterUnlocked(0));
    EXPECT_FALSE(Store::IsObjectUnlocked(0, 3));
    EXPECT_EQ(Store::GetCurrentChapter(), 0);
}

TEST_F(LobbyDecorDataManagerTest, EverySetterWritesOneToItsOwnKey) {
    // Pairs a setter with its reader and the raw key. readsAfter is false for the first-open pair,
    // because writing 1 is what ends the first open.
    struct Case {
        void (*set)();
        bool (*read)();
        const char* key;
        bool readsAfter;
    };
    for (const Case& c :
         {Case{Store::SetFirstOpenGame, Store::IsFirstOpenGame, "_IS_FIRST_OPEN_GAME", false},
          Case{Store::SetOpenPopUpTryMode, Store::IsFirstOpenPopUpTryMode, "_IS_FIRST_OPEN_TRY_MODE", false},
          Case{Store::SetShowPopupModeStory, Store::IsShowPopupModeStory, "_IS_SHOW_POP_UP_MODE_STORY", true},
          Case{DecorTutorialManager::SetTutorialDone, DecorTutorialManager::IsDoneTutorial,
               "_IS_DONE_DECOR_TUTORIAL", true}}) {
        c.set();
        EXPECT_EQ(engine::Prefs::GetInt(c.key), 1) << c.key;
        EXPECT_EQ(c.read(), c.readsAfter) << c.key;
    }
    // The id is appended to the key, so 1042 and 1043 are separate flags and setting one leaves
    // the other unset.
    Store::SetShowPopupNewUpdate(1042);
    EXPECT_EQ(engine::Prefs::GetInt("_IS_SHOW_POP_UP_NEW_STORY1042"), 1);
    EXPECT_FALSE(Store::IsShowPopupNewUpdate(1043));
    DecorManager::SetNewVersion(1042);
    EXPECT_EQ(engine::Prefs::GetInt("DECOR_NEW_VERSION1042"), 1);
    Store::SetObjectUnlocked(2, 5);
    EXPECT_EQ(engine::Prefs::GetInt("LB_CHAPTER_2_OBJECT_5_UNLOCK_STATUS"), 1);
    // Unlike the flags above, this key holds the chapter number itself, not 1.
    Store::SetCurrentChapter(3);
    EXPECT_EQ(engine::Prefs::GetInt("CURRENT_SELECTED_CHAPTER"), 3);
}

TEST_F(LobbyDecorDataManagerTest, TheVersionFlagCountsAnyNonZeroWhileThePopupFlagsNeedExactlyOne) {
    // Neither value is 0 or 1, which is what tells the three rules apart: "not 0" accepts both,
    // "exactly 1" rejects both, and "still 0" rejects both.
    for (int stored : {2, -1}) {
        engine::Prefs::SetInt("DECOR_NEW_VERSION1042", stored);
        engine::Prefs::SetInt("_IS_SHOW_POP_UP_NEW_STORY1042", stored);
        engine::Prefs::SetInt("_IS_SHOW_POP_UP_MODE_STORY", stored);
        engine::Prefs::SetInt("_IS_FIRST_OPEN_GAME", stored);
        EXPECT_TRUE(DecorManager::IsNewVersion(1042)) << stored;
        EXPECT_FALSE(Store::IsShowPopupNewUpdate(1042)) << stored;
        EXPECT_FALSE(Store::IsShowPopupModeStory()) << stored;
        EXPECT_FALSE(Store::IsFirstOpenGame()) << stored;  // only a 0 still counts as a first open
    }
}

TEST_F(LobbyDecorDataManagerTest, UnlockingAChapterLogsItEveryTime) {
    platform::StandInSettings settings;
    settings.analytics.synchronous = true;
    auto back = platform::Platform::UseRecording(settings);
    GameService::Instance();
    // Logging needs the analytics service to be up, so the test steps the runtime until it reports
    // itself initialized, for 600 steps at most.
    engine::Runtime::StepUntil([] { return GameService::Instance()->FirebaseInitialized; }, 600);
    // Drops whatever start-up recorded, so that only the two calls below are looked at.
    back.analytics->records.clear();

    Store::SetChapterUnlocked(1);
    // The chapter is already unlocked here. The setter does not look at the stored flag first, so
    // a second event is logged while the key stays 1.
    Store::SetChapterUnlocked(1);
    EXPECT_TRUE(Store::IsChapterUnlocked(1));
    EXPECT_EQ(engine::Prefs::GetInt("LB_CHAPTER_1_UNLOCK_STATUS"), 1);
    auto events = back.analytics->Events("unlock_chapter");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (std::vector<platform::Parameter>{{"chapter", int32_t{1}}}));
}

}  // namespace
