// The shell's authored look as shipped, and a bad file read with what is valid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/SolitaireShellData.h"

namespace {

// Compares the shell's picker entries with the picture lists they describe, then feeds the parser
// damaged text. A log sink collects lines in a local vector, so a clean load is one that logs
// nothing and a bad record is one that leaves a line behind.
TEST(ShellDataTest, EachShippedPickerHasAFreeFirstItemVideoItemsAndOneBlindBagItem) {
    std::vector<std::string> logs;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&logs](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    const SolitaireShellData look = SolitaireShellData::Load();
    const auto decor = LoadDataSolitaire();
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    engine::Log::SetSink(nullptr);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();

    struct Case {
        const char* picker;
        const std::vector<SolitaireShellData::Item>& items;
        size_t pictures;
    };
    for (const Case& c : {Case{"backgrounds", look.backgrounds, decor->spritesBGBtn.size()},
                          Case{"card backs", look.cardBacks, decor->spritesCardBack.size()},
                          Case{"card faces", look.cardFaces, decor->spritesCardFaceIcon.size()}}) {
        SCOPED_TRACE(c.picker);
        ASSERT_EQ(c.items.size(), c.pictures) << "one entry per picture";
        EXPECT_FALSE(c.items[0].blindBag);
        int blindBag = 0;
        for (const auto& item : c.items) blindBag += item.blindBag;
        EXPECT_EQ(blindBag, 1);
        // Takes away the free first item and the blind bag item: 8 entries would leave 6. The cast
        // keeps the subtraction signed, since 1 - 1 - 1 in size_t would wrap to a huge number and
        // pass.
        EXPECT_GE(static_cast<int>(c.items.size()) - 1 - blindBag, 1) << "some items behind a video";
    }
    EXPECT_EQ(decor->spriteBGGame.size(), decor->spritesBGBtn.size());
    EXPECT_EQ(look.tutorialPages.size(), 4u);
    for (const auto& page : look.tutorialPages) EXPECT_FALSE(page.title.empty() || page.text.empty());
}

TEST(ShellDataTest, ABadRecordIsReportedWithTheFileAndSkipped) {
    std::vector<std::string> logs;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&logs](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    const SolitaireShellData look = SolitaireShellData::Parse(
        R"({"backgrounds": [{"color": "#112233"}, {"color": "green"}], "cardBacks": [], "cardFaces": [],
            "tutorialPages": [{"title": "A", "text": "B"}]})",
        "broken_shell.json");
    engine::Log::SetSink(nullptr);
    // Of the two backgrounds, the one with the colour "green" is dropped and its neighbour stays.
    EXPECT_EQ(look.backgrounds.size(), 1u);
    EXPECT_EQ(look.tutorialPages.size(), 1u);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.front().find("broken_shell.json"), std::string::npos) << logs.front();
    // Text that is not complete JSON gives empty data instead of an exception.
    EXPECT_TRUE(SolitaireShellData::Parse("{", "cut.json").backgrounds.empty());
}

}  // namespace
