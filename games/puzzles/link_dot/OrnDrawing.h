#pragma once
// The line-drawing layer: a manager that turns the finger into lines, a line that grows point by point
// and tests itself against dots and obstacles, a physical pointer pulled toward the finger (held back
// by what is solid), an event hub and a freezable body.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/LineRenderer.h"

class DotElement;
class SoundAll;

namespace Ornithal {

class ORN_Drawing;
class ORN_FreezableElement;

enum class ORNEvent { OnUpdate = 0, OnPointerDown = 1, OnPointer = 2, OnPointerUp = 3 };

// Listeners per event, each kept with its owner: an owner stops listening by itself, and a destroyed
// owner's listener is not called.
class ORN_EventManager {
public:
    using Listener = std::function<void()>;
    void StartListening(ORNEvent event, const engine::Object* owner, Listener listener);
    void StopListening(ORNEvent event, const engine::Object* owner);
    void TriggerEvent(ORNEvent event);
    int ListenerCount(ORNEvent event) const;

private:
    struct Entry {
        engine::Ref<engine::Object> owner;
        Listener listener;
    };
    std::map<ORNEvent, std::vector<Entry>> listeners_;
};

class ORN_DrawingManager;

// The physical pointer: a circle pulled toward the finger by a target joint, solid while a line is
// drawn so that what is solid holds it back.
class ORN_Pointer : public engine::Behaviour {
public:
    engine::Ref<engine::CircleCollider2D> circleCollider;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    engine::Ref<engine::RigidBody2D> _rigbody2D;
    engine::Ref<ORN_DrawingManager> _drawingManager;

    void Start() override;
    void OnDestroy() override;
    // Joint target and position on the touch point, the body stopped.
    void BringPointerToTouchPoint();
    void FollowPointer();
    engine::Vector3 Position() const;
    engine::Transform* Transform() { return transform(); }
};

class ORN_DrawingManager : public engine::Behaviour {
public:
    static ORN_DrawingManager* Instance();

    ORN_EventManager eventManager;
    engine::Ref<ORN_Pointer> pointer;
    std::vector<engine::Ref<ORN_Drawing>> drawingList;
    std::vector<engine::Ref<ORN_FreezableElement>> freezableElementList;
    engine::Ref<ORN_Drawing> currentDrawing;
    float totalLength = 0;
    float minPointsDistance = 0.01f;
    bool freezeWhileDrawing = true;  // nothing reads it
    bool enablePointerCollider = true;
    float maxTotalLength = 0;  // 0: no limit
    std::string drawingTemplate;
    engine::Ref<engine::Transform> drawingContainer;
    int noStopDrawingLayers = 0;  // masks
    int dotLayer = 0;
    engine::Ref<DotElement> DotElementStart;
    std::function<void()> A_OnPointerUp;
    // A pair was connected. Listeners are added with their owner and go with it.
    static inline engine::Event<> A_DoneDot;
    std::string FxDone, notiTemplate;  // templates
    engine::Ref<SoundAll> soundAll;
    std::function<void()> turnOffTut;  // the game's own step when a pair is connected
    engine::Vector3 lastPointerPosition;
    bool _firstClick = true;
    std::string Texture;  // nothing reads it

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The world point under the finger, at the manager's depth.
    engine::Vector3 TouchPoint() const;
    bool CheckClickDot();
    void OnPointerDown();
    void OnPointer();
    void OnPointerUp();
    void OnPointerUpDone();
    void SpawnFXDone(engine::Vector3 pos, engine::Color color);
    void SpawnNoti(engine::Vector3 pos);
    void AddDrawing(ORN_Drawing* drawing);
    void RemoveDrawing(ORN_Drawing* drawing);
    void RemoveDrawing(int index);
    void RemoveDrawingAll();

private:
    // The segment from the line's last point toward the pointer, walked in tenths until the length
    // reaches `budget`: that point ends the line.
    void WalkToBudget(engine::Vector3 toward, float budget);
};

class ORN_Drawing : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::RigidBody2D> rigidbody2;
    // The kept line's shape: a piece per segment and a disc per point, solid however it loops.
    engine::Ref<engine::StrokeCollider2D> polygonCollider;
    int pointsCount = 0;
    engine::Vector3 startPosition;
    float length = 0;
    float lifeTime = 0;  // 0: none
    bool fixedPosition = true;
    bool stopDrawingIfCollide = true;
    float maxLength = 0;  // 0: no limit
    float optimization = 0.01f;
    std::vector<engine::Vector2> vertices0, vertices1;
    int _colLayer = 0;
    engine::Vector3 _lastPoint;
    float colliderUpdateTime = 0.1f, borderWidth = 0.1f;

    // A new line from the manager's template at the position, in the start dot's colour and picture.
    static ORN_Drawing* StartDrawing(engine::Vector3 position);
    void AddPoint(engine::Vector3 position);
    void UpdateCollider(bool skipTest);
    void FinishDone();
    void FinishDrawing();
    void Gen(bool skipTest);
    void SetLifeTime(float seconds, float lifeTimeDelayPerPoint);

    void OnEnable() override;
    void OnDisable() override;
    // The stroke's point i in the world.
    engine::Vector3 WorldPoint(size_t i) const;

private:
    void CountLifeTime();
    bool ending_ = false;
};

// A body that can be frozen (motion locked, velocity kept) and unfrozen. Nothing in Link-Dot freezes.
class ORN_FreezableElement : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody2D> body;
    void OnEnable() override;
    void OnDisable() override;
    void Freeze();
    void Unfreeze();
    bool frozen() const { return frozen_; }

private:
    bool frozen_ = false;
    engine::Vector2 velocity_;
    float spin_ = 0;
    int constraintsBefore_ = 0;
};

// Removes its object a set time after it is created (the failure notice, the success burst).
class AutoDestroyNoti : public engine::Behaviour {
public:
    float seconds = 0.5f;
    void Start() override;
};

// The line template: a stroke of `width` with round joints, a body and the kept line's collider.
void BuildDrawingTemplate(engine::GameObject& root, float width);

}  // namespace Ornithal
