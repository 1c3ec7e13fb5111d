// The singing block's rules on plain numbers at a fixed step: the three loudness bands and the held
// note's drift, the tap's rise window with its acceleration and the hold's snap, the note clip of a
// height, and the random road as stored (drawn, missing and damaged keys).
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "games/voice/singing_block/DoReMiRules.h"

namespace {

using namespace doremi;
constexpr float kDt = 1.f / 60;

TEST(DoReMiRules, LoudnessBandsAtTheirEdges) {
    struct Case {
        float mic;
        Band band;
        float heightAfterASecond;
    } cases[] = {
        {0.3f / 30, Band::Singing, 4}, {7.f / 30, Band::Singing, 4}, {0.3f, Band::TooLoud, 8},
        {0.29f / 30, Band::Silent, 0}, {0, Band::Silent, 0},
    };
    for (const Case& c : cases) {
        VoiceState s{.height = 2};
        Band band = Band::Silent;
        for (int i = 0; i < 60; ++i) band = VoiceStep(s, c.mic, kDt);
        EXPECT_EQ(band, c.band) << c.mic;
        EXPECT_NEAR(s.height, c.heightAfterASecond, 1e-4f) << c.mic;
    }
}

TEST(DoReMiRules, ANewNoteDriftsWhileSingingAndIsReachedAtOnceAfterAPause) {
    VoiceState s{.height = 4};
    s.numVoiceGet = 2;
    for (int i = 0; i < 60; ++i) VoiceStep(s, 0.1f, kDt);
    EXPECT_NEAR(s.height, 3.5f, 1e-3f);  // half a unit in a second
    VoiceStep(s, 0, kDt);                // a breath
    EXPECT_EQ(s.numVoiceMove, 2);
    for (int i = 0; i < 6; ++i) VoiceStep(s, 0.1f, kDt);
    EXPECT_NEAR(s.height, 2, 1e-4f);  // at 20 per second
}

TEST(DoReMiRules, TapWindowAccelerationAndTheHoldSnap) {
    const std::vector<float> notes{1, 2, 3, 4, 5, 6, 7};
    TapState s;
    TapStep(s, notes, true, true, kDt);
    EXPECT_FLOAT_EQ(s.timeTapTap, kTapWindow);
    EXPECT_NEAR(s.numSpeedUp, 3 * kDt, 1e-6f);
    // Taps every five frames keep the window open and the speed growing by 3 per second per second.
    float speed = s.numSpeedUp;
    for (int frame = 1; frame <= 30; ++frame) {
        TapStep(s, notes, frame % 5 == 0, frame % 5 == 0, kDt);
        EXPECT_GT(s.numSpeedUp, speed - 1e-6f);
        speed = s.numSpeedUp;
    }
    EXPECT_NEAR(speed, 31 * 3 * kDt, 1e-4f);
    EXPECT_GT(s.timeTapTap, 0);
    // The window closes: the speed is back at 3, and a hold snaps to the nearest note at 10 per second.
    TapResult r;
    for (int i = 0; i < 20; ++i) r = TapStep(s, notes, false, true, kDt);
    EXPECT_EQ(s.numSpeedUp, kTapBaseSpeed);
    EXPECT_EQ(r.loop, LoopAction::Play);
    EXPECT_TRUE(r.bounce);
    EXPECT_FLOAT_EQ(s.height, s.numChoose);
    EXPECT_EQ(r.note, static_cast<int>(s.numChoose));
    // Released: down at 4 per second, the loop stopped.
    const float held = s.height;
    r = TapStep(s, notes, false, false, kDt);
    EXPECT_EQ(r.loop, LoopAction::Stop);
    EXPECT_NEAR(s.height, held - 4 * kDt, 1e-5f);
}

TEST(DoReMiRules, NearestNoteAndNoteClips) {
    const std::vector<float> notes{1, 2, 3};
    float chosen = 0;
    EXPECT_EQ(CheckMoc(notes, 1.5f, chosen), 1);  // a tie keeps the first
    EXPECT_EQ(CheckMoc(notes, 2.6f, chosen), 3);
    chosen = 9;
    EXPECT_EQ(CheckMoc(notes, 500, chosen), 9);  // nothing within 100: kept
    struct Clip {
        int height, clips, clip;
    } clips[] = {{1, 7, 0}, {4, 7, 3}, {7, 7, 6}, {8, 7, 6}, {0, 7, -1}};
    for (const Clip& c : clips) EXPECT_EQ(NoteClip(c.height, c.clips), c.clip) << c.height;
}

TEST(DoReMiRules, RandomRoadDrawnStoredAndMended) {
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    EXPECT_EQ(RandomRoad::Stored(7), std::vector<int>(6, 0));  // nothing stored: six of template 0
    engine::Random::Seed(11);
    for (int draw = 0; draw < 50; ++draw) {
        RandomRoad::Draw(7);
        const std::vector<int> road = RandomRoad::Stored(7);
        EXPECT_GE(road.size(), 5u);
        EXPECT_LE(road.size(), 7u);
        for (int piece : road) EXPECT_TRUE(piece >= 0 && piece < 7);
    }
    engine::Prefs::SetInt(RandomRoad::kCountKey, 2);
    engine::Prefs::SetInt("ObjDo0", 3);
    engine::Prefs::SetInt("ObjDo1", 40);
    EXPECT_EQ(RandomRoad::Stored(7), (std::vector<int>{3, 0}));
    engine::Prefs::SetInt(RandomRoad::kCountKey, 99);
    EXPECT_EQ(RandomRoad::Stored(7).size(), 6u);
    EXPECT_FLOAT_EQ(RandomRoad::PieceZ(0), 8);
    EXPECT_FLOAT_EQ(RandomRoad::PieceZ(4), 40);
}

}  // namespace

namespace {

TEST(DoReMiRules, ThemeOffersOverManySeeds) {
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    const doremi::ThemeOffer first = doremi::DrawThemeOffer(10, 0, true, -1);
    EXPECT_EQ(first.one, 9);
    EXPECT_EQ(first.two, 2);
    EXPECT_EQ(first.trial, -1);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::Seed(seed);
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        // With no stored pair, theme 0 is left out as well.
        doremi::ThemeOffer offer = doremi::DrawThemeOffer(10, 5, false, -1);
        EXPECT_NE(offer.one, offer.two);
        for (int theme : {offer.one, offer.two}) {
            EXPECT_NE(theme, 5);
            EXPECT_NE(theme, 0);
        }
        const doremi::ThemeOffer next = doremi::DrawThemeOffer(10, 3, false, -1);
        for (int theme : {next.one, next.two}) {
            EXPECT_NE(theme, offer.one);
            EXPECT_NE(theme, offer.two);
            EXPECT_NE(theme, 3);
        }
        const doremi::ThemeOffer trial = doremi::DrawThemeOffer(10, 3, false, 7);
        EXPECT_EQ(trial.trial, 7);
        for (int theme : {trial.one, trial.two}) {
            EXPECT_NE(theme, 7);
            EXPECT_NE(theme, 3);
        }
    }
}

TEST(DoReMiRules, TrialThemesComeFromGiftsWithin) {
    engine::Random::Seed(3);
    EXPECT_EQ(doremi::DrawTrialTheme({3, 8}, {0, 0}, 10), -1);
    EXPECT_EQ(doremi::DrawTrialTheme({3, 8}, {0, 2}, 10), 8);
    EXPECT_EQ(doremi::DrawTrialTheme({12, 4}, {5, 1}, 10), 4);  // theme 12 is not in this scene
    EXPECT_EQ(doremi::DrawTrialTheme({12}, {5}, 10), -1);
}

}  // namespace
