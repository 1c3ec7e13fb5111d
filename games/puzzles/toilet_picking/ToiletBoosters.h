#pragma once
// Toilet picking's two boosters, each bought with a rewarded video at every use: the plunger repairs a
// broken toilet, the remover takes a seated guest out of play. While a booster waits for its tap the
// level clock stands and the booster bar hides; a tap that finds nothing leaves it waiting.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class InputHandler;
class Toilet;
class Guest;
class GuestNpc;
class ToiletLevelManager;
struct PointerEventData;

enum class TypeToiletBooster : int { PLUNG = 0, REMOVE = 1 };
const char* TypeToiletBoosterName(TypeToiletBooster type);

class IBooster {
public:
    virtual ~IBooster() = default;
    virtual bool IsActivating() const = 0;
    virtual void Activate() = 0;
    virtual void Exit() = 0;
};

class Booster : public engine::Behaviour, public IBooster {
public:
    bool isActivating = false;  // nothing sets it
    engine::Ref<ToiletLevelManager> levelManager;
    engine::Event<> OnExit;
    engine::Event<> OnActivate;

    bool IsActivating() const override { return isActivating; }
    virtual void Initialize();
    // Raises OnActivate, pauses the level clock and hides the booster bar.
    void Activate() override;
    // Raises OnExit, lets the clock count again and shows the bar.
    void Exit() override;
    virtual bool IsAvailable() const = 0;

protected:
    // The game's relay off and the booster's own on, or the reverse.
    void SwapRelays(InputHandler* own, bool ownOn) const;
    void HideArrows() const;
    void ParkArrows();
    std::vector<engine::Ref<engine::GameObject>> listArrow;
};

class PlungBooster : public Booster {
public:
    engine::Ref<InputHandler> inputHandler;
    std::string plungPrefab, arrowPrefab, splashPrefab, blinkPrefab;
    float arrowOffset = 1.5f;
    float timePlung = 1.f;
    std::vector<engine::Ref<Toilet>> listBrokenToilets;

    void Start() override;
    void OnDestroy() override;
    void Initialize() override;
    void Activate() override;
    void Exit() override;
    bool IsAvailable() const override;
    void OnClickInput(const PointerEventData& eventData);
    const std::vector<engine::Ref<engine::GameObject>>& Arrows() const { return listArrow; }

private:
    engine::Routine Repair(engine::Ref<Toilet> toilet, engine::Ref<engine::GameObject> plunger);
    bool wired_ = false;
};

class RemoveBooster : public Booster {
public:
    engine::Ref<InputHandler> inputHandler;
    std::string fxDisappearPrefab, arrowPrefab;
    float arrowOffset = 1.5f;
    std::vector<engine::Ref<GuestNpc>> listNpc;  // the seated guests that can still be taken out

    void Start() override;
    void OnDestroy() override;
    void Initialize() override;
    void Activate() override;
    void Exit() override;
    bool IsAvailable() const override;
    void OnClickInput(const PointerEventData& eventData);
    const std::vector<engine::Ref<engine::GameObject>>& Arrows() const { return listArrow; }

private:
    bool wired_ = false;
};

class BoosterController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> arrButtons;  // by TypeToiletBooster
    std::vector<engine::Ref<Booster>> arrBoosters;        // by TypeToiletBooster
    engine::Ref<Booster> currentBooster;

    void Start() override;
    void Initialize();
    void OnClickBtnBooster(int id);
    void Activate(TypeToiletBooster typeToiletBooster);
    void OnVideoReward(int id) { Activate(static_cast<TypeToiletBooster>(id)); }
    void OnExitChecking();
    static std::string Placement(int id);
    // Each button shown only while its booster has something to act on.
    void RefreshButtons();

private:
    bool wired_ = false;
};

// A pooled effect that goes back to its pool after its time.
class PooledEffect : public engine::Behaviour {
public:
    float lifetime = 0.6f;
    void OnEnable() override;
};
