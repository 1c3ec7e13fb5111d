#pragma once
// The table view: the camera fitted to tall screens, the game model started with the piles, the cards
// and music shown once the table leaves its home screen, cards taking input only while playing, and
// each frame the win check and the automatic moves.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderInput.h"
#include "engine/render/Camera.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/PilePresenter.h"
#include "games/cards_blocks/solitaire/Reactive.h"

class DataSolitaire;
class IAudioService;
class MovesService;
class PointsService;
namespace Models {
class GameState;
}

class GamePresenter : public engine::Behaviour {
public:
    static constexpr const char* kLayerInteractable = "Interactable";
    // 55/27 as the 32-bit float the layout was authored with: the tallest screen shown at full height.
    static constexpr float kAuthoredAspect = 2.0370371f;

    engine::Ref<engine::ColliderRaycaster2D> _cardRaycaster;
    engine::Ref<PilePresenter> _pileStock, _pileWaste;
    std::vector<engine::Ref<PilePresenter>> _pileFoundations;
    std::vector<engine::Ref<PilePresenter>> _pileTableaus;
    engine::Ref<engine::GameObject> objHintStock;
    engine::Ref<engine::Camera> Camera;
    DataSolitaire* dataSolitaire = nullptr;

    struct Services {
        IAudioService* audioService = nullptr;
        Game* game = nullptr;
        Models::GameState* gameState = nullptr;
        PointsService* pointsService = nullptr;
        MovesService* movesService = nullptr;
    };
    void Inject(const Services& services);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AdjustCamera();
    void SetCameraLayers(bool cullGame);
    void HandleGameStateChanges(Game::State previous, Game::State current);
    int GetPoints() const;
    int GetMoves() const;

private:
    Services services_;
    engine::Ref<engine::Camera> _camera;
    int _layerInteractable = -1;
    CompositeDisposable subscriptions_;
};
