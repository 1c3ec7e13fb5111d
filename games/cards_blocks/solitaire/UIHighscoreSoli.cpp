/*
 * Shows a won match's figures beside the stored bests and updates those bests on the way.
 * UpdateCurrentStats is the entry: it writes the match's texts, stores whatever was beaten, then
 * reads the bests back for display, so a new record appears at once. The OK button passes control
 * to the shell's win screen.
 */
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"

#include <string>

#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"
#include "ui/UiBuild.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* live = text.get()) live->text = value;
}

}  // namespace

void UIHighscoreSoli::Start() {
    UiBuild::OnClick(okButton, this, &UIHighscoreSoli::CloseUI);
}

void UIHighscoreSoli::UpdateCurrentStats(float time, int score, int moves) {
    Write(textTime, SolitaireUIOut::ChangeTimer(time));
    Write(textScoreCurrent, std::to_string(score));
    Write(textMovesCurrent, std::to_string(moves));
    CheckAndSaveBestStats(time, score, moves);
}

// Each best is judged alone, and a tie writes nothing. With bests of 95 seconds and 110 moves, a
// match of 90 seconds and 120 moves stores only the time, shown as 01:30.
void UIHighscoreSoli::CheckAndSaveBestStats(float time, int score, int moves) {
    if (time < engine::Prefs::GetFloat(BEST_TIME_KEY, kNoBestTime))
        engine::Prefs::SetFloat(BEST_TIME_KEY, time);
    if (score > engine::Prefs::GetInt(BEST_SCORE_KEY, kNoBestScore))
        engine::Prefs::SetInt(BEST_SCORE_KEY, score);
    if (moves < engine::Prefs::GetInt(BEST_MOVES_KEY, kNoBestMoves))
        engine::Prefs::SetInt(BEST_MOVES_KEY, moves);
    // Shown whether or not this match beat one: a panel left with its scene texts would hide the bests.
    LoadBestStats();
}

void UIHighscoreSoli::LoadBestStats() {
    const float bestTime = engine::Prefs::GetFloat(BEST_TIME_KEY, kNoBestTime);
    const int bestMoves = engine::Prefs::GetInt(BEST_MOVES_KEY, kNoBestMoves);
    // The largest float marks a time never stored; formatting it would print a huge number of
    // minutes.
    Write(textTimeBest, bestTime >= kNoBestTime ? kNoBestText : SolitaireUIOut::ChangeTimer(bestTime));
    Write(textScoreBest, std::to_string(engine::Prefs::GetInt(BEST_SCORE_KEY, kNoBestScore)));
    Write(textMovesBest, bestMoves == kNoBestMoves ? kNoBestText : std::to_string(bestMoves));
}

void UIHighscoreSoli::CloseUI() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    if (SolitaireManager* shell = SolitaireManager::Ins.get()) shell->ShowUIWin();
}
