/*
 * Keeps an on/off state, its check mark and the rule of one active toggle per group in step. State
 * changes go through Toggle::Set, which asks the group to switch the others off; the group does so
 * by calling Set on them, and that goes no further because only a toggle coming on notifies the
 * group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine {

// ---------------- Toggle ----------------

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // An unchanged value raises no event, but the check mark is refreshed in case it is out of
    // step.
    if (isOn_ == value) {
        UpdateGraphic();
        return;
    }
    isOn_ = value;
    // The others go off before this toggle's own event fires, so its listeners already see the
    // group settled.
    if (ToggleGroup* g = group_.get(); g && isOn_) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = newGroup;
    if (newGroup) {
        newGroup->RegisterToggle(this);
        // Joining while on switches the other members off, with their events.
        if (isOn_) newGroup->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnable() {
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_) {
        ToggleGroup* g = group_.get();
        // Only clicks are held back here; SetIsOn(false) from code can still leave the group with
        // none on.
        if (g && !g->MaySwitchOff(this)) return;
    }
    SetIsOn(!isOn_);
}

// ---------------- ToggleGroup ----------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Empty references are swept out along the way.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

// Returns a new list, so callbacks that add or remove members do not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // Ignores allowSwitchOff.
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::MaySwitchOff(const Toggle* toggle) const {
    if (allowSwitchOff) return true;
    // Without switch-off the last toggle that is on stays on.
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) return true;
    return false;
}

}  // namespace engine
