#pragma once
// The solitaire scene's controller: the fixed decks, the solitaire level and hint budget, the win
// sequence (card firework, emoji, statistics panel, the shared win screen), the replay that deals at
// once after a win, the art of the 52 card views, and the core's camera put away while the table shows.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "games/cards_blocks/solitaire/CardDeckDatabase.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"

class CardMovement;
class CardPresenter;
class DataSolitaire;
class Game;
class UIGameWin;

class SolitaireManager : public engine::Behaviour {
public:
    static inline engine::Ref<SolitaireManager> Ins;
    static constexpr const char* HintKey = "HintSoli";
    static constexpr const char* LevelSoli = "LevelSoli";
    static constexpr int kDefaultHints = 10;
    static constexpr int kVideoHints = 10;
    // The Space key wins the match being played: a developer's aid, so only the test executable sets it.
    static inline bool isWinKeyEnabled = false;

    CardDeckDatabase deckDatabase;
    Game* game = nullptr;  // the scene's game model; it outlives this object's routines
    engine::Ref<SolitaireUIOut> solitaireUIOut;
    std::shared_ptr<DataSolitaire> dataSolitaire;
    engine::Ref<engine::Camera> Camera;  // the table's camera: drags map the pointer to the table with it
    engine::Ref<UIGameWin> uiWin;
    int usedHints = kDefaultHints;  // hints left
    int levelNow = 0;               // matches won before this scene was loaded
    engine::Ref<engine::GameObject> objGameControl, objGameInfo;
    // One landing burst per suit (Spade to Diamond), moved to each card but an Ace or King that lands
    // on a foundation.
    std::vector<engine::Ref<engine::ParticleSystem>> fxDone;
    // Element 0: the template of the burst each card of the win's firework ends in.
    std::vector<engine::Ref<engine::ParticleSystem>> fxFirework;
    bool isShowUIWin = false;
    // The 52 card views as Cards[suit][rank], filled by the card spawner.
    std::vector<std::vector<engine::Ref<CardPresenter>>> Cards;
    engine::Ref<CardMovement> cardMovement;
    int gameWinCount = 0;  // wins this scene has taken: at most one per match

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void UpdateHintButton(int numHintKey);
    bool CanUseHint();
    void Add10Hint();
    void GameWin();
    void ShowFxEndGame();
    void ShowUIWin();
    void CheckGameContinue();
    void ChangeCardFaces(int index);
    void ChangeCardBacks(int index);

private:
    engine::Routine DelayWinGame();
    engine::Routine CallAfterStart();
    bool IsPlaying() const;
    bool isMatchWon_ = false;
};
