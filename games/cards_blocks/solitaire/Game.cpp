/*
 * Runs a match from the deal to the win. NewMatch and Restart reset the table and start the timed
 * deal as a routine; after that, draws, moves and refills become pooled commands that are
 * executed, put on the undo stack and counted. DetectWinCondition starts the play-out, which goes
 * through the same MoveCard and ends with the shell's GameWin. The deal and the play-out raise the
 * flags behind IsBusy, which keep another deal from starting meanwhile. Inject must come before
 * Init, and Init before any match, because services and piles are held as plain pointers.
 */
#include "games/cards_blocks/solitaire/Game.h"

#include <fmt/format.h>

#include "core/LevelName.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/HintService.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/ICardSpawner.h"
#include "games/cards_blocks/solitaire/Leaderboard.h"
#include "games/cards_blocks/solitaire/Pile.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"

using DisposableExtensions::AddTo;

namespace {

// The mini-game being played, as the level events name it.
LEVEL_NAME Playing() {
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->CurrentMinigamePlaying != LEVEL_NAME::NONE)
        return controller->CurrentMinigamePlaying;
    return LEVEL_NAME::LVL_KLONDLIKE_SOLI;
}

SolitaireUIOut* Hud() {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    return shell ? shell->solitaireUIOut.get() : nullptr;
}

// Without a GameManager the loss is still logged, with a play time of 0.
void StopPlayClockAndLogLose(int level) {
    double timePlay = 0;
    if (GameManager* controller = GameManager::Instance.get()) {
        controller->StopStartCountTime();
        timePlay = controller->TimePlay;
    }
    Analytics::LogEventLevelLose(level, timePlay, ToString(Playing()));
}

void StartPlayClockAndLogStart(int level) {
    if (GameManager* controller = GameManager::Instance.get()) controller->SetupStartCountTime();
    Analytics::LogEventLevelStart(level, ToString(Playing()));
}

}  // namespace

Game::Game() {
    AddTo(RestartCommand.Subscribe([this] { Restart(); }), *this);
    AddTo(NewMatchCommand.Subscribe([this] { NewMatch(); }), *this);
    ContinueCommand.Follow(
        *this, [this] { return HasStarted.Value(); }, HasStarted);
    AddTo(ContinueCommand.Subscribe([this] { Continue(); }), *this);
}

Game::~Game() {
    // The routines work on this object's members, so they are stopped before those members go
    // away.
    for (const engine::RoutineHandle& routine : routines_) routine.Stop();
    Dispose();
}

void Game::Inject(const Services& services) {
    services_ = services;
}

