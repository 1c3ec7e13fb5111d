/*
 * Draws and tracks one cell of the board: a block picture, a gem layer over it, a glow and an
 * optional bomb counter. The id and the filled flag change at once, while the fades, shrinks and
 * gem flights they cause run on afterwards. Most setters therefore finish the cell's running
 * tweens before drawing something new. Clearing starts the effects and, in the ADVANCE mode, may
 * send the gem to its goal icon, after which the goal panel is refreshed.
 */
#include "games/cards_blocks/block_puzzle/Block.h"

#include <string>

#include "core/helpers/Bezier.h"
#include "core/helpers/ExtraMaterialManager.h"
#include "core/helpers/Yielders.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr Vector3 kGemRest{0, 0, -0.1f};
constexpr float kGlowInSeconds = 0.3f;
constexpr float kGlowOutSeconds = 0.9f;
// As long as the glow's fade in and fade out together, 0.3 + 0.9 seconds, so the glow grows until
// it is gone.
constexpr float kGlowGrowSeconds = 1.2f;
constexpr float kGemGrow = 1.2f;
constexpr float kGemGrowSeconds = 0.4f;
constexpr float kGemShrinkSeconds = 0.15f;
constexpr float kGemStepDelay = 0.1f;
// All four points of the flight curve get this depth, so the gem stays on one plane the whole way.
constexpr float kGemFlightDepth = -1;
constexpr float kPunch = 0.1f;
constexpr float kPunchSeconds = 0.1f;
constexpr int kBombStart = 9;

// One material is built on first use and shared by all cells.
const Material& BreakParticleMaterial() {
    static const Material base("BlockBreakParticle");
    return base;
}

}  // namespace

void Block::Start() {
    // ClearBlock shrinks the picture to nothing and then restores this scale. Only x is kept, so
    // the picture is taken to be scaled evenly.
    if (blockImage) startScale = blockImage->transform()->localScale().x;
}

const ShapeThemeData* Block::Theme() const {
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    return spawner ? spawner->shapeThemeData.get() : nullptr;
}

SpriteRef Block::Sprite(int id) const {
    const ShapeThemeData* theme = Theme();
    return theme ? theme->GetSpriteCurrentTheme(id) : nullptr;
}

engine::Transform* Block::ImageTransform() const {
    return blockImage ? blockImage->transform() : nullptr;
}

// Ids below kPlain are drawn as a single picture; ids above it as the plain block with their own
// sprite on the gem layer. The callers must have checked blockImage, as it is used here without a
// test.
void Block::ShowId(int id, Color gemColor) {
    if (id < block_ids::kPlain) {
        blockImage->SetSprite(Sprite(id));
    } else if (id > block_ids::kPlain) {
        blockImage->SetSprite(Sprite(block_ids::kPlain));
        if (gem) {
            gem->SetSprite(Sprite(id));
            gem->transform()->SetLocalScale({1, 1, 1});
            gem->color = gemColor;
        }
    }
}

void Block::SetHighlightImage(int id) {
    if (!blockImage) return;
    CompleteTweens();  // a clear still fading out here would take the highlight with it
    blockImage->color = hightLightColor;
    ShowId(id, hightLightColor);
}

void Block::SetHighlightImage(const SpriteRef& sprite) {
    if (!blockImage) return;
    blockImage->SetSprite(sprite);
    blockImage->color = hightLightColor;
}

void Block::StopHighlighting() {
    if (!blockImage) return;
    blockImage->SetSprite(nullptr);
    blockImage->color = {1, 1, 1, 0};
    if (gem) {
        gem->SetSprite(nullptr);
        gem->color = Color::white();
    }
}

void Block::SetBlockImage(int _blockID) {
    if (!blockImage) return;
    // A cell cleared a moment ago may still be shrinking and fading: the block placed now stays drawn.
    CompleteTweens();
    // Only an id that draws on the gem layer has to end the flight. An ordinary colour lets the
    // old gem fly on over the new block.
    if (_blockID > block_ids::kPlain) EndGemFlight();
    blockImage->color = Color::white();
    blockID = _blockID;
    isFilled = true;
    ShowId(_blockID, Color::white());
}

void Block::SetBlockImage(const SpriteRef& sprite, int _blockID) {
    if (!blockImage) return;
    CompleteTweens();
    blockImage->SetSprite(sprite);
    blockImage->color = Color::white();
    blockID = _blockID;
    isFilled = true;
}

