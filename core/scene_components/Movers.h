#pragma once
// Drag movers and the sliding side panel that scenes attach to their objects.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Drags its object sideways with the primary pointer, within x in [-5, 5]; a press over the UI does
// not start a drag.
class MoveLeftRight : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointMove;  // its own transform, taken when it starts
    float deltaX = 0;
    bool isCanMove = false;  // dragging
    bool isStopMove = false;

    static constexpr float kLimit = 5;

    void Start() override { pointMove = transform(); }
    void Update() override;
    void SetStopMove(bool stop) { isStopMove = stop; }
};

// The same upright, within [limitDown, limitUp].
class MoveUpDown : public engine::Behaviour {
public:
    float limitDown = 0, limitUp = 0;
    float deltaY = 0;
    engine::Ref<engine::Transform> pointMove;
    bool isCanMove = false;
    bool isStopMove = false;

    void Start() override { pointMove = transform(); }
    void Update() override;
    void SetStopMove(bool stop) { isStopMove = stop; }
};

// A side panel that slides out of the way to the left and back on its button.
class UILeftMove : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnMove;
    bool isLeft = false;
    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Transform> pointMove;
    std::vector<std::string> spriteMove;  // [0] in place, [1] moved left

    static constexpr float kLeftX = -246;
    static constexpr float kSlideSeconds = 0.25f;

    void Start() override;
    void OnClickBtnMove();
    void AutoMove();
    void CheckMoveLeft();

private:
    void Slide();
};
