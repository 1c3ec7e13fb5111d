/*
 * Keeps the running score and drives its display. AddScore settles the new total at once, then
 * starts one routine that counts the labels up to it and, for a gain to be animated, a second that
 * shows the pop-up. Score is therefore ahead of shownScore while a count runs. Each routine has
 * its own handle, so a new gain replaces the one still running instead of competing with it for
 * the same labels.
 */
#include "games/cards_blocks/block_puzzle/ScoreManager.h"

#include <algorithm>

#include "core/game_manager/GameManager.h"
#include "core/helpers/SaturatingMath.h"
#include "core/helpers/Yielders.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "services/ads/TalmorAdManager.h"

namespace {

constexpr int kBigCountSteps = 10;
constexpr float kBannerSeconds = 0.75f;
constexpr float kAfterBannerSeconds = 0.25f;
constexpr float kPopUpSeconds = 0.5f;

void Write(const engine::Ref<engine::Text>& label, int number) {
    if (label) label->text = std::to_string(number);
}

// The current mini-game's first scoring pop-up counts one more mini-game played, once in the app's life.
void CountFirstPlay() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    GameManager* core = GameManager::Instance.get();
    if (!data) return;
    // With no manager, or none of its mini-games current, the play is counted for this game.
    const LEVEL_NAME level = core && core->CurrentMinigamePlaying != LEVEL_NAME::NONE
                                 ? core->CurrentMinigamePlaying
                                 : LEVEL_NAME::LVL_BLOCK_BLAST;
    if (data->IsFireEventPlayedMinigames(level)) return;
    data->SetNumberGamesPlayed();
    data->SetFireEventPlayedMinigames(level);
}

}  // namespace

void ScoreManager::Start() {
    Reset();
}

void ScoreManager::ShowNumber(int number) {
    shownScore = number;
    Write(txtScore, number);
    Write(txtScore2, number);
    if (bestScoreReached) Write(txtBestScore, number);
}

void ScoreManager::Reset() {
    // Running routines go first, or a count-up from the last game would write over the labels
    // cleared below.
    StopAllRoutines();
    bestScore = engine::Prefs::GetInt(GameProgressManager::BestScoreKey(CurrentGameMode()), Score);
    bestScoreReached = Score >= bestScore;
    Score = 0;
    shownScore = 0;
    Write(txtScore, Score);
    Write(txtScore2, Score);
    Write(txtBestScore, bestScore);
    if (bestScoreLayout) {
        bestScoreLayout->SetActive(false);
        bestScoreLayout->SetActive(true);
    }
    if (scoreAnimator) scoreAnimator->SetActive(false);
}

void ScoreManager::AddScore(int scoreToAdd, int combo, bool doAnimate) {
    const int last = Score;
    // Authored and stored numbers can be anything: the score sticks at the limit rather than wrap.
    Score = SaturatingAdd(Score, scoreToAdd);
    if (Score > bestScore) {
        // The celebration plays only in classic mode, only on first passing the best, and not when
        // there was no earlier best to beat.
        if (CurrentGameMode() == GameMode::CLASSIC && bestScore > 0 && !bestScoreReached) {
            if (shakeFx) shakeFx->PlayForward();
            if (fxHighScore) fxHighScore->Play();
        }
        bestScoreReached = true;
        bestScore = Score;
    }
    GamePlay* rules = GamePlay::Instance();
    // In a level with a score goal the total stops at that goal: at 480 of 500, a gain of 40 gives
    // 500. A goal of -1 means no such limit.
    if (CurrentGameMode() == GameMode::ADVANCE && rules && rules->targetLevel() &&
        rules->targetLevel()->targetScore != -1)
        Score = std::clamp(Score, 0, rules->targetLevel()->targetScore);
    countUp_.Stop();
    countUp_ = StartRoutine(SetScore(last, Score));
    if (scoreToAdd > 0 && doAnimate) {
        scoreAnimRoutine.Stop();
        scoreAnimRoutine = StartRoutine(ShowAnimatedText(scoreToAdd, combo));
    }
}

engine::Routine ScoreManager::SetScore(int lastScore, int currentScore) {
    // The difference is taken in 64 bits because two int scores of opposite sign can lie further
    // apart than an int can hold.
    const int64_t d = static_cast<int64_t>(currentScore) - lastScore;
    // Gains up to 9 count one point per frame. A zero or negative difference skips the loop and
    // shows the final number directly.
    if (d <= kBigCountSteps - 1) {
        for (int shown = lastScore; shown < currentScore;) {
            ShowNumber(++shown);
            auto frame = engine::NextFrame();
            co_await frame;
        }
        ShowNumber(currentScore);
        co_return;
    }
    // Larger gains take nine equal steps and a last jump that absorbs the remainder: from 100 to
    // 137 the step is 3, the labels reach 127, and the final call shows 137.
    const int64_t step = d / kBigCountSteps;
    int64_t shown = lastScore;
    for (int i = 0; i < kBigCountSteps - 1; ++i) {
        shown += step;
        ShowNumber(static_cast<int>(shown));
        auto twoFrames = engine::WaitFrames(2);
        co_await twoFrames;
    }
    ShowNumber(currentScore);
}

engine::Routine ScoreManager::ShowAnimatedText(int addScore, int combo) {
    GamePlay* rules = GamePlay::Instance();
    engine::Vector3 at = rules ? rules->lastPosition : engine::Vector3{};
    // A combo holds the points back for a full second, 0.75 s of badge and 0.25 s after its
    // closing starts, so the two are shown in turn.
    if (combo > 1) {
        if (fxCombo) fxCombo->Show(at, combo);
        if (shakeFx) shakeFx->PlayForward();
        auto& banner = Yielders::Get(kBannerSeconds);
        co_await banner;
        if (fxCombo) fxCombo->Close();
        auto& afterBanner = Yielders::Get(kAfterBannerSeconds);
        co_await afterBanner;
    }
    if (posMin && posMax) {
        const engine::Vector3 lo = posMin->position(), hi = posMax->position();
        // Taking the min and max of each axis lets the two markers sit at any pair of opposite
        // corners.
        at.x = std::clamp(at.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
        at.y = std::clamp(at.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
    }
    if (txtAnimatedText) txtAnimatedText->text = "+" + std::to_string(addScore);
    if (scoreAnimator) {
        scoreAnimator->transform()->SetPosition(at);
        scoreAnimator->SetActive(true);
    }
    if (fxVoice) fxVoice->Play(at, addScore);
    auto& shown = Yielders::Get(kPopUpSeconds);
    co_await shown;
    // The rules are fetched again since the game may have ended during the waits above.
    rules = GamePlay::Instance();
    // Outside classic mode this step is skipped once the goal is met, and also when there are no
    // rules to ask.
    if (CurrentGameMode() == GameMode::CLASSIC || (rules && !rules->CheckWin())) {
        TalmorAdManager::ShowInterstitialInGameFruit(kInterstitialPlacement);
        CountFirstPlay();
    }
    auto& beforeHide = Yielders::Get(kPopUpSeconds);
    co_await beforeHide;
    if (scoreAnimator) scoreAnimator->SetActive(false);
}
