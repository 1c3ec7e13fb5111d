#pragma once
// An on/off switch. Its `graphic` (the check mark) is shown while on. In a ToggleGroup at most one
// toggle is on; without allowSwitchOff, clicking the one that is on leaves it on.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    // Changes the state (and the check mark) without calling onValueChanged.
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    void SetAllTogglesOff(bool sendCallback = true);
    // A toggle of the group came on: the others go off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    // Whether a toggle that is on may go off by the player's click.
    bool MaySwitchOff(const Toggle* toggle) const;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
