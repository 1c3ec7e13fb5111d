// The stick bridge's note player, headless on the recording audio back end: the five authored note
// lists in their own timbres, the instrument change and its event, the note chosen by index and
// direction with the wrap of the index, and One Line's stroke that sounds as a scale.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/voice/stick_bridge/SBridge_SoundController.h"
#include "support/TestState.h"

namespace {

// The real note player runs against an audio back end that records instead of sounding, so a test
// presses notes and then compares clip ids. The notes are loaded and one frame is run before the
// record is emptied, which keeps start-up sounds out of the first comparison.
class SBridgeSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes the random choices in the One Line test repeat from run to run.
        test_support::ResetForTest(20261228, {2026, 12, 28, 10, 0, 0});
        RegisterSoundManagerTemplate();
        ASSERT_NE(SoundManager::Instance(), nullptr);
        notes =
            engine::GameObject::Create("SBridge_SoundController")->AddComponent<SBridge_SoundController>();
        notes->LoadNotes();
        engine::Runtime::StepFrames(1);
        engine::Audio::ClearRecorded();
    }
    void TearDown() override { test_support::ResetAfterTest(); }

    // The note clips started since the last look.
    static std::vector<std::string> Played() {
        // Looking also consumes: the whole record is cleared afterwards, other sounds included, so
        // each call returns just the notes started since the call before. Clips outside "note/"
        // and events other than a start are ignored.
        std::vector<std::string> clips;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip.starts_with("note/"))
                clips.push_back(event.clip);
        engine::Audio::ClearRecorded();
        return clips;
    }

    SBridge_SoundController* notes = nullptr;
};

}  // namespace

TEST_F(SBridgeSoundTest, FiveInstrumentsEachPlayTheirOwnTunedNotes) {
    const struct {
        TypeInstrument type;
        const char* lowest;
        const char* highest;
    } cases[] = {{TypeInstrument::PIANO, "note/piano/C4", "note/piano/C6"},
                 {TypeInstrument::GUITAR, "note/guitar/E3", "note/guitar/E5"},
                 {TypeInstrument::BASS, "note/bass/C2", "note/bass/C4"},
                 {TypeInstrument::FLUTE, "note/flute/G4", "note/flute/G6"},
                 {TypeInstrument::HARP, "note/harp/F3", "note/harp/F5"}};
    // Collects the clip ids of all five instruments. As a set drops duplicates, 5 * 15 = 75
    // entries prove that no clip is used twice.
    std::set<std::string> every;
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        const std::vector<AudioClipRef>& list = *notes->Notes(c.type);
        ASSERT_EQ(list.size(), 15u);
        for (const AudioClipRef& clip : list) every.insert(clip->id());
        // These are variables because PlayNote may write the index back. Direction 1 counts from
        // the bottom and -1 from the top, so index 0 gives the lowest note and then the highest
        // (14 - 0), and index 14 with direction 1 gives the highest again.
        int lowest = 0, highest = 14;
        notes->SetInstrument(c.type);
        notes->PlayNote(lowest, 1);
        notes->PlayNote(lowest, -1);
        notes->PlayNote(highest, 1);
        EXPECT_EQ(Played(), (std::vector<std::string>{c.lowest, c.highest, c.highest}));
    }
    EXPECT_EQ(every.size(), 75u);  // no two instruments share a clip
}

TEST_F(SBridgeSoundTest, TheInstrumentChangeIsAnnouncedAndAnIndexOutsideTheListWrapsToTheFirstNote) {
    std::vector<TypeInstrument> heard;
    notes->OnChangeInstrument.AddListener([&heard](TypeInstrument type) { heard.push_back(type); });
    EXPECT_EQ(notes->CurrentInstrument(), TypeInstrument::PIANO);
    notes->SetInstrument(TypeInstrument::FLUTE);
    // Choosing the instrument already in use is announced too, so listeners get two events and
    // must cope with a repeat.
    notes->SetInstrument(TypeInstrument::FLUTE);
    EXPECT_EQ(heard, (std::vector<TypeInstrument>{TypeInstrument::FLUTE, TypeInstrument::FLUTE}));
    EXPECT_EQ(notes->CurrentInstrument(), TypeInstrument::FLUTE);

    // The index is mended first and the direction applied after. 99 with -1 becomes 0 and then
    // counts from the top, giving G6. 1 with -1 is note 13, F#6. Direction 0 also counts from the
    // top: 3 leads to note 11, D6.
    const struct {
        int index, dir;
        int indexAfter;
        const char* played;
    } cases[] = {{15, 1, 0, "note/flute/G4"},  {99, -1, 0, "note/flute/G6"}, {-1, 1, 0, "note/flute/G4"},
                 {14, 1, 14, "note/flute/G6"}, {1, -1, 1, "note/flute/F#6"}, {3, 0, 3, "note/flute/D6"}};
    for (const auto& c : cases) {
        // A copy, since the call overwrites the index when it lies outside the list.
        int index = c.index;
        notes->PlayNote(index, c.dir);
        EXPECT_EQ(index, c.indexAfter) << c.index;
        EXPECT_EQ(Played(), std::vector<std::string>{c.played}) << c.index;
    }
    // The plain variant leaves an index outside the list silent.
    notes->PlayNote(TypeInstrument::BASS, 15, 1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SBridgeSoundTest, OneLinesStrokeRisesOrFallsAlongTheScaleAndStartsAgainPastItsEnd) {
    auto* audio = engine::GameObject::Create("AudioManager")->AddComponent<OnelineGame::AudioManager>();
    // One Line shares the fixture's note player, so the instrument it picks can be read from
    // there.
    audio->sBridge_SoundController = notes;
    std::set<int> directions;
    std::set<TypeInstrument> instruments;
    // SetupSound picks the direction and the instrument anew for each level, so several rounds are
    // needed to see the variety checked after the loop.
    for (int level = 0; level < 12; ++level) {
        audio->SetupSound();
        EXPECT_EQ(audio->indexSound, 0);
        directions.insert(audio->dir);
        instruments.insert(notes->CurrentInstrument());
        const std::vector<AudioClipRef>& scale = *notes->Notes(notes->CurrentInstrument());
        // Two strokes more than the scale has notes, to cross its end once.
        for (int i = 0; i < 17; ++i) audio->PlaySoundPipe();
        const std::vector<std::string> played = Played();
        ASSERT_EQ(played.size(), 17u);
        for (int i = 0; i < 17; ++i) {
            const int step = i % 15;  // the 16th note starts the scale again
            // Falling strokes mirror the position: step 0 is note 14 and step 14 is note 0.
            const int at = audio->dir == 1 ? step : 14 - step;
            EXPECT_EQ(played[i], scale[at]->id()) << "level " << level << " note " << i;
        }
        // The 16th stroke wraps the index to 0 and plays the first note, the 17th plays the next
        // one, and 2 is left for the stroke to come.
        EXPECT_EQ(audio->indexSound, 2);
    }
    EXPECT_EQ(directions, (std::set<int>{-1, 1}));
    EXPECT_GE(instruments.size(), 3u);
}
