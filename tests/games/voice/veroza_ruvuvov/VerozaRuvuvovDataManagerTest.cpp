// The platformer's store: keys follow the member names, readers follow their own rules.
#include <gtest/gtest.h>

#include <map>

#include "engine/prefs/Prefs.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"

namespace {
using Store = VerozaRuvuvovDataManager;

// Each test starts on an empty in-memory store, writes through the data manager or straight into
// the preferences, and compares the result from the other side. This pins the key names and raw
// values as well as the readers' answers, since players' saved games depend on both.
class VerozaRuvuvovDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::Use(engine::MakeMemoryPrefs()); }
    // Returns the whole store as raw text, so numbers appear as "1" or "17". Comparing the full
    // map also catches a key that should not have been written.
    static std::map<std::string, std::string> Keys() {
        std::map<std::string, std::string> keys;
        engine::Prefs::Backend().ForEach(
            [&](const std::string& key, engine::PrefType, const std::string& raw) { keys[key] = raw; });
        return keys;
    }
};
}  // namespace

TEST_F(VerozaRuvuvovDataTest, FreshInstallOwnsAndWearsNothing) {
    // Nothing worn is -1, because 0 is itself a valid skin number.
    EXPECT_EQ(Store::GetEquipSkin(), -1);
    // The loop relies on the skins being numbered from 0 without gaps up to kTypeSkinCount.
    for (int value = 0; value < kTypeSkinCount; ++value) {
        auto skin = static_cast<TypeSkin>(value);
        EXPECT_FALSE(Store::GetSkinUnlocked(skin)) << ToString(skin);
        EXPECT_FALSE(Store::IsFreeShowed(skin));
        EXPECT_FALSE(Store::IsFreeTried(skin));
        EXPECT_FALSE(Store::IsEventVerozaRuvuvovSent(skin));
    }
    EXPECT_FALSE(Store::GetEndless());
    EXPECT_EQ(Store::GetHighScore(), 0);
    EXPECT_EQ(Store::GetSpecialItemAmount(TypeSpecialItem::PUMPKIN), 0);
}

TEST_F(VerozaRuvuvovDataTest, UnlockingEquipsOnlyWhenAsked) {
    Store::SetSkinUnlocked(TypeSkin::TALMOR, false);
    // The single key shows that unlocking without equipping leaves the equipped skin unwritten,
    // and not merely unchanged.
    EXPECT_EQ(Keys(), (std::map<std::string, std::string>{{"DATA_SKIN_UNLOCK_TALMOR", "1"}}));
    EXPECT_EQ(Store::GetEquipSkin(), -1);
    Store::SetSkinUnlocked(TypeSkin::PARROT_1, true);
    EXPECT_EQ(Store::GetEquipSkin(), 5) << "the equipped skin is stored as its number";
    EXPECT_EQ(engine::Prefs::GetInt("DATA_SKIN_UNLOCK_PARROT_1", 0), 1);
}

TEST_F(VerozaRuvuvovDataTest, KeysFollowTheMemberNames) {
    Store::SetFreeShowed(TypeSkin::OWL);
    Store::SetFreeTried(TypeSkin::OWL);
    // Instruments have overloads with a prefix of their own, so their flags stay apart from those
    // of the skins.
    Store::SetFreeShowed(TypeInstrument::HARP);
    Store::SetFreeTried(TypeInstrument::GUITAR);
    Store::IncreaseSpecialItemAmount(TypeSpecialItem::PUMPKIN);
    // An amount of 0 is still written as a key, so it can be told from an item that was never
    // touched.
    Store::SetSpecialItemAmount(TypeSpecialItem::LIVE_OPS, 0);
    // This key joins the prefix and the member name with no underscore between them, unlike the
    // others. It must stay so for stored flags to be found again. SetOwlAnalyticSent writes a
    // separate key.
    Store::SetEventVerozaRuvuvovSent(TypeSkin::OWL);
    Store::SetOwlAnalyticSent();
    Store::SetEndless(true);
    Store::SetHighScore(17);
    EXPECT_EQ(Keys(), (std::map<std::string, std::string>{{"DATA_IS_FREE_SHOWED_OWL", "1"},
                                                          {"DATA_IS_FREE_TRIED_OWL", "1"},
                                                          {"DATA_INSTRUMENT_IS_FREE_SHOWED_HARP", "1"},
                                                          {"DATA_INSTRUMENT_IS_FREE_TRIED_GUITAR", "1"},
                                                          {"DATA_SPECIAL_ITEM_AMOUNT_PUMPKIN", "1"},
                                                          {"DATA_SPECIAL_ITEM_AMOUNT_LIVE_OPS", "0"},
                                                          {"_SC_SKIN_ANALYTIC_SENTOWL", "1"},
                                                          {"_OWL_ANALYTIC_SENT", "1"},
                                                          {"STICK_BRIDGES_IN_ENDLESS_MODE", "1"},
                                                          {"STICK_BRIDGES_ENDLESS_HIGHSCORE", "17"}}));
    Store::SetEndless(false);
    // The default of -1 would come back if the key had been deleted, so the 0 proves that turning
    // the mode off stores a value.
    EXPECT_EQ(engine::Prefs::GetInt("STICK_BRIDGES_IN_ENDLESS_MODE", -1), 0);
}

TEST_F(VerozaRuvuvovDataTest, OwnershipCountsAnyValueButShownAndTriedOnlyOne) {
    // Values the setters do not write are put in directly to tell the readers' rules apart:
    // ownership and endless mode accept 2 and 5 as true, while the shown and tried flags are true
    // for exactly 1.
    engine::Prefs::SetInt("DATA_SKIN_UNLOCK_DUCK", 2);
    engine::Prefs::SetInt("DATA_IS_FREE_SHOWED_DUCK", 2);
    engine::Prefs::SetInt("DATA_IS_FREE_TRIED_DUCK", 2);
    engine::Prefs::SetInt("STICK_BRIDGES_IN_ENDLESS_MODE", 5);
    EXPECT_TRUE(Store::GetSkinUnlocked(TypeSkin::DUCK));
    EXPECT_FALSE(Store::IsFreeShowed(TypeSkin::DUCK));
    EXPECT_FALSE(Store::IsFreeTried(TypeSkin::DUCK));
    EXPECT_TRUE(Store::GetEndless());
}

TEST_F(VerozaRuvuvovDataTest, SpecialItemCountsReplaceOrAddOne) {
    Store::SetSpecialItemAmount(TypeSpecialItem::WINTER, 4);
    // Adds one to the stored amount, 4 to 5, whereas SetSpecialItemAmount replaces it.
    Store::IncreaseSpecialItemAmount(TypeSpecialItem::WINTER);
    EXPECT_EQ(Store::GetSpecialItemAmount(TypeSpecialItem::WINTER), 5);
    Store::SetSpecialItemAmount(TypeSpecialItem::WINTER, -3);
    EXPECT_EQ(Store::GetSpecialItemAmount(TypeSpecialItem::WINTER), -3) << "any integer is stored";
}
