// A new player's store and the spelling of composed keys: both are part of every saved game.
#include <functional>
#include <map>

#include "core/PlayerDataFixture.h"
#include "core/helpers/PavlekStringHelper.h"

namespace {
// The overloads turn different return types into one text type so that a single table can hold
// them. A plain `const char*` would pick this bool version, since pointer to bool is a built-in
// conversion and beats the one to std::string; pass a std::string for text.
std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}
// The quotes keep an empty string visible in a failure message and tell the text "0" from the
// number 0.
std::string Text(const std::string& value) {
    return "\"" + value + "\"";
}

// The reader takes the store as a parameter, so the table can be built from lambdas that capture
// nothing and be run against the fixture's store later.
struct DefaultCase {
    const char* what;
    std::function<std::string(PlayerDataManager&)> read;
    std::string expected;
};

// The type of a value is dropped and only its raw text kept, so an int 1 appears as "1". The map
// sorts by key, which makes comparisons independent of the order in which the backend lists its
// entries.
std::map<std::string, std::string> StoredKeys() {
    std::map<std::string, std::string> keys;
    engine::Prefs::Backend().ForEach(
        [&](const std::string& key, engine::PrefType, const std::string& raw) { keys[key] = raw; });
    return keys;
}
}  // namespace

TEST_F(PlayerDataTest, FreshStoreReadsEveryDefault) {
    // Not every default is zero. The open-game count, the highest level and the campaign number
    // start at 1, and nothing equipped is -1. Flags for something still pending or available, such
    // as the first unlock or the free spin, start as true. Daily video spins come from the wheel
    // asset, so changing that asset changes the expected 3.
    const std::vector<DefaultCase> cases = {
        {"sound on", [](auto& s) { return Text(s.GetSoundSetting()); }, "true"},
        {"music on", [](auto& s) { return Text(s.GetMusicSetting()); }, "true"},
        {"vibration on", [](auto& s) { return Text(s.GetVibrationSetting()); }, "true"},
        {"gold", [](auto& s) { return Text(s.GetGold()); }, "0"},
        {"keys", [](auto& s) { return Text(s.GetKey()); }, "0"},
        {"stars", [](auto& s) { return Text(s.GetStar()); }, "0"},
        {"stars collected", [](auto& s) { return Text(s.GetStampCollectOneDay()); }, "0"},
        {"stars earned", [](auto& s) { return Text(s.GetTotalStampEarn()); }, "0"},
        {"stars spent", [](auto& s) { return Text(s.GetTotalStampSpend()); }, "0"},
        {"logins", [](auto& s) { return Text(s.GetNumberLogin()); }, "0"},
        {"games played", [](auto& s) { return Text(s.GetNumberGamesPlayed()); }, "0"},
        {"days playing", [](auto& s) { return Text(s.GetDaysPlaying()); }, "0"},
        {"login time", [](auto& s) { return Text(s.GetTimeLogin()); }, "\"\""},
        {"user type", [](auto& s) { return Text(static_cast<int>(s.GetUserType())); }, "0"},
        {"first-run ad grace pending", [](auto& s) { return Text(s.CheckNoShowAds60sFirst()); }, "true"},
        {"player name", [](auto& s) { return Text(s.GetNameUser()); }, "\"Player123\""},
        {"open-game count", [](auto& s) { return Text(s.GetPlayTimes()); }, "1"},
        {"interstitials shown", [](auto& s) { return Text(s.GetNumberShowInterAds()); }, "0"},
        {"plays", [](auto& s) { return Text(s.GetNumberPlay()); }, "0"},
        {"play-more logged", [](auto& s) { return Text(s.IsLogPlayMoreGame()); }, "false"},
        {"max level reached", [](auto& s) { return Text(s.GetMaxLevelReached()); }, "1"},
        {"first login time", [](auto& s) { return Text(s.GetTimeLoginFireEvent()); }, "\"\""},
        {"day-3 event fired", [](auto& s) { return Text(s.IsFiredEventLoginD3()); }, "false"},
        {"story time", [](auto& s) { return Text(s.GetTimeStoryUpdated()); }, "\"\""},
        {"stamp event time", [](auto& s) { return Text(s.GetTimeCheckEventStamp()); }, "\"\""},
        {"open gift time", [](auto& s) { return Text(s.GetTimeLoginOpenGift()); }, "\"\""},
        {"first unlock pending", [](auto& s) { return Text(s.GetIsFirstUnlockLevel()); }, "true"},
        {"first back pending", [](auto& s) { return Text(s.GetIsFirstBack()); }, "true"},
        {"candy mode videos",
         [](auto& s) { return Text(s.GetNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy)); }, "0"},
        {"campaign number", [](auto& s) { return Text(s.GetDisplayLevel()); }, "1"},
        {"campaign game", [](auto& s) { return Text(s.GetDataLevel()); }, "0"},
        {"campaign draw of 41", [](auto& s) { return Text(s.GetLevelList(41)); }, "0"},
        {"equipped avatar", [](auto& s) { return Text(s.GetEquippedAvatar()); }, "-1"},
        {"equipped frame", [](auto& s) { return Text(s.GetEquippedFrames()); }, "-1"},
        {"avatar 0 owned", [](auto& s) { return Text(s.IsAvatarUnlocked(0)); }, "false"},
        {"frame 0 owned", [](auto& s) { return Text(s.IsFramesUnlocked(0)); }, "false"},
        {"free spin available", [](auto& s) { return Text(s.GetFreeSpin()); }, "true"},
        {"free spin time", [](auto& s) { return Text(s.GetTimeLoginSpinFreeWheel()); }, "\"\""},
        {"daily video spins: the wheel asset's number",
         [](auto& s) { return Text(s.GetNumberWatchDailyVideo()); }, "3"},
        {"video spin time", [](auto& s) { return Text(s.GetTimeLoginSpinVideo()); }, "\"\""},
        {"video spins watched", [](auto& s) { return Text(s.GetNumberWatchVideoSpin()); }, "0"},
        {"end-game reward index", [](auto& s) { return Text(s.GetCurrentIndexRewardEndGame()); }, "0"},
        {"end-game reward wins", [](auto& s) { return Text(s.GetProcessReceiveRewardEndGame()); }, "0"},
        {"videos for stars", [](auto& s) { return Text(s.GetNumberWatchVideoGetStamp()); }, "0"},
        {"stamp shop time", [](auto& s) { return Text(s.GetTimeCheckVideoShopStamp()); }, "\"\""},
        {"bubble boosters", [](auto& s) { return Text(s.GetNumberBoosterBubble()); }, "0"},
        {"life-buoy boosters", [](auto& s) { return Text(s.GetNumberBoosterLifeBoay()); }, "0"},
        {"owl trials", [](auto& s) { return Text(s.GetNumberTrialSkinVerozaRuvuvov(TypeSkin::OWL)); }, "0"},
        {"five games chosen", [](auto& s) { return Text(s.GetChoose5Level()); }, "false"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(*store), c.expected) << c.what;
    // Checked once after all the readers have run. A reader that saved its default would freeze
    // that value into the player's saved data, and a default changed later would no longer reach
    // that player.
    EXPECT_TRUE(StoredKeys().empty()) << "reading must not write";
}

