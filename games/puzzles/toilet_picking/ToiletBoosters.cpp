/*
 * Takes a booster from its button to its effect. BoosterController plays a rewarded video, whose
 * callback activates the booster: it moves taps from the game to itself, shows arrows over its
 * targets and waits. A tap on a target does the work and calls Exit, which gives the taps back and
 * raises OnExit, on which the controller refreshes its buttons. Initialize collects the targets
 * and arrows from the level manager, so it has to run once the level's toilets and guests are
 * registered.
 */
#include "games/puzzles/toilet_picking/ToiletBoosters.h"

#include <algorithm>

#include "core/helpers/InputHandler.h"
#include "core/pool/SimplePool.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Routine.h"
#include "games/common/LevelTimer.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"
#include "services/ads/TalmorAdManager.h"

const char* TypeToiletBoosterName(TypeToiletBooster type) {
    return type == TypeToiletBooster::PLUNG ? "PLUNG" : "REMOVE";
}

namespace {
engine::Vector3 Above(const engine::Transform* t, float offset) {
    return t->position() + engine::Vector3{0, offset, 0};
}

engine::GameObject* SpawnAt(const std::string& prefab, engine::Vector3 at, bool active = true) {
    // An empty prefab name spawns nothing and gives null, so callers have to test the result
    // before using it.
    return prefab.empty() ? nullptr : SimplePool::Spawn(prefab, at, engine::Quaternion::identity(), active);
}
}  // namespace

// ---------------- Booster ----------------

void Booster::Initialize() {
    levelManager = ToiletLevelManager::Instance;
}

void Booster::Activate() {
    // The event goes out before the manager is tested, so listeners hear it even when there is no
    // clock or bar to change.
    OnActivate.Invoke();
    if (!levelManager) return;
    if (LevelTimer* timer = levelManager->Timer()) timer->PauseCounting();
    if (levelManager->uiIngame) levelManager->uiIngame->ToggleBooster(false);
}

void Booster::Exit() {
    OnExit.Invoke();
    if (!levelManager) return;
    if (LevelTimer* timer = levelManager->Timer()) timer->ResumeCounting();
    if (levelManager->uiIngame) levelManager->uiIngame->ToggleBooster(true);
}

void Booster::SwapRelays(InputHandler* own, bool ownOn) const {
    // The game's relay gets the opposite of the booster's own; with both on, one tap would act on
    // the booster and the game at once.
    if (levelManager && levelManager->InteractManager())
        levelManager->InteractManager()->ToggleInputHandler(!ownOn);
    if (own) own->Toggle(ownOn);
}

void Booster::HideArrows() const {
    for (const auto& arrow : listArrow)
        if (arrow) arrow->SetActive(false);
}

void Booster::ParkArrows() {
    // This also runs from OnDestroy, when an arrow may already be on its way out; such an arrow
    // must not go back into the pool to be handed out again.
    for (const auto& arrow : listArrow)
        if (arrow && !arrow->IsDestroyPending()) SimplePool::Despawn(arrow.get());
    listArrow.clear();
}

// ---------------- PlungBooster ----------------

void PlungBooster::Start() {
    if (inputHandler && !wired_) {
        // Guards against a second listener, which would handle each tap twice.
        wired_ = true;
        inputHandler->pointerDownAction.AddListener(this,
                                                    [this](const PointerEventData& e) { OnClickInput(e); });
    }
}

void PlungBooster::OnDestroy() {
    ParkArrows();
}

void PlungBooster::Initialize() {
    Booster::Initialize();
    // The old arrows go back before new ones are spawned; otherwise they would stay at the front
    // of the list and be paired with the wrong toilets.
    ParkArrows();
    listBrokenToilets.clear();
    if (inputHandler) inputHandler->Toggle(false);
    if (!levelManager) return;
    for (const auto& column : levelManager->MatrixToilet())
        for (const auto& toilet : column) {
            if (!toilet || toilet->toiletStatus != ToiletStatus::BROKEN) continue;
            listBrokenToilets.push_back(toilet);
            if (engine::GameObject* arrow = SpawnAt(arrowPrefab, Above(toilet->transform(), arrowOffset))) {
                // Activate pairs the two lists by index, so arrows have to go in in the order of
                // the toilets.
                listArrow.emplace_back(arrow);
                arrow->SetActive(false);
            }
        }
}

