#pragma once
// The solitaire's bars, home screen and popups: each binds its controls to the models' commands and
// values when it starts, and lets them go with its scene object. The two state reactors show a canvas
// in the states listed on it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/Leaderboard.h"
#include "games/cards_blocks/solitaire/Reactive.h"
#include "games/cards_blocks/solitaire/StateReactor.h"

class GameControls;
class MovesService;
class Options;
class PointsService;

// A screen with a layout per orientation. Nothing turns the screen, so the scene's layout is the one.
class OrientationAwarePresenter : public engine::Behaviour {
public:
    void OnDestroy() override { _bindings.Dispose(); }

protected:
    virtual void OnOrientationChanged(bool isLandscape) { (void)isLandscape; }
    CompositeDisposable _bindings;
};

class GameControlsPresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Button> _buttonHome, _buttonMatch, _buttonUndo, _buttonHint;
    engine::Ref<engine::Button> _buttonOptions;  // the options popup during play
    GameControls* _gameControls = nullptr;
    GamePopup* _gamePopup = nullptr;
    void Start() override;
};

class GameInfoPresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Text> _labelPoints, _labelMoves;
    PointsService* _pointsService = nullptr;
    MovesService* _movesService = nullptr;
    void Start() override;
};

class HomePresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Button> _buttonNewMatch, _buttonContinue, _buttonOptions, _buttonLeaderboard;
    Game* _game = nullptr;
    GamePopup* _gamePopup = nullptr;
    void Start() override;
};

class PopupMatchPresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Button> _buttonRestart, _buttonNewMatch, _buttonContinue, _buttonContinueAll;
    Game* _game = nullptr;
    void Start() override;
};

class PopupOptionsPresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Button> _buttonClose;
    engine::Ref<engine::Toggle> _toggleDraw, _toggleAudio;
    engine::Ref<engine::GameObject> _labelRestart;
    Options* _options = nullptr;
    void Start() override;
};

// One row of the leaderboard.
class LeaderboardItemPresenter : public engine::Behaviour {
public:
    static constexpr const char* kFormat = "#{0} <color=#00FF80>{1}</color> - {2}";
    engine::Ref<engine::Text> _label;

    void Awake() override;
    // No item hides the row.
    void Initialize(const Leaderboard::Item* item, int index);
    void SetVisiblity(bool isVisible);
    void UpdatePosition(float x, float y);
    engine::Vector2 GetSize() const;

private:
    engine::Ref<engine::RectTransform> _rect;
};

class PopupLeaderboardPresenter : public OrientationAwarePresenter {
public:
    engine::Ref<engine::Button> _buttonClose;
    std::vector<engine::Ref<LeaderboardItemPresenter>> _itemPresenters;
    engine::Ref<engine::GameObject> _labelEmpty;
    Leaderboard* _leaderboard = nullptr;
    void Start() override;

private:
    void Refill(int count);
};

// Shows its canvas in the listed screen states; the object itself stays active.
class GameStatePresenter : public StateReactor<Game::State> {
public:
    engine::Ref<engine::Canvas> _canvas;
    Models::GameState* _model = nullptr;

protected:
    StateModel<Game::State>* Model() override { return _model; }
    void SetVisibility(bool isVisible) override;
};

// Shows its canvas, and activates the canvas's object, while one of the listed popups is open.
class GamePopupPresenter : public StateReactor<Game::Popup> {
public:
    engine::Ref<engine::Canvas> _canvas;
    GamePopup* _model = nullptr;

protected:
    StateModel<Game::Popup>* Model() override { return _model; }
    void SetVisibility(bool isVisible) override;
};
