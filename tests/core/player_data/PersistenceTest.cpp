// Values written through the store are what a later run reads: nothing is held back in memory.
#include <string>

#include "core/PlayerDataFixture.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"
#include "support/Sandbox.h"

namespace {
// Closing and reopening the on-disk store, as a later run of the game would.
void ReopenPrefs(const test_support::TempDir& dir) {
    // The old backend is let go before the same file is opened again. In a single call the new one
    // would be built while the old one still had the file open.
    engine::Prefs::Use(nullptr);
    engine::Prefs::Use(engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string()));
}
}  // namespace

TEST_F(PlayerDataTest, ValuesSurviveClosingAndReopeningTheStore) {
    const test_support::TempDir dir("persist");
    // This moves the fixture's store onto a file; the writes below go to whichever backend is in
    // use at the time.
    ReopenPrefs(dir);
    store->SetMusicSetting(false);
    // One call feeds two values, the balance and the collected total, and both are read back as
    // 42.
    store->AddStar(42, false);
    store->SetGold(1200);
    store->SetNameUser("Mira");
    store->SetUnlockLvl(LEVEL_NAME::LVL_KLONDLIKE_SOLI);
    store->SetHeartLevel(ToInt(LEVEL_NAME::LVL_BOMB), true);
    store->SetIdEquipSkin(TypeEquipment::Hat, 4);
    store->SetEquippedAvatar(2);
    store->SetTimeStoryUpdated();
    store->SetNumberBoosterLifeBoay(2);
    store->SetDisplayLevel(12);
    VerozaRuvuvovDataManager::SetSkinUnlocked(TypeSkin::SWAN, true);
    auto record = std::static_pointer_cast<TalmorDataLevel>(store->GetDataLevel(nullptr));
    record->SetLevelConstraint(std::make_shared<LevelConstraint>());
    record->SetIsKeyCollected(true);

    // The store object goes before the file is reopened, so nothing it held in memory can answer
    // the reads below.
    engine::DestroyImmediate(store->gameObject());
    ReopenPrefs(dir);
    PlayerDataManager* reopened = CreateStore();

    EXPECT_FALSE(reopened->GetMusicSetting());
    // Sound was never written, so it must still read its default of true next to the saved music
    // setting.
    EXPECT_TRUE(reopened->GetSoundSetting());
    EXPECT_EQ(reopened->GetStar(), 42);
    EXPECT_EQ(reopened->GetStampCollectOneDay(), 42);
    EXPECT_EQ(reopened->GetGold(), 1200);
    EXPECT_EQ(reopened->GetNameUser(), "Mira");
    // False means unlocked here: this reader answers whether the game is still locked.
    EXPECT_FALSE(reopened->GetUnlockLvl(LEVEL_NAME::LVL_KLONDLIKE_SOLI));
    EXPECT_TRUE(reopened->GetIsHeartLevel(ToInt(LEVEL_NAME::LVL_BOMB)));
    EXPECT_EQ(reopened->GetIdEquipSkin(TypeEquipment::Hat), 4);
    EXPECT_EQ(reopened->GetEquippedAvatar(), 2);
    EXPECT_EQ(reopened->GetTimeStoryUpdated(), "2026-05-14 10:00:00");
    // The life-buoy setter adds to the stored number, so 2 is read back only because it started at
    // 0.
    EXPECT_EQ(reopened->GetNumberBoosterLifeBoay(), 2);
    EXPECT_EQ(reopened->GetDisplayLevel(), 12);
    // The skin was only unlocked above, yet it reads back as equipped: unlocking it with true also
    // equips it.
    EXPECT_EQ(VerozaRuvuvovDataManager::GetEquipSkin(), static_cast<int>(TypeSkin::SWAN));
    // The cast is unchecked, so the store must really hand out a TalmorDataLevel. The record is
    // fetched anew, as the earlier one belongs to the destroyed store.
    auto reread = std::static_pointer_cast<TalmorDataLevel>(reopened->GetDataLevel(nullptr));
    EXPECT_TRUE(reread->IsKeyCollected());
}