void Game::StartRoutine(engine::Routine routine) {
    // Handles of finished routines are dropped at each start, so the list does not grow with every
    // deal and hint.
    std::erase_if(routines_, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    engine::Behaviour* owner = routineOwner_.get();
    if (!owner) {
        engine::Log::Error("solitaire: no scene object runs the game's routines; the step is skipped");
        return;
    }
    routines_.push_back(engine::routines::Start(owner, std::move(routine)));
}

void Game::Init(Pile* pileStock, Pile* pileWaste, std::vector<Pile*> pileFoundations,
                std::vector<Pile*> pileTableaus, engine::GameObject* objHintStock, DataSolitaire* data) {
    PileStock = pileStock;
    PileWaste = pileWaste;
    PileFoundations = std::move(pileFoundations);
    PileTableaus = std::move(pileTableaus);
    ObjHintStock = objHintStock;
    dataSolitaire = data;
    SpawnCards();
    LoadLeaderboard();
}

void Game::SpawnCards() {
    if (!services_.cardSpawner) return;
    services_.cardSpawner->SpawnAll();
    Cards = services_.cardSpawner->SpawnedCards();
    // CardsSave keeps the order of spawning. Shuffles and fixed decks rearrange only Cards, and a
    // fixed deck finds its cards by their place in CardsSave.
    CardsSave = Cards;
}

void Game::SetState(State state) {
    if (services_.gameState) services_.gameState->State = state;
}

void Game::SetPopup(Popup popup) {
    if (services_.gamePopup) services_.gamePopup->State = popup;
}

// Returns true when the caller must give up: an error is logged if the piles were never set, a
// warning if a routine is still moving cards. A reset at that moment would clear the piles under
// the running deal or play-out.
bool Game::RefuseWhileBusy(const char* what) const {
    if (!PileStock || !PileWaste || PileFoundations.empty() || PileTableaus.empty()) {
        engine::Log::Error("solitaire: {} asked before the table gave the game its piles; ignored", what);
        return true;
    }
    if (!IsBusy()) return false;
    engine::Log::Warn("solitaire: {} asked while {} still moves cards; ignored", what,
                      isDealing_ ? "the deal" : "the play-out");
    return true;
}

// Empties the piles and sends the cards to the stock's position, but does not add them to the
// stock: DealAsync does that later. The order of Cards is left as it is. The commands are dropped
// without being undone, since the table they refer to is gone.
void Game::Reset() {
    if (engine::GameObject* refillHint = ObjHintStock.get()) refillHint->SetActive(false);
    isBeginGame = false;
    PileStock->Reset();
    PileWaste->Reset();
    for (Pile* pile : PileFoundations) pile->Reset();
    for (Pile* pile : PileTableaus) pile->Reset();
    for (Card* card : Cards) card->Reset(PileStock->Position);
    services_.movesService->Reset();
    services_.pointsService->Reset();
    services_.commandService->Reset();
    HasStarted = true;
    SetPopup(Popup::None);
}

void Game::NewMatch() {
    if (RefuseWhileBusy("a new match")) return;
    if (SolitaireUIOut* hud = Hud()) hud->ResetTimer();
    Reset();
    // Comes before the log calls below because it reads levelNow afresh from the preferences.
    ShuffleCards();
    StartRoutine(DealAsync());
    if (PlayerDataManager* data = PlayerDataManager::Instance.get())
        data->SetFireEventPlayedMinigames(Playing());
    if (!isStartGame) {
        // The first in-game interstitial waits a full capping interval from the first deal.
        TalmorAdManager::cappedTimeSolitaire = engine::Clock::Monotonic();
    } else {
        StopPlayClockAndLogLose(levelNow);
    }
    isStartGame = true;
    StartPlayClockAndLogStart(levelNow);
}

// Deals the same game again: ShuffleCards is not called, so Cards still has the order of the last
// deal.
void Game::Restart() {
    if (RefuseWhileBusy("a restart")) return;
    Reset();
    StartRoutine(DealAsync());
    TalmorAdManager::ShowInterstitialInGameSolitaire("int_solitaire");
    StopPlayClockAndLogLose(levelNow);
    if (isStartGame) StartPlayClockAndLogStart(levelNow);
}

void Game::Continue() {
    SetState(State::Playing);
    SetPopup(Popup::None);
}

void Game::ShuffleCards() {
    engine::Rng& random = services_.random ? *services_.random : engine::Random::Global();
    levelNow = engine::Prefs::GetInt(kLevelKey, 0);
    // Levels 0 to 3 take a fixed deck and levels from 9 up are shuffled. Levels 4 to 8 are
    // shuffled when the random value is above 0.2, about four times in five for an even spread
    // from 0 to 1; only they use up a random value here.
    const bool shuffled = levelNow > 8 || (levelNow >= 4 && random.Value() > 0.2f);
    SolitaireManager* shell = SolitaireManager::Ins.get();
    const std::vector<std::vector<CardData>>* decks = shell ? &shell->deckDatabase.decks : nullptr;
    // Without a dealable fixed deck a beginner gets a shuffled deal rather than none.
    if (shuffled || !decks || decks->empty()) {
        // A Fisher-Yates shuffle from the end. Range leaves out its upper bound, so i + 1 lets a
        // card also stay in place: with 52 cards the first swap picks an index from 0 to 51.
        for (int i = static_cast<int>(Cards.size()) - 1; i >= 1; --i)
            std::swap(Cards[i], Cards[random.Range(0, i + 1)]);
        return;
    }
    const int deckCount = static_cast<int>(decks->size());
    // The first fixed deck is picked at random, with -1 meaning none yet, and later ones follow in
    // turn: with 5 decks and a start at 3 the order is 3, 4, 0, 1.
    numRd = numRd == -1 ? random.Range(0, deckCount) : (numRd + 1) % deckCount;
    const std::vector<CardData>& deck = (*decks)[numRd];
    // Entry i of the deck stands for the i-th spawned card, and its Order is the index that card
    // takes in Cards: entry 0 with Order 7 puts the first spawned card at Cards[7]. The Orders
    // must be distinct, valid indexes, or one card would be listed twice and another lost.
    for (size_t i = 0; i < deck.size() && i < CardsSave.size(); ++i) Cards[deck[i].Order] = CardsSave[i];
}

// An AnimationDuration of 0.5 seconds gives 500 + 50 = 550 milliseconds, so a card's movement is
// over before the next step begins.
int Game::DealWaitMilliseconds() const {
    const Card::Config defaults;
    const Card::Config& config = services_.cardConfig ? *services_.cardConfig : defaults;
    return static_cast<int>(config.AnimationDuration * 1000) + 50;
}

// The flag stays up from here until the last card is dealt, across all the waits, so that
// RefuseWhileBusy turns away a second deal.
engine::Routine Game::DealAsync() {
    isDealing_ = true;
    SetState(State::Dealing);
    const engine::WaitForSeconds step(static_cast<float>(DealWaitMilliseconds()) / 1000.f);
    co_await step;
    services_.audioService->PlaySfx(Audio::SfxShuffle, 0.5f);
    co_await step;
    for (Card* card : Cards) PileStock->AddCard(card);
    services_.audioService->PlaySfx(Audio::SfxDeal, 1.f);
    co_await step;
    const engine::WaitFrames betweenCards(3);
    // Tableau t gets t + 1 cards and only its last one is turned over. Seven tableaus take 1 + 2 +
    // ... + 7 = 28 cards, which leaves 24 of 52 in the stock.
    for (int t = 0; t < static_cast<int>(PileTableaus.size()); ++t) {
        for (int j = 0; j <= t; ++j) {
            Card* card = PileStock->TopCard();
            // This leaves only the inner loop, but with the stock empty the remaining tableaus
            // stop at once as well.
            if (!card) break;
            PileTableaus[t]->AddCard(card);
            if (j == t) card->Flip();
            co_await betweenCards;
        }
    }
    isDealing_ = false;
    SetState(State::Playing);
    if (!isShowTut && levelNow <= 0) {
        if (SolitaireUIOut* hud = Hud()) hud->OnClickBtnTut();
        // Set even when there is no HUD, so the tutorial is asked for at most once in the life of
        // this game object.
        isShowTut = true;
    }
}

// Only the first call after a Reset starts the timer; Reset clears isBeginGame, and later calls
// return at once.
void Game::StartGame() {
    if (isBeginGame) return;
    isBeginGame = true;
    if (SolitaireUIOut* hud = Hud()) hud->StartTimer();
}

void Game::DrawCard() {
    DrawCardCommand* command = services_.drawCardFactory->Create(PileStock, PileWaste);
    command->Execute(false);
    // The command service holds the command from here on and returns it to its pool when it is
    // undone or dropped.
    services_.commandService->Add(command);
    services_.movesService->Increment();
}

void Game::MoveCard(Card* card, Pile* pile, bool /*isAutoFill*/, bool /*isNotFromFoudation*/,
                    bool isEndDrag) {
    TurnOffAllHintLight();
    if (!card || !card->Pile) return;
    // No pile given means the hint service chooses the target. If it finds none, the card shakes
    // and the error sound plays, and neither a command nor a move is recorded.
    if (!pile) {
        pile = services_.hintService->FindValidMove(card, false);
        if (!pile) {
            card->ShakeCard();
            PlayErrorSfx();
            return;
        }
    }
    if (pile->IsFoundation()) {
        card->isPlayFx = true;
        // This mark also makes CheckAutoFill pass over the card while it is set.
        card->isMoveAutoFoundation = true;
    }
    MoveCardCommand* command = services_.moveCardFactory->Create(card, card->Pile, pile);
    command->Execute(isEndDrag);
    services_.commandService->Add(command);
    services_.movesService->Increment();
}

void Game::RefillStock() {
    if (engine::GameObject* refillHint = ObjHintStock.get()) refillHint->SetActive(false);
    // A refill needs an empty stock and a waste with cards. Otherwise only the error sound is
    // played, and the move count and undo stack stay as they are.
    if (PileStock->HasCards() || !PileWaste->HasCards()) {
        PlayErrorSfx();
        return;
    }
    RefillStockCommand* command = services_.refillStockFactory->Create(PileStock, PileWaste);
    command->Execute(false);
    services_.commandService->Add(command);
    services_.movesService->Increment();
}

void Game::PlayErrorSfx() {
    if (services_.audioService) services_.audioService->PlaySfx(Audio::SfxError, 0.5f);
}

void Game::TurnOffAllHintLight() {
    for (Card* card : Cards) card->ShowHintLight(false);
    if (engine::GameObject* refillHint = ObjHintStock.get()) refillHint->SetActive(false);
}

// The match counts as won before the foundations are full: with stock and waste empty and the
// tableau cards all face up, the play-out can do the rest. While that runs, further calls return
// early, so it is not started twice.
void Game::DetectWinCondition() {
    if (IsPlayingOut.Value() || PileStock->HasCards() || PileWaste->HasCards()) return;
    for (const Pile* tableau : PileTableaus)
        for (const Card* card : tableau->Cards)
            if (!card->IsFaceUp) return;
    StartRoutine(WinAsync());
}

engine::Routine Game::WinAsync() {
    SetState(State::Win);
    HasStarted = false;
    IsPlayingOut = true;
    const engine::WaitFrames betweenCards(3);
    int passTotal = 0;
    // Each pass tries the top card of every tableau once. The cards are counted before they move,
    // so the end is seen one pass later: two tableaus with one card each give a count of 2 and two
    // moves, then a count of 0, which ends the loop.
    for (;;) {
        passTotal = 0;
        bool moved = false;
        for (Pile* tableau : PileTableaus) {
            passTotal += static_cast<int>(tableau->Cards.size());
            Card* top = tableau->TopCard();
            Pile* foundation = top ? services_.hintService->FindValidMove(top, true) : nullptr;
            if (!foundation) continue;
            // Play-out moves are ordinary commands, so they add to the move count and the undo
            // stack.
            MoveCard(top, foundation);
            moved = true;
            co_await betweenCards;
        }
        // A run picked up from a foundation can leave a card under a higher one of its own suit; no
        // pass would ever move it, and the match was won when the play-out began.
        if (passTotal == 0 || !moved) break;
    }
    if (passTotal > 0)
        engine::Log::Warn("solitaire: the play-out ends with {} cards left in the tableaus", passTotal);
    if (SolitaireUIOut* hud = Hud()) hud->StopTimer();
    if (SolitaireManager* shell = SolitaireManager::Ins.get()) shell->GameWin();
    // Lowered only after GameWin has returned, so that a new deal asked for during that call is
    // still refused.
    IsPlayingOut = false;
}

// Sends up at most one card per call, trying the waste first and then the tableaus in order, so
// several cards need several calls.
void Game::CheckAutoFill() {
    // A card going up while the player holds it would leave its view behind the model.
    if (isDelayFillDone || isDragOne) return;
    HintService& hints = *services_.hintService;
    Card* wasteTop = PileWaste->TopCard();
    if (wasteTop && !wasteTop->isMoveAutoFoundation && hints.FindValidMove(wasteTop, true)) {
        MoveCard(wasteTop, nullptr, true);
        return;
    }
    for (Pile* tableau : PileTableaus) {
        Card* top = tableau->TopCard();
        if (!top || top->isMoveAutoFoundation || top->IsDragged || !hints.FindValidMove(top, true)) continue;
        top->isMoveAutoFoundation = true;
        MoveCard(top, nullptr, true, true);
        return;
    }
}

// For five frames the raised flag makes CheckAutoFill do nothing.
engine::Routine Game::DelayCheckFill() {
    isDelayFillDone = true;
    const engine::WaitFrames pause(5);
    co_await pause;
    isDelayFillDone = false;
}

engine::Routine Game::TryShowHintAsync() {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    if (shell && !shell->CanUseHint()) {
        TalmorAdManager::ShowAdsReward(
            [] {
                // The shell is looked up again because it may be gone by the time the ad has been
                // watched.
                if (SolitaireManager* live = SolitaireManager::Ins.get()) live->Add10Hint();
            },
            "vid_solitaire_hint", true);
        co_return;
    }
    const std::optional<Hint> hint = services_.hintService->GetHint();
    if (!hint) co_return;
    const std::vector<Card*> run = hint->Card->Pile->SplitAt(hint->Card);
    hint->Card->ShowHintLight(true);
    const std::vector<Card*> copies = services_.cardSpawner->MakeCopies(run);
    Pile* target = hint->Pile;
    const int n = static_cast<int>(target->Cards.size());
    // The copies are laid out as if the run had already joined the target, each placed from the
    // one before it. With 3 cards in the target and a run of 2, they get orders 3 and 4, and
    // positions for index 3 of 4 cards and index 4 of 5.
    for (int i = 0; i < static_cast<int>(copies.size()); ++i) {
        const Card* previous = i == 0 ? target->TopCard() : copies[i - 1];
        copies[i]->Order = n + i;
        copies[i]->Position = target->CalculateCardPosition(n + i, n + i + 1, previous);
    }
    services_.audioService->PlaySfx(Audio::SfxHint, 0.5f);
    const engine::WaitForSeconds shown(0.62f);
    co_await shown;
    for (Card* copy : copies) services_.cardSpawner->Despawn(copy);
    // The copies show for 0.62 seconds, and the routine then stays alive as long again, 1.24
    // seconds in all.
    co_await shown;
}

void Game::LoadLeaderboard() {
    if (services_.leaderboard) services_.leaderboard->Load();
}

void Game::AddPointsAndSaveLeaderboard() {
    if (!services_.leaderboard) return;
    const engine::DateTime now = engine::Clock::Now();
    // Hour and minute come first, then the month before the day, padded to two digits, and the
    // year to four.
    const std::string date =
        fmt::format("{:02}:{:02} {:02}/{:02}/{:04}", now.hour, now.minute, now.month, now.day, now.year);
    services_.leaderboard->Add({services_.pointsService->Points, date});
    services_.leaderboard->Save();
}
