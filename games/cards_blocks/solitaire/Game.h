#pragma once
// The solitaire's rule engine: the table, the deal, the player's moves as undoable commands, the
// automatic moves to the foundations, the win and its play-out, and the hint.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/DrawCardCommand.h"
#include "games/cards_blocks/solitaire/GameConfig.h"
#include "games/cards_blocks/solitaire/MoveCardCommand.h"
#include "games/cards_blocks/solitaire/Reactive.h"
#include "games/cards_blocks/solitaire/RefillStockCommand.h"

class CommandService;
class DataSolitaire;
class GamePopup;
class HintService;
class ICardSpawner;
class IAudioService;
class Leaderboard;
class MovesService;
class Pile;
class PointsService;
namespace Models {
class GameState;
}

class Game : public DisposableEntity {
public:
    using Config = GameConfig;
    enum class State { Home = 0, Dealing = 1, Playing = 2, Paused = 3, Win = 4 };
    enum class Popup { None = 0, Match = 1, Options = 2, Leaderboard = 3 };

    static constexpr const char* kLevelKey = "LevelSoli";
    static constexpr const char* kModeName = "LVL_KLONDLIKE_SOLI";

    // What the container gives the game after constructing it (the hint service and the game refer to
    // each other, so neither can take the other in its constructor).
    struct Services {
        IAudioService* audioService = nullptr;
        const Card::Config* cardConfig = nullptr;
        ICardSpawner* cardSpawner = nullptr;
        CommandService* commandService = nullptr;
        DrawCardCommand::Factory* drawCardFactory = nullptr;
        MoveCardCommand::Factory* moveCardFactory = nullptr;
        RefillStockCommand::Factory* refillStockFactory = nullptr;
        MovesService* movesService = nullptr;
        PointsService* pointsService = nullptr;
        GamePopup* gamePopup = nullptr;
        Models::GameState* gameState = nullptr;
        Leaderboard* leaderboard = nullptr;
        HintService* hintService = nullptr;
        engine::Rng* random = nullptr;
    };

    Game();
    ~Game() override;
    void Inject(const Services& services);
    // The scene object whose routines are the deal, the play-out and the hint; they end with it.
    void SetRoutineOwner(engine::Behaviour* owner) { routineOwner_ = owner; }
    void StartRoutine(engine::Routine routine);

    ReactiveProperty<bool> HasStarted{false};
    ReactiveCommand RestartCommand;
    ReactiveCommand NewMatchCommand;
    ReactiveCommand ContinueCommand;
    // True while the win's play-out moves the last cards up; it ends when the shell's win is called.
    ReactiveProperty<bool> IsPlayingOut{false};

    Pile* PileStock = nullptr;
    Pile* PileWaste = nullptr;
    std::vector<Pile*> PileFoundations;
    std::vector<Pile*> PileTableaus;
    std::vector<Card*> Cards;
    std::vector<Card*> CardsSave;
    engine::Ref<engine::GameObject> ObjHintStock;
    DataSolitaire* dataSolitaire = nullptr;
    int numRd = -1;
    int levelNow = 0;
    bool isBeginGame = false;
    bool isStartGame = false;
    bool isDragOne = false;
    bool isShowTut = false;
    bool isDelayFillDone = false;

    void Init(Pile* pileStock, Pile* pileWaste, std::vector<Pile*> pileFoundations,
              std::vector<Pile*> pileTableaus, engine::GameObject* objHintStock, DataSolitaire* data);
    void SpawnCards();
    void NewMatch();
    void Restart();
    void Continue();
    void StartGame();
    void DrawCard();
    void MoveCard(Card* card, Pile* pile, bool isAutoFill = false, bool isNotFromFoudation = false,
                  bool isEndDrag = false);
    void RefillStock();
    void PlayErrorSfx();
    void TurnOffAllHintLight();
    void DetectWinCondition();
    void CheckAutoFill();
    engine::Routine DelayCheckFill();
    engine::Routine TryShowHintAsync();
    void LoadLeaderboard();
    void AddPointsAndSaveLeaderboard();

    // A deal or the play-out is moving cards: no other deal may start.
    bool IsBusy() const { return isDealing_ || IsPlayingOut.Value(); }
    bool IsDealing() const { return isDealing_; }
    IAudioService* audioService() const { return services_.audioService; }
    const Services& services() const { return services_; }

    // The wait between the deal's steps: the card animation plus a margin, in whole milliseconds.
    int DealWaitMilliseconds() const;

private:
    void Reset();
    void ShuffleCards();
    engine::Routine DealAsync();
    engine::Routine WinAsync();
    void SetState(State state);
    void SetPopup(Popup popup);
    bool RefuseWhileBusy(const char* what) const;

    Services services_;
    engine::Ref<engine::Behaviour> routineOwner_;
    std::vector<engine::RoutineHandle> routines_;
    bool isDealing_ = false;
};