bool PlungBooster::IsAvailable() const {
    // Repaired toilets stay in the list, so the status is read afresh each time.
    for (const auto& toilet : listBrokenToilets)
        if (toilet && toilet->toiletStatus == ToiletStatus::BROKEN) return true;
    return false;
}

void PlungBooster::Activate() {
    SwapRelays(inputHandler.get(), true);
    for (size_t i = 0; i < listBrokenToilets.size() && i < listArrow.size(); ++i)
        if (listArrow[i])
            listArrow[i]->SetActive(listBrokenToilets[i] &&
                                    listBrokenToilets[i]->toiletStatus == ToiletStatus::BROKEN);
    Booster::Activate();
}

void PlungBooster::OnClickInput(const PointerEventData& eventData) {
    CollideHandler* collide = levelManager ? levelManager->Collide() : nullptr;
    Toilet* found = nullptr;
    if (!collide || !collide->ScanBrokenToilet(eventData.position, found) || !found ||
        found->toiletStatus != ToiletStatus::BROKEN)
        return;  // still waiting for a broken toilet
    engine::Ref<engine::GameObject> plunger(SpawnAt(plungPrefab, found->transform()->position()));
    HideArrows();
    // Play resumes now, though the toilet stays broken for timePlung seconds more. The button
    // refresh that OnExit sets off therefore still counts this toilet, which is why Repair
    // refreshes the buttons again at its end.
    Exit();
    if (ToiletPick_SoundStorage* sounds = levelManager ? levelManager->SoundStorage() : nullptr)
        sounds->PlayOnce(sounds->plung);
    StartRoutine(Repair(engine::Ref<Toilet>(found), plunger));
}

// Takes its Refs by value so that the coroutine keeps its own copies over the wait. The toilet or
// the plunger may be gone by then, so each is tested before use.
engine::Routine PlungBooster::Repair(engine::Ref<Toilet> toilet, engine::Ref<engine::GameObject> plunger) {
    auto wait = engine::WaitForSeconds(timePlung);
    co_await wait;
    if (toilet) {
        toilet->SetStatus(ToiletStatus::READY_TO_USE);
        const engine::Vector3 at = toilet->transform()->position();
        SpawnAt(splashPrefab, at);
        SpawnAt(blinkPrefab, at);
    }
    if (plunger) SimplePool::Despawn(plunger.get());
    // The last broken toilet repaired: its button goes.
    if (levelManager && levelManager->boosterController) levelManager->boosterController->RefreshButtons();
}

void PlungBooster::Exit() {
    SwapRelays(inputHandler.get(), false);
    Booster::Exit();
}

// ---------------- RemoveBooster ----------------

void RemoveBooster::Start() {
    if (inputHandler && !wired_) {
        wired_ = true;
        inputHandler->pointerDownAction.AddListener(this,
                                                    [this](const PointerEventData& e) { OnClickInput(e); });
    }
}

void RemoveBooster::OnDestroy() {
    ParkArrows();
}

void RemoveBooster::Initialize() {
    Booster::Initialize();
    ParkArrows();
    listNpc.clear();
    if (levelManager) {
        for (const auto& npc : levelManager->ListNpc()) listNpc.emplace_back(npc.get());
        for (const auto& mover : levelManager->ListMovingNpc()) listNpc.emplace_back(mover.get());
    }
    if (inputHandler) inputHandler->Toggle(false);
    // One hidden arrow per guest, spawned without a real position; Activate places them over
    // wherever the guests are at that moment.
    for (size_t i = 0; i < listNpc.size(); ++i)
        if (engine::GameObject* arrow = SpawnAt(arrowPrefab, engine::Vector3::zero(), false))
            listArrow.emplace_back(arrow);
}

bool RemoveBooster::IsAvailable() const {
    return !listNpc.empty();
}

void RemoveBooster::Activate() {
    SwapRelays(inputHandler.get(), true);
    // Guests taken out leave listNpc while the arrows stay. With three guests and one removed, the
    // two left use the first two arrows and the third stays hidden.
    for (size_t i = 0; i < listNpc.size() && i < listArrow.size(); ++i) {
        if (!listArrow[i] || !listNpc[i]) continue;
        listArrow[i]->transform()->SetPosition(Above(listNpc[i]->transform(), arrowOffset));
        listArrow[i]->SetActive(true);
    }
    Booster::Activate();
}

