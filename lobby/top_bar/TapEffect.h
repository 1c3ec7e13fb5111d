#pragma once
// A small ripple wherever the player touches the lobby: the lobby's full-screen pointer relay reports
// the touch, and a pooled effect spawns at that point of the world, putting itself away after a moment.
#include <string>

#include "core/helpers/InputHandler.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

class TapEffect : public engine::Behaviour {
public:
    static inline const std::string kFxTapTemplate = "FxTap";

    // The lobby's relay; nothing spawns without one. It may be set after the start (the relay lives in
    // a lobby scene loaded later): the effect listens to whichever relay the field holds.
    engine::Ref<InputHandler> inputHandler;
    std::string fxTapPrefab = kFxTapTemplate;
    engine::Ref<engine::Camera> camera;  // the lobby camera when not set

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnClickScreen(const PointerEventData& eventData);

private:
    void Listen();
    int listener_ = 0;
    engine::Ref<InputHandler> subscribed_;
};

// The ripple template (a pooled world effect); TapEffect registers it on first use when nobody has.
void RegisterTapEffectTemplate();
