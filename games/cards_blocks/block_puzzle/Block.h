#pragma once
// One cell of the board: its data (row, column, the block id it holds, the bomb counter) and every
// look it goes through: highlighted under a dragged shape, filled, previewed in the colour of a line
// the drop would complete, emptied, and cleared with its shrink, particles, glow and the gem's flight
// to the goal panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/SpriteLayer.h"

class ShapeThemeData;

class Block : public engine::Behaviour {
public:
    engine::Ref<SpriteLayer> gem;
    int rowID = 0;
    int columnID = 0;
    bool isFilled = false;
    engine::Ref<SpriteLayer> blockImage;
    int blockID = -1;
    int bombCounter = 0;
    engine::Ref<engine::Text> txtCounter;
    bool isBomb = false;
    engine::Color hightLightColor{0.6f, 0.6f, 0.6f, 0.6f};
    float startScale = 1;
    engine::Ref<engine::ParticleSystem> breakParticle;
    engine::Ref<engine::ParticleSystem> particleRenderer;  // the same system: its look takes the sprite
    engine::Ref<SpriteLayer> glowSprite;
    engine::Tween glowTween;
    engine::Tween fadeTween;
    bool isTry = false;
    int previousID = 0;
    // The wobble's values (no flow plays it).
    float wobbleStrength = 0;
    float wobbleInnerScale = 1;

    void Start() override;

    void SetHighlightImage(int id);
    void SetHighlightImage(const SpriteRef& sprite);
    void StopHighlighting();
    void SetBlockImage(int _blockID);
    void SetBlockImage(const SpriteRef& sprite, int _blockID);
    void TryBlockImage(int tryID);
    void Reset();
    void ConvertToFilledBlock(int _blockID);
    void SetEmptyBlock();
    void ClearBlock(engine::Color color);
    void ShowPlaceEffect(engine::Color targetColor);
    void FadePlaceEffect();
    void ConvertToBomb(int counterValue);
    void SetCounter(int counterValue);
    void DecreaseCounter();
    void RemoveCounter();
    engine::Routine BreakTargetBlock(float time);
    void PlayAnimationJelly(int level);
    engine::Routine AnimationJelly(float time, int level);

    // The emptying of a stored board's item 0 or less: fade out, no id, no gem.
    void EmptyForStoredBoard();

    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kGemFlightSeconds = 1.2f;

private:
    const ShapeThemeData* Theme() const;
    SpriteRef Sprite(int id) const;
    // The block sprites of an id: below 10 its own, above 10 the plain block under the gem.
    void ShowId(int id, engine::Color gemColor);
    void CompleteTweens();
    // Ends a running gem flight at once, as its last step would (the panel refreshed).
    void EndGemFlight();
    engine::Transform* ImageTransform() const;
    engine::RoutineHandle gemFlight_;
};
