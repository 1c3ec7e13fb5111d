/*
 * Turns a press on an unconnected dot into a line that follows the finger until it meets
 * something, is released or runs out of length. The manager's Update drives this: it raises
 * events, which move the pointer body, and feeds the pointer's position to the current line as
 * points. After each point the line tests itself against dots and obstacles and may call back into
 * the manager, so currentDrawing can become null inside AddPoint. A matched pair keeps its line as
 * a solid stroke, while a failed line is removed.
 */
#include "games/puzzles/link_dot/OrnDrawing.h"

#include <algorithm>

#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/Log.h"
#include "games/common/MiniGame.h"
#include "games/common/PhysicsLayers.h"
#include "games/puzzles/link_dot/LinkDotLevel.h"

namespace Ornithal {

namespace {
using engine::Vector2;
using engine::Vector3;
using minigame::LayerNumber;
using minigame::PhysicsLayer;

engine::Ref<ORN_DrawingManager> gManager;

constexpr float kPressRadius = 0.5f;
constexpr float kStartRayLength = 100;
constexpr float kSampleStep = 0.1f;
constexpr int kSamples = 10;  // t = 0, 0.1, ... 1
constexpr int kDonePulseMs = 80;
constexpr int kNoticePulseMs = 50;
constexpr float kBurstSeconds = 1.0f;

int LayerBit(PhysicsLayer layer) {
    return 1 << LayerNumber(layer);
}

// The first dot among the colliders at a point, other than `skip`.
DotElement* DotAt(Vector2 point, int mask, const DotElement* skip) {
    engine::Collider2D* found[8];
    const int count = engine::Physics2D::OverlapPoint(point, found, mask);
    for (int i = 0; i < count; ++i) {
        DotElement* dot = found[i]->gameObject()->GetComponentInParent<DotElement>();
        if (dot && dot != skip) return dot;
    }
    return nullptr;
}
}  // namespace

using engine::Collider2D;

// ---------------- ORN_EventManager ----------------

void ORN_EventManager::StartListening(ORNEvent event, const engine::Object* owner, Listener listener) {
    listeners_[event].push_back({const_cast<engine::Object*>(owner), std::move(listener)});
}

void ORN_EventManager::StopListening(ORNEvent event, const engine::Object* owner) {
    auto found = listeners_.find(event);
    if (found == listeners_.end()) return;
    std::erase_if(found->second, [owner](const Entry& e) { return e.owner.get() == owner; });
}

void ORN_EventManager::TriggerEvent(ORNEvent event) {
    auto found = listeners_.find(event);
    if (found == listeners_.end()) return;
    std::erase_if(found->second, [](const Entry& e) { return !e.owner; });
    // A copy: a listener may stop listening or remove a line while the others are called.
    const std::vector<Entry> calling = found->second;
    // Checked again here because an earlier listener may have destroyed this owner in the same
    // pass. One that stopped listening during the pass is still called once more, as the copy
    // holds it.
    for (const Entry& entry : calling)
        if (entry.owner && !entry.owner->IsDestroyPending()) entry.listener();
}

int ORN_EventManager::ListenerCount(ORNEvent event) const {
    auto found = listeners_.find(event);
    if (found == listeners_.end()) return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const Entry& e) { return e.owner.get() != nullptr; }));
}

// ---------------- ORN_Pointer ----------------

void ORN_Pointer::Start() {
    // The manager's Awake sets _drawingManager, so it has to run before this Start or the pointer
    // never follows the finger.
    if (_drawingManager)
        _drawingManager->eventManager.StartListening(ORNEvent::OnUpdate, this, [this] { FollowPointer(); });
}

void ORN_Pointer::OnDestroy() {
    if (_drawingManager) _drawingManager->eventManager.StopListening(ORNEvent::OnUpdate, this);
}

void ORN_Pointer::FollowPointer() {
    if (!_drawingManager || !_targetJoint) return;
    // Moves only the joint's target; the physics step then pulls the body along, so a solid
    // obstacle can hold it back.
    _targetJoint->SetTarget(_drawingManager->TouchPoint());
}

// Jumps to the finger instead of being pulled there. Target, position and both speeds are set
// together, so neither the joint nor old motion drags the pointer off again.
void ORN_Pointer::BringPointerToTouchPoint() {
    if (!_drawingManager) return;
    const Vector3 at = _drawingManager->TouchPoint();
    if (_targetJoint) _targetJoint->SetTarget(at);
    transform()->SetPosition(at);
    if (_rigbody2D) {
        _rigbody2D->SetVelocity({});
        _rigbody2D->SetAngularVelocity(0);
    }
}