void Block::TryBlockImage(int tryID) {
    // Blocks with an id above kLastColour keep their look and are not previewed.
    if (blockID > block_ids::kLastColour || !blockImage) return;
    // A cell on a completed row and a completed column is previewed twice: its own id stays the one
    // to restore.
    if (!isTry) previousID = blockID;
    blockID = tryID;
    blockImage->SetSprite(Sprite(tryID));
    blockImage->color = Color::white();
    isTry = true;
}

void Block::Reset() {
    if (isTry && previousID <= block_ids::kLastColour) {
        // Restoring also stops the cell's routines, finishes its tweens and marks it filled.
        ConvertToFilledBlock(previousID);
        isTry = false;
    }
}

// Finishes the tweens of the picture and the glow, running their completion callbacks. The gem's
// own tweens are not touched; EndGemFlight and ConvertToFilledBlock deal with those.
void Block::CompleteTweens() {
    // Completing first: a shrink that ends now removes its sprite before the new one is set.
    if (blockImage) {
        engine::Tweens::Kill(blockImage.get(), true);
        engine::Tweens::Kill(blockImage->transform(), true);
    }
    if (glowSprite) {
        engine::Tweens::Kill(glowSprite.get(), true);
        engine::Tweens::Kill(glowSprite->transform(), true);
    }
}

void Block::ConvertToFilledBlock(int _blockID) {
    // A gem flight still running would go on moving the gem layer and remove its sprite at the
    // end, so it is stopped before the layer is redrawn.
    StopAllRoutines();
    CompleteTweens();
    if (!blockImage) return;
    if (_blockID < block_ids::kPlain) {
        blockImage->SetSprite(Sprite(_blockID));
        if (gem) gem->SetSprite(nullptr);
    } else if (_blockID > block_ids::kPlain) {
        blockImage->SetSprite(Sprite(block_ids::kPlain));
        if (gem) {
            gem->SetSprite(Sprite(_blockID));
            gem->color = Color::white();
            engine::Tweens::Kill(gem->transform(), true);
            gem->transform()->SetLocalScale({1, 1, 1});
            gem->transform()->SetLocalPosition(kGemRest);
        }
    }
    blockImage->color = Color::white();
    blockID = _blockID;
    isFilled = true;
}

void Block::SetEmptyBlock() {
    // Only the picture takes time to fade; for the rules the cell is empty as soon as this
    // returns.
    if (blockImage) engine::DOFade(blockImage.get(), 0, kFadeSeconds);
    blockID = block_ids::kEmpty;
    isFilled = false;
}

void Block::EmptyForStoredBoard() {
    SetEmptyBlock();
    // SetEmptyBlock leaves the gem layer alone, so its sprite is taken off here.
    if (gem) gem->SetSprite(nullptr);
}

void Block::ShowPlaceEffect(Color targetColor) {
    if (!glowSprite) return;
    glowSprite->color = targetColor;
    // A fade out left from the last glow would pull the alpha down against the new fade in, so it
    // is finished first.
    if (fadeTween.IsActive() && fadeTween.IsPlaying()) fadeTween.Complete();
    if (!glowTween.IsActive()) {
        // Alpha is zeroed before the tween is made, so it runs from 0 to 1. The tween is kept
        // after it ends and only restarted for later glows; its end starts the fade out.
        glowSprite->color.a = 0;
        glowTween = engine::DOFade(glowSprite.get(), 1, kGlowInSeconds).SetAutoKill(false).OnComplete([this] {
            FadePlaceEffect();
        });
    }
    glowTween.Restart();
}

void Block::FadePlaceEffect() {
    if (!glowSprite) return;
    if (!fadeTween.IsActive())
        fadeTween = engine::DOFade(glowSprite.get(), 0, kGlowOutSeconds).SetAutoKill(false);
    fadeTween.Restart();
}

