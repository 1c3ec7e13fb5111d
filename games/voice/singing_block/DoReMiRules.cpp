/*
 * Turns loudness or pointer input into a height one frame at a time, and draws the roads and theme
 * offers. The voice path runs ScaledVoice, BandOf and then MoveTowards on the caller's VoiceState;
 * the tap path asks CheckMoc for the nearest note before it picks one of three branches on
 * TapState. Frame state belongs to the caller, while the road and the last ordinary theme pair are
 * kept in Prefs, so Draw must run before Stored can return a new road.
 */
#include "games/voice/singing_block/DoReMiRules.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace doremi {

float MoveTowards(float from, float to, float maxStep) {
    // Landing exactly on the target avoids overshoot: with a step of 0.33, 4 toward 4.2 gives 4.2,
    // while 4 toward 7 gives 4.33.
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

float ScaledVoice(float micVolume) {
    // The cap of 8 still lies above kSingHigh, so a capped voice reads as TooLoud; a loudness of
    // 0.1 scales to 3 and reads as Singing.
    return std::min(micVolume * kLoudnessScale, kTop);
}

Band BandOf(float v) {
    if (v < kSingLow) return Band::Silent;
    if (v > kSingHigh) return Band::TooLoud;
    return Band::Singing;
}

Band VoiceStep(VoiceState& s, float micVolume, float dt) {
    const Band band = BandOf(ScaledVoice(micVolume));
    if (band == Band::Singing) {
        // The height chases numVoiceMove at 20 units per second while that drifts to the new note
        // at only 0.5, so a sung note slides into the next.
        s.numVoiceMove = MoveTowards(s.numVoiceMove, s.numVoiceGet, kDriftSpeed * dt);
        s.height = MoveTowards(s.height, s.numVoiceMove, kFastSpeed * dt);
        return band;
    }
    // Dropping the drift here means the next sung frame heads straight for the current note.
    s.numVoiceMove = s.numVoiceGet;
    s.height = MoveTowards(s.height, band == Band::Silent ? 0.f : kTop, kFastSpeed * dt);
    return band;
}

float CheckMoc(const std::vector<float>& numMoc, float height, float& numChoose) {
    float best = 100;
    for (float note : numMoc) {
        const float distance = std::fabs(note - height);
        // On a tie the earlier entry stays: height 2.5 among 1 to 7 chooses 2.
        if (distance < best) {
            best = distance;
            numChoose = note;
        }
    }
    return numChoose;
}

TapResult TapStep(TapState& s, const std::vector<float>& numMoc, bool down, bool held, float dt) {
    TapResult result;
    // Measured before this frame's movement, so the snap and the played note both use the height
    // the frame began with.
    const float d = CheckMoc(numMoc, s.height, s.numChoose);
    if (down) {
        s.timeTapTap = kTapWindow;
        // The speed is not reset here, so taps that land inside an open window keep building it
        // up.
        s.numSpeedUp += kTapAccel * dt;
    } else if (s.timeTapTap > 0) {
        s.timeTapTap -= dt;
        s.height = MoveTowards(s.height, kTop, s.numSpeedUp * dt);
        s.numSpeedUp += kTapAccel * dt;
        result.loop = LoopAction::Play;
        result.note = static_cast<int>(d);
    } else {
        // Only a closed window brings the speed back to its base.
        s.numSpeedUp = kTapBaseSpeed;
        if (held) {
            s.height = MoveTowards(s.height, d, kSnapSpeed * dt);
            result.loop = LoopAction::Play;
            result.note = static_cast<int>(d);
            result.bounce = true;
        } else {
            s.height = MoveTowards(s.height, 0, kTapFall * dt);
            result.loop = LoopAction::Stop;
            result.released = true;
        }
    }
    return result;
}

int NoteClip(int numSound, int clipCount) {
    return std::min(numSound - 1, clipCount - 1);
}

void RandomRoad::Draw(int templateCount) {
    const int count = engine::Random::Range(5, 8);
    engine::Prefs::SetInt(kCountKey, count);
    for (int i = 0; i < count; ++i)
        engine::Prefs::SetInt(kPieceKeyPrefix + std::to_string(i), engine::Random::Range(0, std::max(templateCount, 1)));
}

std::vector<int> RandomRoad::Stored(int templateCount) {
    int count = engine::Prefs::GetInt(kCountKey, kDefaultCount);
    if (count < 1 || count > kMaxCount) {
        engine::Log::Warn("singing block: a stored road of {} pieces; building {}", count, kDefaultCount);
        // Only the returned list is mended; the stored values stay as they are.
        count = kDefaultCount;
    }
    std::vector<int> pieces;
    for (int i = 0; i < count; ++i) {
        int index = engine::Prefs::GetInt(kPieceKeyPrefix + std::to_string(i), 0);
        if (index < 0 || index >= templateCount) {
            engine::Log::Warn("singing block: road piece {} names template {} of {}; building template 0", i, index,
                              templateCount);
            index = 0;
        }
        pieces.push_back(index);
    }
    return pieces;
}

ThemeOffer DrawThemeOffer(int themeCount, int themeNow, bool isFree, int trialTheme) {
    ThemeOffer offer;
    if (isFree) {
        offer.one = kFirstFreeOne;
        offer.two = kFirstFreeTwo;
        return offer;
    }
    std::vector<int> candidates;
    const int lastOne = engine::Prefs::GetInt(kLastOfferOneKey, 0);
    const int lastTwo = engine::Prefs::GetInt(kLastOfferTwoKey, 0);
    for (int theme = 0; theme < themeCount; ++theme) {
        if (theme == themeNow) continue;
        // A trial leaves out just its own theme. Otherwise the last pair goes: with five themes, 0
        // in use and 1 and 2 offered last, 3 and 4 remain.
        if (trialTheme >= 0 ? theme == trialTheme : (theme == lastOne || theme == lastTwo)) continue;
        candidates.push_back(theme);
    }
    // Too few themes to leave the last pair out: fall back to all but the one in use.
    if (candidates.size() < 2)
        for (int theme = 0; theme < themeCount && candidates.size() < 2; ++theme)
            if (theme != themeNow && std::find(candidates.begin(), candidates.end(), theme) == candidates.end())
                candidates.push_back(theme);
    if (candidates.size() < 2) return offer;
    const size_t first = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
    offer.one = candidates[first];
    // Removing the first pick keeps the second from repeating it.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(first));
    offer.two = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    offer.trial = trialTheme;
    // Trial offers leave the remembered ordinary pair untouched.
    if (trialTheme < 0) {
        engine::Prefs::SetInt(kLastOfferOneKey, offer.one);
        engine::Prefs::SetInt(kLastOfferTwoKey, offer.two);
    }
    return offer;
}

int DrawTrialTheme(const std::vector<int>& giftable, const std::vector<int>& giftCounts, int themeCount) {
    std::vector<int> owned;
    // The two lists pair up by index, and entries beyond the shorter one are ignored.
    for (size_t i = 0; i < giftable.size() && i < giftCounts.size(); ++i) {
        if (giftCounts[i] <= 0) continue;
        if (giftable[i] < 0 || giftable[i] >= themeCount) {
            engine::Log::Warn("singing block: a gift of theme {}, which this scene lacks; not offered", giftable[i]);
            continue;
        }
        owned.push_back(giftable[i]);
    }
    if (owned.empty()) return -1;
    return owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
}

}  // namespace doremi