Vector3 ORN_Pointer::Position() const {
    return transform()->position();
}

// ---------------- ORN_DrawingManager ----------------

ORN_DrawingManager* ORN_DrawingManager::Instance() {
    return gManager.get();
}

void ORN_DrawingManager::Awake() {
    if (!gManager) gManager = this;
    if (!pointer) pointer = gameObject()->GetComponentInChildren<ORN_Pointer>();
    if (pointer) pointer->_drawingManager = this;
    transform()->SetPosition({0, 0, 0});
}

void ORN_DrawingManager::OnDestroy() {
    if (gManager.get() == this) gManager = nullptr;
}

Vector3 ORN_DrawingManager::TouchPoint() const {
    const Vector2 screen = engine::Input::mousePosition();
    engine::Camera* camera = minigame::MainCamera();
    Vector3 world =
        camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    world.z = transform()->position().z;
    return world;
}

void ORN_DrawingManager::Update() {
    eventManager.TriggerEvent(ORNEvent::OnUpdate);
    if (engine::Input::GetMouseButtonDown(0) && !currentDrawing && CheckClickDot()) {
        OnPointerDown();
        eventManager.TriggerEvent(ORNEvent::OnPointerDown);
    }
    if (!currentDrawing) return;
    if (engine::Input::GetMouseButton(0)) {
        OnPointer();
        eventManager.TriggerEvent(ORNEvent::OnPointer);
    }
    // OnPointer can end the line itself, by contact or by length, so currentDrawing is tested
    // again. In that case the OnPointerUp event isn't raised, though the A_OnPointerUp callback
    // has already run if one is set.
    if (currentDrawing && engine::Input::GetMouseButtonUp(0)) {
        OnPointerUp();
        eventManager.TriggerEvent(ORNEvent::OnPointerUp);
    }
}

bool ORN_DrawingManager::CheckClickDot() {
    Collider2D* found = engine::Physics2D::OverlapCircle(TouchPoint(), kPressRadius, dotLayer);
    DotElement* dot = found ? found->gameObject()->GetComponentInParent<DotElement>() : nullptr;
    if (!dot || dot->IsDone()) return false;
    DotElementStart = dot;
    return true;
}

void ORN_DrawingManager::OnPointerDown() {
    // A limit of 0 means none. With a limit of 20 and 20 already drawn, the press starts no line.
    if (maxTotalLength != 0 && totalLength >= maxTotalLength) return;
    if (!DotElementStart || !pointer) return;
    pointer->BringPointerToTouchPoint();
    if (enablePointerCollider && pointer->circleCollider) pointer->circleCollider->SetTrigger(false);
    // The line starts at the dot's centre wherever the press fell, and the pointer and its target
    // move there too, so the first length is measured from the centre.
    Vector3 centre = DotElementStart->transform()->position();
    centre.z = transform()->position().z;
    pointer->transform()->SetPosition(centre);
    if (pointer->_targetJoint) pointer->_targetJoint->SetTarget(centre);
    ORN_Drawing* drawing = ORN_Drawing::StartDrawing(centre);
    if (!drawing) return;
    // Set only after StartDrawing returns, so the line's first point is added while no line is
    // current and UpdateCollider skips its test.
    currentDrawing = drawing;
    if (drawing->lineRenderer) {
        const float w = drawing->lineRenderer->WidthAt(1);
        pointer->transform()->SetLocalScale({w + 0.1f, w + 0.1f, 1});
    }
    lastPointerPosition = centre;
}

// Ends the line where its length reaches the budget, trying eleven places from the last point to
// the new one. With length 9.5, a budget of 10 and a step 1 long, the sixth place, t = 0.5, is the
// first to reach 10. If none does, the new point is used.
void ORN_DrawingManager::WalkToBudget(Vector3 toward, float budget) {
    ORN_Drawing* drawing = currentDrawing.get();
    const Vector3 from = drawing->_lastPoint;
    Vector3 point = toward;
    for (int step = 0; step <= kSamples; ++step) {
        const Vector3 at = Vector3::Lerp(from, toward, step * kSampleStep);
        if (drawing->length + Vector3::Distance(from, at) >= budget) {
            point = at;
            break;
        }
    }
    drawing->AddPoint(point);
    // AddPoint may have ended the line already, by meeting a dot or an obstacle.
    if (currentDrawing) OnPointerUp();
}