void Block::ClearBlock(Color clearColor) {
    // A cell that shows no sprite has nothing to break, and the particles below need the sprite
    // that is shown.
    if (!blockImage || !blockImage->HasSprite()) return;
    isTry = false;
    if (glowSprite) {
        glowSprite->transform()->SetLocalScale({0, 0, 0});
        engine::DOScale(glowSprite->transform(), 1.f, kGlowGrowSeconds);
    }
    ShowPlaceEffect(clearColor);
    if (breakParticle) {
        const SpriteRef shown = blockImage->currentSprite();
        if (ExtraMaterialManager* materials = ExtraMaterialManager::Instance()) {
            // When no textured material is to be had, the particles use the sprite's picture
            // directly.
            Material* textured =
                materials->GetTextureMat(BreakParticleMaterial(), shown->Picture(), "_MainTex");
            breakParticle->sprite = textured ? textured->textures["_MainTex"] : shown->Picture();
        } else {
            breakParticle->sprite = shown->Picture();
        }
        breakParticle->look = engine::ParticleLook::Picture;
        breakParticle->startColor = shown->color;  // what the missing picture is drawn in
        breakParticle->Play();
    }
    // The callback captures a reference and the rest scale instead of the cell, so it can tell
    // when the picture has been destroyed. Setting the scale back lets the next block appear at
    // full size.
    engine::Ref<SpriteLayer> image = blockImage;
    const float restScale = startScale;
    engine::DOScale(image->transform(), 0.f, kShrinkSeconds).OnComplete([image, restScale] {
        if (!image) return;
        image->transform()->SetLocalScale({restScale, restScale, restScale});
        image->SetSprite(nullptr);
    });
    if (CurrentGameMode() == GameMode::ADVANCE) {
        GamePlay* rules = GamePlay::Instance();
        // Must come before blockID is emptied below: both the goal check and the flight routine
        // read it. A block that does not count towards a goal just loses its gem at once.
        if (rules && rules->BreakTargetBlock(blockID))
            gemFlight_ = StartRoutine(BreakTargetBlock(kGemFlightSeconds));
        else if (gem)
            gem->SetSprite(nullptr);
    }
    engine::DOFade(image.get(), 0, kFadeSeconds);
    blockID = block_ids::kEmpty;
    isFilled = false;
}

void Block::ConvertToBomb(int counterValue) {
    if (GamePlay* rules = GamePlay::Instance(); rules && blockImage) blockImage->SetSprite(rules->BombSprite);
    if (blockImage) blockImage->color = Color::white();
    isFilled = true;
    isBomb = true;
    SetCounter(counterValue);
}

void Block::SetCounter(int counterValue) {
    if (txtCounter) {
        txtCounter->gameObject()->SetActive(true);
        txtCounter->text = std::to_string(counterValue);
    }
    bombCounter = counterValue;
}

// The rules are told exactly when the count reaches 0: a bomb set to 2 reports on the second call,
// and a further call, going to -1, does not report again.
void Block::DecreaseCounter() {
    --bombCounter;
    if (txtCounter) txtCounter->text = std::to_string(bombCounter);
    if (bombCounter == 0)
        if (GamePlay* rules = GamePlay::Instance()) rules->OnBombCounterOver();
}

// Ends the bomb state only; the picture, the id and the filled flag stay as they are.
void Block::RemoveCounter() {
    if (txtCounter) {
        txtCounter->text.clear();
        txtCounter->gameObject()->SetActive(false);
    }
    bombCounter = 0;
    isBomb = false;
}

void Block::EndGemFlight() {
    if (!gemFlight_.IsRunning()) return;
    // The gem layer is wanted for the gem placed here: the flight ends where it would have, with
    // the goal panel refreshed, and the counted gem is not lost.
    gemFlight_.Stop();
    gemFlight_ = {};
    if (gem) {
        gem->SetSprite(nullptr);
        // Stopping the routine does not stop the scale tweens it started, so they are finished
        // before the scale is put back.
        engine::Tweens::Kill(gem->transform(), true);
        gem->transform()->SetLocalScale({1, 1, 1});
        gem->transform()->SetLocalPosition(kGemRest);
    }
    if (GamePlay* rules = GamePlay::Instance()) rules->UpdateTargetLevel();
}

