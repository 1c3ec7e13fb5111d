/*
 * Connects the table's scene objects to the game model. Awake prepares the camera, and Start
 * subscribes to the game state and hands the piles to the game, so the services must be injected
 * before Start. From then on state changes drive the camera layers, music and card input, while
 * Update polls for a win and for automatic moves.
 */
#include "games/cards_blocks/solitaire/GamePresenter.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"

void GamePresenter::Inject(const Services& services) {
    services_ = services;
}

void GamePresenter::Awake() {
    _camera = Camera;
    _layerInteractable = engine::Physics2D::NameToLayer(kLayerInteractable);
    AdjustCamera();
}

// Multiplies the camera's current size, so a second call on a tall screen would widen the view
// again.
void GamePresenter::AdjustCamera() {
    engine::Camera* camera = _camera.get();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!camera || width <= 0 || height <= 0) return;
    // On a 1080 by 2400 screen the aspect is 2.222, r is about 0.917 and the size grows by about 9
    // percent. On 1080 by 1920 r is about 1.146 and the size stays.
    const float r = kAuthoredAspect / (height / width);
    // Taller than the layout: widen the view so the table keeps its full width.
    if (r < 1) camera->orthographicSize /= r;
}

void GamePresenter::SetCameraLayers(bool cullGame) {
    engine::Camera* camera = _camera.get();
    if (!camera) return;
    // Clears just the one layer's bit: layer 5 would give ~32. If the layer name was not found the
    // index is negative and cannot be shifted by, so everything is drawn.
    if (cullGame && _layerInteractable >= 0) {
        camera->cullingMask = ~(1 << _layerInteractable);
    } else {
        camera->cullingMask = -1;
    }
}

void GamePresenter::Start() {
    Game* game = services_.game;
    if (!game || !services_.gameState) return;
    subscriptions_.Add(services_.gameState->State.SubscribePairwise(
        [this](const Game::State& previous, const Game::State& current) {
            HandleGameStateChanges(previous, current);
        }));
    std::vector<Pile*> foundations, tableaus;
    for (const auto& view : _pileFoundations)
        if (view) foundations.push_back(view->Pile());
    for (const auto& view : _pileTableaus)
        if (view) tableaus.push_back(view->Pile());
    // Missing stock or waste views are passed on as null, and the foundation and tableau lists
    // keep the order of the view lists, less any null entries.
    game->Init(_pileStock ? _pileStock->Pile() : nullptr, _pileWaste ? _pileWaste->Pile() : nullptr,
               foundations, tableaus, objHintStock.get(), dataSolitaire);
    // The handler reacts to a change between two states, so the starting camera and input must be
    // set directly.
    SetCameraLayers(true);  // the cards stay hidden behind the home screen
    if (engine::ColliderRaycaster2D* raycaster = _cardRaycaster.get())
        raycaster->SetEnabled(services_.gameState->State.Value() == Game::State::Playing);
    // Comes last, when the game already has its piles and the state subscription is in place.
    if (SolitaireManager* shell = SolitaireManager::Ins.get()) shell->CheckGameContinue();
}

void GamePresenter::HandleGameStateChanges(Game::State previous, Game::State current) {
    // Only entering or leaving Home touches music and layers; going from Playing to Paused and
    // back changes card input alone.
    if (previous == Game::State::Home) {
        SetCameraLayers(false);
        if (services_.audioService) services_.audioService->PlayMusic(Audio::Music, 0.3333f);
    } else if (current == Game::State::Home) {
        SetCameraLayers(true);
        if (services_.audioService) services_.audioService->StopMusic();
    }
    if (engine::ColliderRaycaster2D* raycaster = _cardRaycaster.get())
        raycaster->SetEnabled(current == Game::State::Playing);
}

void GamePresenter::Update() {
    Game* game = services_.game;
    Models::GameState* state = services_.gameState;
    if (!game || !state) return;
    // The win check runs even while cards fly. The state is read again below, so a change made by
    // this check also holds back the automatic move.
    if (state->State.Value() == Game::State::Playing) game->DetectWinCondition();
    for (const Card* card : game->Cards)
        if (!card->isMoveDone) return;  // a card still flies: no automatic move under it
    if (game->isBeginGame && state->State.Value() == Game::State::Playing) game->CheckAutoFill();
}

void GamePresenter::OnDestroy() {
    subscriptions_.Dispose();
}

int GamePresenter::GetPoints() const {
    return services_.pointsService ? services_.pointsService->Points.Value() : 0;
}

int GamePresenter::GetMoves() const {
    return services_.movesService ? services_.movesService->Moves.Value() : 0;
}