void ORN_DrawingManager::OnPointer() {
    if (!currentDrawing || !pointer) return;
    const Vector3 at = pointer->Position();
    const float moved = Vector3::Distance(at, lastPointerPosition);
    // Short moves are left to add up, since lastPointerPosition stays put: with a minimum of 0.1,
    // two moves of 0.06 in one direction give one point 0.12 away.
    if (moved < minPointsDistance) return;
    const float length = currentDrawing->length + moved;
    if (maxTotalLength > 0 && totalLength + length >= maxTotalLength) {
        WalkToBudget(at, maxTotalLength - totalLength);
        return;
    }
    if (currentDrawing->maxLength > 0 && length >= currentDrawing->maxLength) {
        WalkToBudget(at, currentDrawing->maxLength);
        return;
    }
    currentDrawing->AddPoint(at);
    lastPointerPosition = at;
}

// Ends the current line as a failure: released, out of length or stopped by something it can't
// join. With no current line it only resets the pointer's trigger and the first-click flag.
void ORN_DrawingManager::OnPointerUp() {
    if (ORN_Drawing* drawing = currentDrawing.get()) {
        if (A_OnPointerUp) A_OnPointerUp();
        const float length = drawing->length;
        // The start counts as a point, so a tap or very short drag is removed with no notice or
        // sound.
        if (drawing->pointsCount < 3) {
            RemoveDrawing(drawing);
        } else {
            SpawnNoti(pointer ? pointer->Position() : drawing->_lastPoint);
            drawing->FinishDrawing();
        }
        // Counted for removed lines too, so a failed attempt uses up maxTotalLength.
        totalLength += length;
        currentDrawing = nullptr;
    }
    if (enablePointerCollider && pointer && pointer->circleCollider)
        pointer->circleCollider->SetTrigger(true);
    _firstClick = false;
}

// The success counterpart of OnPointerUp, called by UpdateCollider after both dots are marked
// done. A line of three or more points stays as a solid stroke, no notice appears and turnOffTut
// is called.
void ORN_DrawingManager::OnPointerUpDone() {
    if (ORN_Drawing* drawing = currentDrawing.get()) {
        A_DoneDot.Invoke();
        if (A_OnPointerUp) A_OnPointerUp();
        const float length = drawing->length;
        if (drawing->pointsCount < 3) {
            RemoveDrawing(drawing);
        } else {
            drawing->FinishDone();
            drawing->gameObject()->layer = LayerNumber(PhysicsLayer::THINGS);
        }
        totalLength += length;
        if (turnOffTut) turnOffTut();
        currentDrawing = nullptr;
    }
    if (enablePointerCollider && pointer && pointer->circleCollider)
        pointer->circleCollider->SetTrigger(true);
    _firstClick = false;
}

void ORN_DrawingManager::SpawnFXDone(Vector3 pos, engine::Color color) {
    if (!FxDone.empty()) {
        if (engine::GameObject* fx = engine::Templates::Instantiate(FxDone, pos, {}, transform())) {
            if (auto* burst = fx->GetComponentInChildren<engine::ParticleSystem>()) {
                burst->startColor = color;
                burst->Play();
            }
            fx->AddComponent<AutoDestroyNoti>()->seconds = kBurstSeconds;
        }
    }
    if (soundAll) soundAll->PlayFxSound(0);
    minigame::HapticPulse(kDonePulseMs);
}

void ORN_DrawingManager::SpawnNoti(Vector3 pos) {
    minigame::HapticPulse(kNoticePulseMs);
    if (!notiTemplate.empty()) {
        if (engine::GameObject* notice = engine::Templates::Instantiate(notiTemplate, pos, {}, transform()))
            if (!notice->GetComponent<AutoDestroyNoti>()) notice->AddComponent<AutoDestroyNoti>();
    }
    if (soundAll) soundAll->PlayFxSound(1);
}

void ORN_DrawingManager::AddDrawing(ORN_Drawing* drawing) {
    if (!drawing) return;
    // StartDrawing and the line's OnEnable both register it, so a second entry is refused here.
    for (auto& listed : drawingList)
        if (listed.get() == drawing) return;
    drawingList.push_back(drawing);
}

