/*
 * Plays the card firework: a routine walks the shell's cards, sends them off at a steady beat, and
 * lets each one burst where it lands. MoveStart runs DoJumpAllCards, which calls Launch for a
 * card, and the end of that card's jump calls Burst. The jumps overlap, since the routine waits
 * only between launches and not for landings. The shell's isShowUIWin flag stops further launches
 * and silences later bursts, while cards already in the air still land and disappear.
 */
#include "games/cards_blocks/solitaire/CardMovement.h"

#include <algorithm>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"

namespace {

// Does nothing when the shell, its game or the audio service is missing, so the firework also runs
// without sound.
void PlaySfx(const std::string& name) {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    IAudioService* audio = shell && shell->game ? shell->game->audioService() : nullptr;
    if (audio) audio->PlaySfx(name, 1.f);
}

void ShowFireworkLight(CardPresenter& view, bool shown) {
    if (engine::SpriteRenderer* light = view._lightFirework.get()) light->gameObject()->SetActive(shown);
}

// Writes to the card's model only; the presenter's subscriptions turn these values into the flip,
// the touch area and the drawn layers.
void SetCardShown(CardPresenter& view, bool shown) {
    view.card().IsFaceUp = shown;
    view.card().IsInteractable = shown;
    view.card().IsVisible = shown;
}

// The engine copies no objects: a burst takes the template's settings onto a fresh system.
void CopySettings(const engine::ParticleSystem& from, engine::ParticleSystem& to) {
    to.duration = from.duration;
    to.loop = from.loop;
    to.startDelay = from.startDelay;
    // The burst must wait for the explicit Play in Burst, which comes after the renderer has its
    // sorting values.
    to.playOnAwake = false;
    to.startLifetime = from.startLifetime;
    to.startSpeed = from.startSpeed;
    to.startSize = from.startSize;
    to.startRotation = from.startRotation;
    to.startColor = from.startColor;
    to.gravityModifier = from.gravityModifier;
    to.simulationSpace = from.simulationSpace;
    to.scaleWithTransform = from.scaleWithTransform;
    to.maxParticles = from.maxParticles;
    to.useUnscaledTime = from.useUnscaledTime;
    // Burst keeps no handle to the object it makes, so what happens to it when the effect stops is
    // left to the template's setting.
    to.stopAction = from.stopAction;
    to.rateOverTime = from.rateOverTime;
    to.rateOverDistance = from.rateOverDistance;
    to.bursts = from.bursts;
    to.shape = from.shape;
    to.radius = from.radius;
    to.angle = from.angle;
    to.boxSize = from.boxSize;
    to.randomDirection = from.randomDirection;
    to.colorOverLifetime = from.colorOverLifetime;
    to.sizeOverLifetime = from.sizeOverLifetime;
    to.rotationOverLifetime = from.rotationOverLifetime;
    to.look = from.look;
    to.sprite = from.sprite;
    to.useAutoRandomSeed = from.useAutoRandomSeed;
    to.randomSeed = from.randomSeed;
}

}  // namespace

void CardMovement::MoveStart() {
    StartRoutine(DoJumpAllCards());
}

// Seconds fall as the distance grows, so far-flying cards spin faster. With 0.4 and 1 as limits,
// distance 0 gives 1 s, distance 1 gives 0.7 s and distance 5 gives 0.5 s.
float CardMovement::TurnSeconds(float distance) const {
    return minDuration + std::min(1.f / (distance + 1.f), 1.f) * (maxDuration - minDuration);
}

engine::Routine CardMovement::DoJumpAllCards() {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    if (!shell) co_return;
    for (const auto& suit : shell->Cards)
        for (const auto& view : suit)
            if (CardPresenter* live = view.get()) {
                SetCardShown(*live, true);
                ShowFireworkLight(*live, false);
            }
    const engine::WaitForSeconds betweenCards(cardDelay);
    // Ranks run on the outside, so all suits of one rank leave before the next rank. At 0.1 s a
    // step, 52 cards take about 5.2 s to launch; an empty slot still uses up its step.
    for (int type = Card::kTypeCount - 1; type >= 0; --type) {
        for (int suit = Card::kSuitCount - 1; suit >= 0; --suit) {
            const engine::Vector3 target{engine::Random::Range(targetAreaMin.x, targetAreaMax.x),
                                         engine::Random::Range(targetAreaMin.y, targetAreaMax.y), 0};
            co_await betweenCards;
            // The shell outlives its firework: both go with the scene.
            if (shell->isShowUIWin) co_return;
            // Keeps the start sound to the first step. Nothing in this class clears the flag, so a
            // replay on the same object is silent at the start unless it is reset from outside.
            if (!isPlaySoundFirework) {
                PlaySfx(kStartSound);
                isPlaySoundFirework = true;
            }
            if (suit >= static_cast<int>(shell->Cards.size()) ||
                type >= static_cast<int>(shell->Cards[suit].size()))
                continue;
            if (CardPresenter* view = shell->Cards[suit][type].get()) Launch(*view, target);
        }
    }
}

void CardMovement::Launch(CardPresenter& view, engine::Vector3 target) {
    engine::Transform* card = view.transform();
    view.UpdateLayerEnd();
    const float distance = (target - card->position()).Length();
    // The jump ends after this call has returned, so both objects are held as references and
    // looked up again on landing; if either is gone, there is no burst.
    engine::Ref<CardPresenter> flying(&view);
    engine::Ref<CardMovement> self(this);
    engine::DOJump(card, target, jumpPower, 1, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, flying] {
            CardMovement* live = self.get();
            CardPresenter* landed = flying.get();
            if (live && landed) live->Burst(*landed);
        });
    // The spin has no end of its own and is independent of the jump's length. Incremental loops
    // start each turn where the last one stopped, and the linear ease keeps the speed even across
    // the joins.
    engine::DOLocalRotate(card, {0, 0, 360}, TurnSeconds(distance))
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    ShowFireworkLight(view, true);
}

void CardMovement::Burst(CardPresenter& view) {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    // Without a template the card still vanishes and the sound still plays; only the particles are
    // left out.
    const engine::ParticleSystem* burstTemplate =
        shell && !shell->fxFirework.empty() ? shell->fxFirework[0].get() : nullptr;
    if (burstTemplate) {
        engine::GameObject* burst = engine::GameObject::Create("FireworkBurst", transform());
        burst->transform()->SetPosition(transform()->position());
        engine::ParticleSystem* system = engine::AddWorldParticles(burst);
        CopySettings(*burstTemplate, *system);
        const auto* templateLook = burstTemplate->GetComponent<engine::ParticleSystemRenderer>();
        if (auto* look = burst->GetComponent<engine::ParticleSystemRenderer>(); look && templateLook) {
            look->sortingLayer = templateLook->sortingLayer;
            look->sortingOrder = templateLook->sortingOrder;
        }
        system->Play();
        burst->transform()->SetPosition(view.transform()->position());
    }
    SetCardShown(view, false);
    // The integer range leaves out its upper end, hence the + 1: Range(2, 6) picks 2 to 5.
    if (shell && !shell->isShowUIWin)
        PlaySfx(Audio::SfxFirework +
                std::to_string(engine::Random::Range(kFirstBurstSound, kLastBurstSound + 1)));
}
