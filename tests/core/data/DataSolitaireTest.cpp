// The solitaire decor's shipped table: its picture lists keep their lengths, and the keys the card
// views and choosers read are there under their stored names.
#include <gtest/gtest.h>

#include "core/data/DataSolitaire.h"

TEST(DataSolitaireTest, TheShippedTableHasItsListsAndKeys) {
    const auto data = LoadDataSolitaire();
    EXPECT_EQ(data->spritesBGBtn.size(), 5u);
    EXPECT_EQ(data->spriteBGGame.size(), 5u) << "one table background per thumbnail";
    EXPECT_EQ(data->spritesCardBack.size(), 6u);
    EXPECT_EQ(data->spritesCardFaceIcon.size(), 3u);
    EXPECT_EQ(data->spriteBGGame.front(), "soli_bg_game_0");
    EXPECT_EQ(data->spritesCardBack[3], "soli_back_3");
    EXPECT_EQ(data->TextBtnLockBG, "LockSoliBG");
    EXPECT_EQ(data->CurrentBGIndex, "CurrentSoliBG");
    EXPECT_EQ(data->CurrentCardBackIndex, "CurrentSoliCardBack");
    EXPECT_EQ(data->CurrentCardFaceIndex, "CurrentSoliCardFace");
}

TEST(DataSolitaireTest, ANewTableKeepsTheStoredKeyNames) {
    const DataSolitaire data;
    EXPECT_EQ(data.CurrentBGIndex, "CurrentSoliBG");
    EXPECT_EQ(data.CurrentCardBackIndex, "CurrentSoliCardBack");
    EXPECT_EQ(data.CurrentCardFaceIndex, "CurrentSoliCardFace");
    EXPECT_TRUE(data.spriteBGGame.empty());
}
