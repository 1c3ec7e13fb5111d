#pragma once
// The singing block's per-frame rules, apart from the scene so they run on plain numbers: the voice
// step (three loudness bands), the tap step (the rise window, its acceleration and the snap to the
// nearest note), the note loop that a height plays, and the random road's stored pieces.
#include <string>
#include <vector>

namespace doremi {

constexpr float kLoudnessScale = 30;  // the microphone's 0..1 loudness times this
constexpr float kSingLow = 0.3f;      // at or above: singing
constexpr float kSingHigh = 7;        // at or below: singing; above: too loud
constexpr float kTop = 8;             // the piece's highest height
constexpr float kFastSpeed = 20;      // units per second toward a height after a pause
constexpr float kDriftSpeed = 0.5f;   // units per second the held note drifts while singing
constexpr float kTapWindow = 0.25f;   // seconds a tap keeps rising
constexpr float kTapAccel = 3;        // units per second per second
constexpr float kTapBaseSpeed = 3;    // the rise speed once a window closed
constexpr float kSnapSpeed = 10;      // a hold's speed toward the nearest note
constexpr float kTapFall = 4;         // released: the fall speed
constexpr float kNoteStart = 4;       // the note a road starts with
constexpr float kRoadSpeed = 6;       // units per second the road comes on
constexpr float kKnockBack = 7;       // units a touched gate pushes the road back
constexpr float kWinDelay = 1.5f;     // seconds from the finish to the win screen

// A step of at most maxStep from `from` toward `to`, landing on it when closer.
float MoveTowards(float from, float to, float maxStep);

enum class Band { Silent, Singing, TooLoud };
// The loudness, scaled and capped at the top height: min(m x 30, 8).
float ScaledVoice(float micVolume);
Band BandOf(float scaledVoice);

struct VoiceState {
    float height = 0;
    float numVoiceMove = kNoteStart;
    float numVoiceGet = kNoteStart;
};
// One frame of the voice step; the band tells the caller whether the piece bounces (singing).
Band VoiceStep(VoiceState& state, float micVolume, float dt);

// The entry of the note heights closest to `height`: a closer one must be strictly closer, the search
// starts from a distance of 100, and `numChoose` keeps its value when nothing is within it.
float CheckMoc(const std::vector<float>& numMoc, float height, float& numChoose);

struct TapState {
    float height = 0;
    float numSpeedUp = 0;
    float timeTapTap = 0;
    float numChoose = 0;
};
enum class LoopAction { None, Play, Stop };
struct TapResult {
    LoopAction loop = LoopAction::None;
    int note = 0;        // with Play: the height whose note to play (the nearest note, truncated)
    bool bounce = false;  // the piece's bounce plays (a hold), else it stops
    bool released = false;  // falling: the model's holder eases back to its rest
};
// One frame of the tap step: `down` the pointer went down this frame, `held` it is down.
TapResult TapStep(TapState& state, const std::vector<float>& numMoc, bool down, bool held, float dt);

// The clip of a note height: height k plays clip k - 1, capped at the last clip.
int NoteClip(int numSound, int clipCount);

// The random road as stored: its length and each piece's template.
struct RandomRoad {
    static constexpr int kDefaultCount = 6;
    static constexpr int kMaxCount = 10;
    static inline const std::string kCountKey = "countObjDore";
    static inline const std::string kPieceKeyPrefix = "ObjDo";
    // A new road of 5 to 7 pieces, each a uniform template; stored.
    static void Draw(int templateCount);
    // The stored road's template indices, mended: a count outside 1..10 gives the default six, an
    // index outside the templates gives template 0 (both logged).
    static std::vector<int> Stored(int templateCount);
    // The world z of piece i: 8 (i + 1); the finish after the last.
    static float PieceZ(int i) { return 8.f * static_cast<float>(i + 1); }
};

// The theme chooser's offers before a level.
struct ThemeOffer {
    int one = 0, two = 0;
    int trial = -1;  // -1: no trial offer
};
constexpr int kFirstFreeOne = 9, kFirstFreeTwo = 2;  // the first chooser gives these away
static inline const std::string kLastOfferOneKey = "num_do_1";
static inline const std::string kLastOfferTwoKey = "num_do_2";
// The offers among `themeCount` themes for the theme in use: at the first chooser (isFree) 9 and 2;
// with a trial theme (from the gifts, or -1) two others drawn apart from it and from the one in use;
// otherwise two drawn apart from the one in use and the last ordinary pair (stored afresh).
ThemeOffer DrawThemeOffer(int themeCount, int themeNow, bool isFree, int trialTheme);
// A trial theme: one of the giftable themes with gifts left, drawn uniformly (-1: none). A gift naming
// a theme this scene lacks is never offered (logged).
int DrawTrialTheme(const std::vector<int>& giftable, const std::vector<int>& giftCounts, int themeCount);

}  // namespace doremi
