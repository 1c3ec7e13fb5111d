// The best-scores panel of a won match: what it stores and what it shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"

namespace {

// Checks the best-scores panel by calling it directly and reading back its labels and the stored
// records. SetUp builds the panel on a bare object with six text children, and TearDown destroys
// that object. Match joins the labels of the match just played and Bests those of the records,
// both in the order time, score, moves, so one string comparison covers three labels. The records
// themselves go through Prefs, under the panel's own key constants.
class UIHighscoreSoliTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BuildScope scope;
        root = engine::GameObject::Create("UIHighscoreSoli");
        panel = root->AddComponent<UIHighscoreSoli>();
        auto text = [this](const char* name, const char* authored) {
            engine::Text* t =
                engine::GameObject::Create(name, root->transform())->AddComponent<engine::Text>();
            // Each label starts as "scene", so an expected value or placeholder can only come from
            // the panel writing it.
            t->text = authored;
            return engine::Ref<engine::Text>(t);
        };
        panel->textTime = text("textTime", "scene");
        panel->textScoreCurrent = text("textScoreCurrent", "scene");
        panel->textMovesCurrent = text("textMovesCurrent", "scene");
        panel->textTimeBest = text("textTimeBest", "scene");
        panel->textScoreBest = text("textScoreBest", "scene");
        panel->textMovesBest = text("textMovesBest", "scene");
    }
    void TearDown() override { engine::DestroyImmediate(root.get()); }
    std::string Bests() const {
        return panel->textTimeBest->text + " " + panel->textScoreBest->text + " " +
               panel->textMovesBest->text;
    }
    std::string Match() const {
        return panel->textTime->text + " " + panel->textScoreCurrent->text + " " +
               panel->textMovesCurrent->text;
    }

    engine::Ref<engine::GameObject> root;
    engine::Ref<UIHighscoreSoli> panel;
};

TEST_F(UIHighscoreSoliTest, NoBestYetReadsAsPlaceholders) {
    // A missing time or move count reads as "--" because lower is better there and a 0 would look
    // like a record; a missing score simply reads 0.
    panel->LoadBestStats();
    EXPECT_EQ(Bests(), "-- 0 --");
}

TEST_F(UIHighscoreSoliTest, TheFirstWinStoresAllThreeAndShowsThem) {
    // 125 seconds are two minutes and five seconds, hence "02:05".
    panel->UpdateCurrentStats(125, 640, 97);
    EXPECT_EQ(Match(), "02:05 640 97");
    EXPECT_EQ(Bests(), "02:05 640 97");
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(UIHighscoreSoli::BEST_TIME_KEY), 125);
    EXPECT_EQ(engine::Prefs::GetInt(UIHighscoreSoli::BEST_SCORE_KEY), 640);
    EXPECT_EQ(engine::Prefs::GetInt(UIHighscoreSoli::BEST_MOVES_KEY), 97);
}

TEST_F(UIHighscoreSoliTest, EachBestIsItsOwnRecord) {
    engine::Prefs::SetFloat(UIHighscoreSoli::BEST_TIME_KEY, 100);
    engine::Prefs::SetInt(UIHighscoreSoli::BEST_SCORE_KEY, 500);
    engine::Prefs::SetInt(UIHighscoreSoli::BEST_MOVES_KEY, 80);
    struct Case {
        const char* what;
        float time;
        int score, moves;
        const char* bests;
    };
    // The rows run in order on the same stored records, so each builds on the one before. The
    // score of 700 set by the second row is still the best in the last, where 61 seconds beats 100
    // and 79 moves beats 80 but 10 points beats nothing.
    for (const Case& c : {
             Case{"beats none: nothing stored, the bests shown", 200, 400, 90, "01:40 500 80"},
             Case{"more points with more moves: the score only", 200, 700, 120, "01:40 700 80"},
             Case{"no points, slower, more moves: nothing", 300, 0, 200, "01:40 700 80"},
             Case{"faster and fewer moves", 61, 10, 79, "01:01 700 79"},
         }) {
        // Spoiling the time label proves that the bests are redrawn even when the match sets no
        // record.
        panel->textTimeBest->text = "stale";
        panel->UpdateCurrentStats(c.time, c.score, c.moves);
        EXPECT_EQ(Bests(), c.bests) << c.what;
    }
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(UIHighscoreSoli::BEST_TIME_KEY), 61);
}

TEST_F(UIHighscoreSoliTest, AZeroPointFirstMatchStoresNoScore) {
    // Zero points is no record even when none is stored, so the score key stays absent, while 30
    // seconds and 50 moves become the bests at once.
    panel->UpdateCurrentStats(30, 0, 50);
    EXPECT_FALSE(engine::Prefs::HasKey(UIHighscoreSoli::BEST_SCORE_KEY));
    EXPECT_EQ(Bests(), "00:30 0 50");
}

}  // namespace