// Acts only on a listed line, so a second call for the same one does nothing. The entry goes and
// currentDrawing is cleared before Destroy, so nothing goes on drawing it.
void ORN_DrawingManager::RemoveDrawing(ORN_Drawing* drawing) {
    auto found = std::find_if(drawingList.begin(), drawingList.end(),
                              [drawing](const engine::Ref<ORN_Drawing>& d) { return d.get() == drawing; });
    if (found == drawingList.end()) return;
    drawingList.erase(found);
    if (currentDrawing.get() == drawing) currentDrawing = nullptr;
    engine::Destroy(drawing->gameObject());
}

void ORN_DrawingManager::RemoveDrawing(int index) {
    if (index < 0 || index >= static_cast<int>(drawingList.size())) return;
    RemoveDrawing(drawingList[static_cast<size_t>(index)].get());
}

void ORN_DrawingManager::RemoveDrawingAll() {
    for (int i = static_cast<int>(drawingList.size()) - 1; i >= 0; --i) RemoveDrawing(i);
}

// ---------------- ORN_Drawing ----------------

ORN_Drawing* ORN_Drawing::StartDrawing(Vector3 position) {
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    if (!manager) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(manager->drawingTemplate, position, {},
                                                                manager->drawingContainer.get());
    ORN_Drawing* drawing = object ? object->GetComponent<ORN_Drawing>() : nullptr;
    if (!drawing) {
        engine::Log::Error("ORN_DrawingManager: the line template '{}' gives no line",
                           manager->drawingTemplate);
        if (object) engine::Destroy(object);
        return nullptr;
    }
    object->transform()->SetPosition(position);
    manager->AddDrawing(drawing);
    drawing->_colLayer = ~manager->noStopDrawingLayers;
    drawing->startPosition = position;
    if (DotElement* start = manager->DotElementStart.get(); start && drawing->lineRenderer) {
        drawing->lineRenderer->startColor = start->ColorLink;
        drawing->lineRenderer->endColor = start->ColorLink;
        drawing->lineRenderer->sprite = start->TextureLink;
    }
    drawing->AddPoint(position);
    // Something under the start (dots aside, which a line always starts on) ends "the line" at once;
    // the new line is not current yet, so only the pointer's solidity and the first-click flag change.
    const int startRayMask = ~(LayerBit(PhysicsLayer::CURRENT_DRAWING) | manager->dotLayer);
    if (engine::Physics2D::Raycast(position, {}, kStartRayLength, startRayMask) ||
        engine::Physics2D::OverlapPoint(position, startRayMask))
        manager->OnPointerUp();
    return drawing;
}

void ORN_Drawing::OnEnable() {
    if (ORN_DrawingManager* manager = ORN_DrawingManager::Instance()) {
        manager->AddDrawing(this);
        _colLayer = ~manager->noStopDrawingLayers;
    }
}

void ORN_Drawing::OnDisable() {
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    if (!manager) return;
    manager->eventManager.StopListening(ORNEvent::OnUpdate, this);
    // Switching a line off removes it for good. If destruction is under way, just its entry goes,
    // so Destroy isn't asked for twice.
    if (!gameObject()->IsDestroyPending() && !IsDestroyPending())
        manager->RemoveDrawing(this);
    else
        std::erase_if(manager->drawingList,
                      [this](const engine::Ref<ORN_Drawing>& d) { return d.get() == this; });
}

// Points are stored relative to the start: with a start at (1, 2), a stored (0.5, 0) is the world
// point (1.5, 2).
Vector3 ORN_Drawing::WorldPoint(size_t i) const {
    return startPosition + lineRenderer->points[i];
}

// Adds a world point, then its length, then runs the contact test, which may end and remove this
// line. Callers must check the manager's currentDrawing before they go on with it.
void ORN_Drawing::AddPoint(Vector3 position) {
    if (!lineRenderer) return;
    ++pointsCount;
    const bool first = lineRenderer->points.empty();
    const Vector3 previous = first ? position : WorldPoint(lineRenderer->points.size() - 1);
    lineRenderer->points.push_back(position - startPosition);
    if (!first) {
        float growth = Vector3::Distance(previous, position);
        const Vector2 toward = Vector2(position) - Vector2(startPosition);
        // A zero vector gives the ray no direction. Otherwise, the first collider named Shape
        // between the start and the new point cuts the growth to the distance from the previous
        // point to that hit.
        if (toward.SqrLength() > 0) {
            for (const auto& hit : engine::Physics2D::RaycastAll(startPosition, toward, toward.Length()))
                if (hit.collider->gameObject()->name == "Shape") {
                    growth = Vector2::Distance(previous, hit.point);
                    break;
                }
        }
        length += growth;
    }
    _lastPoint = position;
    UpdateCollider(false);
}