TEST_F(PlayerDataTest, FreshStoreHasEveryGameLockedAndNoSkins) {
    // Both ends of the range are included. The plain number is kept next to the enum value because
    // favourites are keyed by number, while the other calls take the enum.
    for (int value = kLevelNameFirst; value <= kLevelNameLast; ++value) {
        auto level = static_cast<LEVEL_NAME>(value);
        EXPECT_TRUE(store->GetUnlockLvl(level)) << ToString(level) << " reads as locked";
        EXPECT_EQ(store->GetVideoUnlockLvl(level), 0) << ToString(level);
        EXPECT_FALSE(store->IsFireEventPlayedMinigames(level)) << ToString(level);
        EXPECT_FALSE(store->GetIsHeartLevel(value)) << ToString(level);
    }
    for (auto type : {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::DO_RE_MI,
                      TypeEquipment::CHICKEN_SCREAM, TypeEquipment::ANIMAL_SOUND}) {
        // -1 stands for no skin, because 0 is a valid skin number, as the two checks below use it.
        EXPECT_EQ(store->GetIdEquipSkin(type), -1) << ToString(type);
        EXPECT_FALSE(store->GetUnlockSkin(type, 0)) << ToString(type);
        EXPECT_EQ(store->GetVideoSkinCount(type, 0), 0) << ToString(type);
    }
}