void RemoveBooster::OnClickInput(const PointerEventData& eventData) {
    CollideHandler* collide = levelManager ? levelManager->Collide() : nullptr;
    Guest* found = nullptr;
    if (!collide || !collide->ScanGuest(eventData.position, found) || !found) return;
    const auto it = std::find_if(listNpc.begin(), listNpc.end(),
                                 [found](const engine::Ref<GuestNpc>& npc) { return npc.get() == found; });
    if (it == listNpc.end()) return;  // not one of the level's seated guests
    // The position is read before the guest is taken out of play.
    SpawnAt(fxDisappearPrefab, found->transform()->position());
    // Erased before Exit, because the refresh set off by OnExit asks IsAvailable: with the last
    // guest gone, the button hides at once.
    listNpc.erase(it);
    // levelManager needs no test here: without it collide would be null and the method would have
    // returned.
    levelManager->RemoveGuestFromPlay(found);
    HideArrows();
    Exit();
}

void RemoveBooster::Exit() {
    SwapRelays(inputHandler.get(), false);
    Booster::Exit();
    if (levelManager) levelManager->RefreshThoughts(nullptr);
}

// ---------------- BoosterController ----------------

std::string BoosterController::Placement(int id) {
    // Id 0 gives "video_reward_PLUNG" and 1 gives "video_reward_REMOVE".
    return std::string("video_reward_") + TypeToiletBoosterName(static_cast<TypeToiletBooster>(id));
}

void BoosterController::Start() {
    for (size_t i = 0; i < arrButtons.size(); ++i) {
        if (!arrButtons[i]) continue;
        // The button's position in arrButtons is its booster's id, so both arrays must follow the
        // order of TypeToiletBooster.
        const int id = static_cast<int>(i);
        arrButtons[i]->onClick.AddListener(this, [this, id] { OnClickBtnBooster(id); });
    }
}

void BoosterController::Initialize() {
    currentBooster = nullptr;
    for (const auto& booster : arrBoosters) {
        if (!booster) continue;
        booster->Initialize();
        // Initialize may run again for a later level; wired_ keeps OnExitChecking from being added
        // to the boosters a second time.
        if (!wired_) booster->OnExit.AddListener(this, [this] { OnExitChecking(); });
    }
    wired_ = true;
    // Comes after the boosters' own Initialize, since IsAvailable reads the lists they have just
    // filled.
    RefreshButtons();
}

void BoosterController::OnClickBtnBooster(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    // The video outlasts this call, so the callback holds a Ref and tests it in case the
    // controller has gone meanwhile. Nothing is activated unless the callback runs.
    engine::Ref<BoosterController> self(this);
    TalmorAdManager::ShowAdsReward(
        [self, id] {
            if (self) self->OnVideoReward(id);
        },
        Placement(id), true);
}

void BoosterController::Activate(TypeToiletBooster typeToiletBooster) {
    const auto index = static_cast<size_t>(typeToiletBooster);
    // A negative id turns into a huge size_t and is caught by the same range test.
    if (index >= arrBoosters.size() || !arrBoosters[index]) return;
    currentBooster = arrBoosters[index];
    currentBooster->Activate();
}

void BoosterController::OnExitChecking() {
    currentBooster = nullptr;
    RefreshButtons();
}

void BoosterController::RefreshButtons() {
    for (size_t i = 0; i < arrButtons.size() && i < arrBoosters.size(); ++i)
        if (arrButtons[i])
            arrButtons[i]->gameObject()->SetActive(arrBoosters[i] && arrBoosters[i]->IsAvailable());
}

// ---------------- PooledEffect ----------------

void PooledEffect::OnEnable() {
    engine::Ref<engine::GameObject> self(gameObject());
    // The object and the time are passed as parameters rather than captured: the lambda is a
    // temporary that is gone once StartRoutine's statement ends, while parameters live on in the
    // coroutine. Each enable starts a new wait, so an effect taken from the pool again gets its
    // time anew.
    StartRoutine([](engine::Ref<engine::GameObject> object, float seconds) -> engine::Routine {
        auto wait = engine::WaitForSeconds(seconds);
        co_await wait;
        if (object) SimplePool::Despawn(object.get());
    }(self, lifetime));
}