void ORN_Drawing::UpdateCollider(bool skipTest) {
    if (skipTest || !stopDrawingIfCollide || ending_ || !lineRenderer) return;
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    if (!manager || manager->currentDrawing.get() != this) return;
    DotElement* start = manager->DotElementStart.get();
    const size_t count = lineRenderer->points.size();
    // The whole line is tested after each new point, so something that moves onto an older part
    // ends it too.
    for (size_t i = 1; i < count; ++i) {
        const Vector3 a = WorldPoint(i - 1), b = WorldPoint(i);
        for (int step = 0; step <= kSamples; ++step) {
            // Eleven samples, both ends included. A hit at t = 0.4 puts the last point at t = 0.3;
            // a hit at 0 leaves it at the segment's start.
            const float t = step * kSampleStep;
            const Vector2 sample = Vector3::Lerp(a, b, t);
            // The start dot is skipped, or the first sample, at its centre, would end the line at
            // once.
            DotElement* dot = DotAt(sample, manager->dotLayer, start);
            const bool obstacle = engine::Physics2D::OverlapPoint(sample, _colLayer) != nullptr;
            // A finished dot also stops the line, but as a failure. If a matching open dot and an
            // obstacle share a sample, the dot wins.
            const bool openDot = dot && !dot->IsDone() && start;
            if (!openDot && !(dot && dot->IsDone()) && !obstacle) continue;
            // The line stops one sample short of what it met.
            lineRenderer->points.back() = Vector3::Lerp(a, b, std::max(t - kSampleStep, 0.f)) - startPosition;
            ending_ = true;
            if (openDot && dot->typeDot() == start->typeDot()) {
                dot->SetIsDone(true);
                dot->ChangeIconFun();
                // Each of the two marks takes one from the level's count, so on the last pair this
                // one brings the win before the bursts and the kept line follow.
                start->SetIsDone(true);
                start->ChangeIconFun();
                manager->SpawnFXDone(dot->transform()->position(), dot->ColorLink);
                manager->SpawnFXDone(start->transform()->position(), dot->ColorLink);
                manager->OnPointerUpDone();
            } else {
                manager->OnPointerUp();
            }
            return;
        }
    }
}

void ORN_Drawing::FinishDrawing() {
    // A failed line's shape goes with it at once.
    gameObject()->layer = LayerNumber(PhysicsLayer::SPENT_DRAWING);
    if (ORN_DrawingManager* manager = ORN_DrawingManager::Instance())
        manager->RemoveDrawing(this);
    else
        engine::Destroy(gameObject());
}

void ORN_Drawing::FinishDone() {
    // The template's body is static, so the line doesn't move while drawn. Now it stays static if
    // fixedPosition is set, or becomes free to move and turn.
    if (rigidbody2) {
        rigidbody2->SetConstraints(engine::CONSTRAINTS_NONE);
        rigidbody2->SetBodyType(fixedPosition ? engine::RigidbodyType2D::Static
                                              : engine::RigidbodyType2D::Dynamic);
        rigidbody2->SetSimulated(true);
    }
    gameObject()->layer = LayerNumber(PhysicsLayer::THINGS);
    if (lifeTime > 0) SetLifeTime(lifeTime, 0);
    Gen(false);
}

