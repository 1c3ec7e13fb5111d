/*
 * Plays the effects around a score pop-up: a combo badge placed over a world point, a voice clip
 * with its matching particle object, and a burst for a high score. Missing references are skipped
 * one by one, so a partly wired scene still plays the rest.
 */
#include "games/cards_blocks/block_puzzle/ScoreEffects.h"

#include <algorithm>

#include "core/helpers/Yielders.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"

namespace {

void Burst(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->Clear();
    particles->Play();
}

void PlayClip(const std::string& clip) {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlaySound(clip);
}

}  // namespace

void FxCombo::Show(engine::Vector3 position, int comboCount) {
    if (effectRect) effectRect->gameObject()->SetActive(true);
    Burst(highlight.get());
    if (effectRect && container) {
        engine::Vector2 local;
        const engine::Camera* camera = targetCam ? targetCam.get() : engine::Camera::main();
        if (camera) {
            const engine::Vector3 screen = camera->WorldToScreenPoint(position);
            container->ScreenPointToLocal({screen.x, screen.y}, local);
        }
        const engine::Vector2 area = container->size(), badge = effectRect->size();
        // The badge's centre may move half the spare width either way: a 1000 wide container and a
        // 200 wide badge give -400 to 400.
        const float halfRoom = std::max(0.0f, (area.x - badge.x) / 2);
        local.x = std::clamp(local.x, -halfRoom, halfRoom);
        // The upper limit leaves a full badge height free: 600 high with a 100 high badge gives
        // -300 to 200. The max keeps the limits in order when the badge is taller than the
        // container, as std::clamp requires.
        local.y = std::clamp(local.y, -area.y / 2, std::max(-area.y / 2, area.y / 2 - badge.y));
        effectRect->SetAnchoredPosition(local);
    }
    if (comboCountDisplay) comboCountDisplay->text = std::to_string(comboCount);
    if (openAnim) openAnim->Restart();
}

void FxCombo::Close() {
    if (openAnim) openAnim->PlayBackwards();
}

void FxVoice::Start() {
    for (const auto& particle : particles)
        if (particle) particle->SetActive(false);
}

// With one clip it is always that one; the draw for a different clip needs two.
void FxVoice::PickClip() {
    const int clips = static_cast<int>(voiceAudios.size());
    if (clips < 2) {
        i = 0;
        return;
    }
    int drawn = i;
    while (drawn == i) drawn = engine::Random::Range(0, clips);
    i = drawn;
}

void FxVoice::Play(engine::Vector3 position, int /*addScore*/) {
    ++lastAddscore;
    PickClip();
    transform()->SetPosition(position);
    // From zero, the first pop-up gives 1 - 0 and stays silent; the second gives 2 - 0, speaks and
    // moves lastShow to 2, so the fourth is next.
    if (lastAddscore - lastShow < kPopUpsPerVoice) return;
    lastShow = lastAddscore;
    Play();
}

void FxVoice::Play() {
    if (voiceAudios.empty() || !gameObject()->activeInHierarchy()) return;
    StartRoutine(Speak(i));
}

engine::Routine FxVoice::Speak(int index) {
    const auto at = static_cast<size_t>(index);
    engine::GameObject* particle = at < particles.size() ? particles[at].get() : nullptr;
    if (particle) particle->SetActive(true);
    PlayClip(voiceAudios[at]);
    auto& heard = Yielders::Get(kVoiceSeconds);
    co_await heard;
    // The Ref is read again because the particle object may have been destroyed during the wait.
    if (at < particles.size() && particles[at]) particles[at]->SetActive(false);
}

void FxHighScore::Play() {
    Burst(particle.get());
    if (tweenAnim) {
        tweenAnim->gameObject()->SetActive(true);
        tweenAnim->Restart();
    }
    PlayClip(soundEffect);
}