// Grows the gem, flies it along a curve to its goal icon, hides it there and gives the icon a
// punch. The total time covers both the growing and the flight.
engine::Routine Block::BreakTargetBlock(float time) {
    if (!gem) co_return;
    const ShapeThemeData* theme = Theme();
    // Copied because ClearBlock empties blockID while this routine is waiting.
    const int id = blockID;
    if (theme)
        gem->SetSprite(id <= block_ids::kLastColour ? theme->GetSpriteCurrentTheme(id)
                                                    : theme->GetGemIcon(gem->currentSprite()));
    engine::Transform* gemTransform = gem->transform();
    GamePlayUI* hud = GamePlayUI::Instance();
    engine::Ref<engine::Transform> icon =
        hud && hud->targetLevel ? hud->targetLevel->GetIconTarget(std::to_string(id)) : nullptr;
    if (icon) {
        // The delay and the growth take 0.1 + 0.4 seconds, which is just how long the routine
        // waits before it sets off.
        engine::DOScale(gemTransform, kGemGrow, kGemGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kGemStepDelay);
        auto& grown = Yielders::Get(kGemGrowSeconds + kGemStepDelay);
        co_await grown;
        engine::DOScale(gemTransform, 1.f, kGemShrinkSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kGemStepDelay);
        Vector3 p0 = gemTransform->position();
        // The icon may have been destroyed during the wait; the gem then ends where it began.
        Vector3 p3 = icon ? icon->position() : p0;
        p0.z = p3.z = kGemFlightDepth;
        // The first control point lies up to 3 units to either side and up to 3 below the start,
        // the second anywhere in the box between start and goal, so gems cleared together take
        // different paths.
        const Vector3 p1 = p0 + Vector3{-1, 0, 0} * engine::Random::Range(-3.f, 3.f) +
                           Vector3{0, -1, 0} * engine::Random::Range(0.f, 3.f);
        const Vector3 p2{engine::Random::Range(std::min(p0.x, p3.x), std::max(p0.x, p3.x)),
                         engine::Random::Range(std::min(p0.y, p3.y), std::max(p0.y, p3.y)), kGemFlightDepth};
        // A total of 1 second would leave 0.5 for the flight. With 0.5 or less the loop is
        // skipped, so elapsed / duration never divides by zero.
        const float duration = time - kGemGrowSeconds - kGemStepDelay;
        for (float elapsed = 0; elapsed < duration;) {
            gemTransform->SetPosition(BezierMath::GetPoint(p0, p1, p2, p3, elapsed / duration));
            auto frame = engine::NextFrame();
            co_await frame;
            elapsed += engine::Time::deltaTime;
        }
    }
    // Without a goal icon to fly to, the gem skips to here: the count was taken when it was cleared.
    gem->SetSprite(nullptr);
    // The layer belongs to the cell and is used again, so it goes back to its place once its
    // sprite is gone.
    gemTransform->SetLocalPosition(kGemRest);
    if (!icon) {
        if (GamePlay* rules = GamePlay::Instance()) rules->UpdateTargetLevel();
        co_return;
    }
    // When several gems reach one icon, finishing the earlier punch first returns the icon to its
    // normal scale, so the punches do not add up. The goal panel is refreshed when the punch ends.
    engine::Tweens::Kill(icon.get(), true);
    engine::DOPunchScale(icon.get(), {kPunch, kPunch, kPunch}, kPunchSeconds, 10, 1)
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete([] {
            if (GamePlay* rules = GamePlay::Instance()) rules->UpdateTargetLevel();
        });
}

void Block::PlayAnimationJelly(int /*level*/) {}

engine::Routine Block::AnimationJelly(float time, int level) {
    if (!blockImage) co_return;
    engine::Transform* image = blockImage->transform();
    const float pulse = 1.075f * image->localScale().x;
    // Four yoyo loops are two swings out and back, 0.8 seconds in all, ending at the starting
    // scale.
    engine::DOScale(image, pulse, 0.2f).SetEase(engine::Ease::InOutSine).SetLoops(4, engine::LoopType::Yoyo);
    wobbleStrength = 2;
    wobbleInnerScale = 1.1f;
    // A higher level wobbles longer: a time of 0.5 at level 2 lasts 1 second, in which the
    // strength falls from 2 to 0 and the inner scale from 1.1 to 1.
    const float span = time * static_cast<float>(level);
    engine::Tweens::To<float>(
        this, [this] { return wobbleStrength; }, [this](float v) { wobbleStrength = v; }, 0.f, span);
    engine::Tweens::To<float>(
        this, [this] { return wobbleInnerScale; }, [this](float v) { wobbleInnerScale = v; }, 1.f, span);
    auto settle = Yielders::Get(span);
    co_await settle;
}
