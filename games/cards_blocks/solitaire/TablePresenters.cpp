/*
 * Connects the solitaire's buttons, labels and toggles to the models behind them. Each presenter's
 * Start makes its bindings and puts them in _bindings, which the base class disposes of with the
 * object, so no binding outlives its widgets. The leaderboard popup also listens to the item count
 * and hands its rows their items again when told of a change. The two state presenters at the end
 * only carry out the visibility that StateReactor works out.
 */
#include "games/cards_blocks/solitaire/TablePresenters.h"

#include <fmt/format.h>

#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/GameControls.h"
#include "games/cards_blocks/solitaire/Options.h"
#include "games/cards_blocks/solitaire/ViewBindings.h"

using view_bindings::BindToActive;
using view_bindings::BindToButton;
using view_bindings::BindToText;
using view_bindings::BindToToggle;

void GameControlsPresenter::Start() {
    // The models must be set before Start runs: it is the one place that binds, so a model
    // assigned later would leave its buttons without effect.
    if (_gameControls) {
        _bindings.Add(BindToButton(this, _gameControls->HomeCommand, _buttonHome.get()));
        _bindings.Add(BindToButton(this, _gameControls->UndoCommand, _buttonUndo.get()));
        _bindings.Add(BindToButton(this, _gameControls->HintCommand, _buttonHint.get()));
    }
    if (_gamePopup) {
        _bindings.Add(BindToButton(this, _gamePopup->MatchCommand, _buttonMatch.get()));
        _bindings.Add(BindToButton(this, _gamePopup->OptionsCommand, _buttonOptions.get()));
    }
}

void GameInfoPresenter::Start() {
    if (_pointsService) _bindings.Add(BindToText(_pointsService->Points, _labelPoints.get()));
    if (_movesService) _bindings.Add(BindToText(_movesService->Moves, _labelMoves.get()));
}

void HomePresenter::Start() {
    if (_game) {
        _bindings.Add(BindToButton(this, _game->NewMatchCommand, _buttonNewMatch.get()));
        _bindings.Add(BindToButton(this, _game->ContinueCommand, _buttonContinue.get()));
    }
    if (_gamePopup) {
        _bindings.Add(BindToButton(this, _gamePopup->OptionsCommand, _buttonOptions.get()));
        _bindings.Add(BindToButton(this, _gamePopup->LeaderboardCommand, _buttonLeaderboard.get()));
    }
}

void PopupMatchPresenter::Start() {
    if (!_game) return;
    _bindings.Add(BindToButton(this, _game->RestartCommand, _buttonRestart.get()));
    _bindings.Add(BindToButton(this, _game->NewMatchCommand, _buttonNewMatch.get()));
    _bindings.Add(BindToButton(this, _game->ContinueCommand, _buttonContinue.get()));
    // Two buttons carry the same command, so either one continues the match.
    _bindings.Add(BindToButton(this, _game->ContinueCommand, _buttonContinueAll.get()));
}

void PopupOptionsPresenter::Start() {
    if (!_options) return;
    _bindings.Add(BindToButton(this, _options->CloseCommand, _buttonClose.get()));
    _bindings.Add(BindToToggle(this, _options->DrawThree, _toggleDraw.get()));
    _bindings.Add(BindToToggle(this, _options->AudioEnabled, _toggleAudio.get()));
    _bindings.Add(BindToActive(_options->RestartNeeded, _labelRestart.get()));
}

void LeaderboardItemPresenter::Awake() {
    _rect = engine::ui::GetRectTransform(gameObject());
}

// Fills the row before showing it. The index counts from zero and the printed rank from one, so
// index 0 reads #1.
void LeaderboardItemPresenter::Initialize(const Leaderboard::Item* item, int index) {
    if (!item) {
        SetVisiblity(false);
        return;
    }
    if (engine::Text* label = _label.get())
        label->text = fmt::format(fmt::runtime(kFormat), index + 1, item->Points, item->Date);
    SetVisiblity(true);
}

void LeaderboardItemPresenter::SetVisiblity(bool isVisible) {
    // Setting the active state only on a real change spares rows that already stand right.
    if (gameObject()->activeSelf() != isVisible) gameObject()->SetActive(isVisible);
}

void LeaderboardItemPresenter::UpdatePosition(float x, float y) {
    if (engine::RectTransform* rect = _rect.get()) rect->SetAnchoredPosition({x, y});
}

engine::Vector2 LeaderboardItemPresenter::GetSize() const {
    // Awake fetches the rect, so before it has run there is no size to give and a default vector
    // comes back.
    const engine::RectTransform* rect = _rect.get();
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

void PopupLeaderboardPresenter::Start() {
    if (!_leaderboard) return;
    _bindings.Add(BindToButton(this, _leaderboard->CloseCommand, _buttonClose.get()));
    _bindings.Add(_leaderboard->Items.Count.Subscribe([this](const int& count) { Refill(count); }));
}

// Goes through the fixed set of rows, not the items: with 10 rows and 3 items, rows 0 to 2 are
// filled and the other 7 get null and hide. Items beyond the last row are not shown.
void PopupLeaderboardPresenter::Refill(int count) {
    const std::vector<Leaderboard::Item>& items = _leaderboard->Items.Items();
    for (size_t i = 0; i < _itemPresenters.size(); ++i) {
        LeaderboardItemPresenter* row = _itemPresenters[i].get();
        if (!row) continue;
        // The index is checked against the list as well as the reported count, so a count ahead of
        // the list cannot read past its end.
        const bool listed = static_cast<int>(i) < count && i < items.size();
        row->Initialize(listed ? &items[i] : nullptr, static_cast<int>(i));
    }
    if (engine::GameObject* empty = _labelEmpty.get()) empty->SetActive(count == 0);
}

void GameStatePresenter::SetVisibility(bool isVisible) {
    // Only drawing is switched; deactivating the object would also end routines running on it.
    if (engine::Canvas* canvas = _canvas.get()) canvas->SetEnabled(isVisible);
}

void GamePopupPresenter::SetVisibility(bool isVisible) {
    engine::Canvas* canvas = _canvas.get();
    if (!canvas) return;
    // The object is activated along with the canvas, so behaviours on it get their enable and
    // disable calls as the popup opens and closes.
    canvas->SetEnabled(isVisible);
    canvas->gameObject()->SetActive(isVisible);
}