void ORN_Drawing::Gen(bool skipTest) {
    (void)skipTest;
    if (!lineRenderer) return;
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    vertices0.clear();
    vertices1.clear();
    const std::vector<Vector3> outline = lineRenderer->BakeOutline();
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector3 world = transform()->TransformPoint(outline[i]);
        if (manager) world = manager->transform()->InverseTransformPoint(world);
        // Even outline points go to one side in order, odd ones to the other in reverse: points 0,
        // 1, 2, 3 give 0, 2 and 3, 1.
        if (i % 2 == 0)
            vertices0.push_back(world);
        else
            vertices1.insert(vertices1.begin(), world);
    }
    std::vector<Vector2> path = vertices0;
    path.insert(path.end(), vertices1.begin(), vertices1.end());
    vertices0 = engine::geometry::SimplifyPath(vertices0, optimization);
    vertices1 = engine::geometry::SimplifyPath(vertices1, optimization);
    // The solid shape follows the simplified middle of the stroke, a piece per segment: one outline
    // of a stroke that loops is not simple and would be no shape at all.
    if (!polygonCollider) return;
    std::vector<Vector2> middle;
    for (const Vector3& p : lineRenderer->points) middle.push_back(p);
    middle = engine::geometry::SimplifyPath(middle, optimization);
    polygonCollider->SetStroke(std::move(middle), lineRenderer->WidthAt(0.5f) / 2);
    polygonCollider->SetTrigger(false);
    // The template keeps the collider off until here, so a line being drawn neither blocks the
    // pointer nor meets itself.
    polygonCollider->SetEnabled(true);
}

void ORN_Drawing::SetLifeTime(float seconds, float lifeTimeDelayPerPoint) {
    lifeTime = seconds + lifeTimeDelayPerPoint * static_cast<float>(pointsCount);
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    if (!manager || lifeTime <= 0) return;
    // Removes an earlier countdown first; two listeners would take the time off twice each frame.
    manager->eventManager.StopListening(ORNEvent::OnUpdate, this);
    manager->eventManager.StartListening(ORNEvent::OnUpdate, this, [this] { CountLifeTime(); });
}

void ORN_Drawing::CountLifeTime() {
    lifeTime -= engine::Time::deltaTime;
    if (lifeTime > 0) return;
    ORN_DrawingManager* manager = ORN_DrawingManager::Instance();
    if (!manager) return;
    manager->eventManager.StopListening(ORNEvent::OnUpdate, this);
    manager->RemoveDrawing(this);
}

// ---------------- ORN_FreezableElement ----------------

void ORN_FreezableElement::OnEnable() {
    if (!body) body = gameObject()->GetComponent<engine::RigidBody2D>();
    if (ORN_DrawingManager* manager = ORN_DrawingManager::Instance())
        manager->freezableElementList.push_back(this);
}

void ORN_FreezableElement::OnDisable() {
    if (ORN_DrawingManager* manager = ORN_DrawingManager::Instance())
        std::erase_if(manager->freezableElementList,
                      [this](const engine::Ref<ORN_FreezableElement>& e) { return !e || e.get() == this; });
}

void ORN_FreezableElement::Freeze() {
    // A second Freeze is ignored, as it would save the frozen constraints and lose the real ones.
    // Static bodies have no motion to hold.
    if (frozen_ || !body || body->bodyType() != engine::RigidbodyType2D::Dynamic) return;
    velocity_ = body->velocity();
    spin_ = body->angularVelocity();
    constraintsBefore_ = body->constraints();
    body->SetConstraints(engine::FREEZE_ALL);
    frozen_ = true;
}

void ORN_FreezableElement::Unfreeze() {
    if (!frozen_ || !body) return;
    // The constraints come off first, so the saved speeds go to a body free to move; WakeUp makes
    // sure a sleeping body takes them up.
    body->SetConstraints(constraintsBefore_);
    body->SetVelocity(velocity_);
    body->SetAngularVelocity(spin_);
    body->WakeUp();
    frozen_ = false;
}

// ---------------- AutoDestroyNoti ----------------

void AutoDestroyNoti::Start() {
    // The wait begins at Start, so a caller can still set seconds right after adding the
    // component.
    engine::Destroy(gameObject(), seconds);
}

// ---------------- the line template ----------------

void BuildDrawingTemplate(engine::GameObject& root, float width) {
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    line->width = width;
    line->roundJoints = true;
    line->roundCaps = true;
    line->textureMode = engine::LineTextureMode::Tile;
    // Over the board and obstacles but under the dots, so the line's ends are hidden behind the
    // icons.
    line->sortingOrder = 20;
    auto* body = root.AddComponent<engine::RigidBody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Static);
    auto* collider = root.AddComponent<engine::StrokeCollider2D>();
    collider->SetEnabled(false);  // solid once the line is kept
    auto* drawing = root.AddComponent<ORN_Drawing>();
    drawing->lineRenderer = line;
    drawing->rigidbody2 = body;
    drawing->polygonCollider = collider;
}

}  // namespace Ornithal