TEST_F(PlayerDataTest, ComposedKeysAreSpelledWithMemberNamesOrNumbers) {
    // `write` makes one change through the public setter; `key` and `value` are the complete
    // content the store must have afterwards.
    struct KeyCase {
        const char* what;
        std::function<void(PlayerDataManager&)> write;
        std::string key;
        std::string value;
    };
    // Two spellings are in use: most keys embed the enum member's name, while favourites, list
    // choices, avatars, frames and campaign draws embed a number. Renaming a member, even only the
    // case of the last letter in LVL_TAP_DRILl, would change its key and cut players off from what
    // they have saved. The same goes for fixed keys such as "uertype", which holds the enum's
    // value and not its name.
    const std::vector<KeyCase> cases = {
        {"unlock by member name", [](auto& s) { s.SetUnlockLvl(LEVEL_NAME::LVL_DOREMI); },
         "Unlock_LVL_DOREMI", "1"},
        {"favourite by number", [](auto& s) { s.SetHeartLevel(ToInt(LEVEL_NAME::LVL_DOREMI), true); },
         "HeartLevel42", "1"},
        {"favourite cleared", [](auto& s) { s.SetHeartLevel(7, false); }, "HeartLevel7", "0"},
        {"videos toward unlock", [](auto& s) { s.SetVideoUnlockLvl(LEVEL_NAME::LVL_TAP_DRILl, 2); },
         "vid_lock_LVL_TAP_DRILl", "2"},
        {"played once", [](auto& s) { s.SetFireEventPlayedMinigames(LEVEL_NAME::LVL_ONELINE); },
         "FireEventPlayedMinigamesLVL_ONELINE", "1"},
        {"chosen from the list", [](auto& s) { s.SetChooseLevel(7); }, "ChooseLevel7", "1"},
        {"mode videos", [](auto& s) { s.SaveNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy); },
         "NumberVideoUnlockModeChallenge_Candy", "1"},
        {"campaign draw", [](auto& s) { s.SetLevelList(41, 1); }, "Lvl+41", "1"},
        {"skin owned", [](auto& s) { s.SetUnlockSkin(TypeEquipment::Hat, 3); }, "DataTypeSkinHat3", "1"},
        {"skin equipped", [](auto& s) { s.SetIdEquipSkin(TypeEquipment::DO_RE_MI, 2); },
         "DataEquipSkinDO_RE_MI", "2"},
        {"skin videos", [](auto& s) { s.SetVideoSkinCount(TypeEquipment::CHICKEN_SCREAM, 5, 2); },
         "DataNumberWatchVideoCHICKEN_SCREAM5", "2"},
        {"avatar owned", [](auto& s) { s.SetAvatarUnlocked(12); }, "_AVATAR_12_UNLOCKED", "1"},
        {"frame owned", [](auto& s) { s.SetFramesUnlocked(3); }, "_FRAME_3_UNLOCKED", "1"},
        {"platformer trials", [](auto& s) { s.SetNumberTrialSkinVerozaRuvuvov(TypeSkin::PARROT_1, 2); },
         "NumberTrialSkinVerozaRuvuvovPARROT_1", "2"},
        {"user type by value", [](auto& s) { s.SetUserType(USER_TYPE::WATCH_10_INTER); }, "uertype", "3"},
        {"free spin used", [](auto& s) { s.SetFreeSpin(false); }, "FreeSpin", "0"},
        {"story time stored as the local date-time", [](auto& s) { s.SetTimeStoryUpdated(); },
         "Time_Story_Updated", "2026-05-14 10:00:00"},
        {"per-game level counter", [](auto&) { PavlekDataManager::SetLevel("TOILETPICKING", 4); },
         "_TOILETPICKING_DISPLAY_LEVEL", "4"},
    };
    for (const auto& c : cases) {
        // Emptying the store first is needed twice over: the comparison covers the whole store,
        // and setters that add, like the one for platformer trials, must start from zero to store
        // the 2 they are given.
        engine::Prefs::DeleteAll();
        c.write(*store);
        // Comparing whole maps also catches a setter that writes a second key besides the expected
        // one.
        EXPECT_EQ(StoredKeys(), (std::map<std::string, std::string>{{c.key, c.value}})) << c.what;
    }
}

TEST_F(PlayerDataTest, InvertedReadersAnswerTrueUntilTheirFlagIsSet) {
    // The setters store a flag once something has happened, and their readers answer whether it is
    // still to come. On an empty store these four are therefore true, and after these calls false.
    store->SetUnlockLvl(LEVEL_NAME::LVL_DOREMI);
    store->SetIsFirstUnlockLevel();
    store->SetIsFirstBack();
    store->SetCheckNoShowAds60sFirst();
    EXPECT_FALSE(store->GetUnlockLvl(LEVEL_NAME::LVL_DOREMI)) << "unlocked: no longer reads as locked";
    // The flag is kept per game, so unlocking one leaves the others reading as locked.
    EXPECT_TRUE(store->GetUnlockLvl(LEVEL_NAME::LVL_ONELINE));
    EXPECT_FALSE(store->GetIsFirstUnlockLevel());
    EXPECT_FALSE(store->GetIsFirstBack());
    EXPECT_FALSE(store->CheckNoShowAds60sFirst());
}

TEST_F(PlayerDataTest, FlagReadersFollowTheirOwnRule) {
    // Most flags answer only for exactly 1; skins count any non-zero value, played games any positive one.
    engine::Prefs::SetInt("SoundSetting", 2);
    // The value 2 is written directly to tell the rules apart, since 0 and 1 would read the same
    // under all of them.
    engine::Prefs::SetInt("DataTypeSkinMask4", 2);
    engine::Prefs::SetInt("FireEventPlayedMinigamesLVL_EGG", 2);
    engine::Prefs::SetInt("FreeSpin", 2);
    EXPECT_FALSE(store->GetSoundSetting());
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Mask, 4));
    EXPECT_TRUE(store->IsFireEventPlayedMinigames(LEVEL_NAME::LVL_EGG));
    // The free spin also accepts 2, unlike the sound setting: the same stored value reads as off
    // there and as available here.
    EXPECT_TRUE(store->GetFreeSpin());
}

TEST_F(PlayerDataTest, FiveChosenGamesCountOnlyListPositions) {
    store->DataLevel = std::make_shared<DataLevel>();
    // The six entries are the same game on purpose: what counts is how many positions are chosen,
    // not how many different games they name.
    store->DataLevel->ListLevelChoose.assign(6, LEVEL_NAME::LVL_EGG);
    // Positions 0 to 3 count and 9 does not, which makes four. Choosing 5, the last valid position
    // of six, brings the count to the required five.
    for (int i : {0, 1, 2, 3, 9}) store->SetChooseLevel(i);
    EXPECT_FALSE(store->GetChoose5Level()) << "index 9 lies past the 6-entry list";
    store->SetChooseLevel(5);
    EXPECT_TRUE(store->GetChoose5Level());
}
