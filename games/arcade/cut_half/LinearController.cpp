#include "games/arcade/cut_half/LinearController.h"

#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Slicer2D.h"
#include "engine/render/Camera.h"
#include "games/arcade/cut_half/Cut50Manager.h"

namespace Linear {
namespace {
constexpr float kReach = 5;       // an upright segment runs from -5 to 5
constexpr float kAcross = 20;     // a level one from -20 to 20, across the whole slab

Vector2 KnifeAt(const Cut50Manager& manager) {
    const engine::Vector3 k = manager.pointKnife->position();
    return {k.x, k.y};
}

// The knife's line: level across the slab in the weight version, upright through the item otherwise.
Segment KnifeSegment(const Cut50Manager& manager) {
    const Vector2 k = KnifeAt(manager);
    return manager.isCutMeat ? Segment{{-kAcross, k.y}, {kAcross, k.y}} : Segment{{k.x, -kReach}, {k.x, kReach}};
}

bool PointerWorld(Vector2& out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const Vector2 screen = engine::Input::mousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    out = {world.x, world.y};
    return true;
}
}  // namespace

void InputReader::Read() {
    TouchState& touch = touches_[0];
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0) && !down;
    touch.pressed = down;
    touch.held = held;
    touch.released = engine::Input::GetMouseButtonUp(0);
    if (down) {
        const bool overUi = engine::EventSystem::IsPointerOverUI(0);
        touch.sliceEnabled = !overUi;
        touch.drawEnabled = !overUi;
    }
    if (!PointerWorld(touch.position)) touch.sliceEnabled = false;
}

const TouchState& InputReader::Touch(int id) const {
    static const TouchState kNever{};
    return id >= 0 && id < kTouches ? touches_[static_cast<size_t>(id)] : kNever;
}

void Visuals::Clear() {
    for (auto& line : lines_)
        if (line) line->gameObject()->SetActive(false);
    used_ = 0;
}

engine::LineRenderer* Visuals::Next() {
    if (!parent_) return nullptr;
    if (used_ >= static_cast<int>(lines_.size())) {
        engine::GameObject* object = engine::GameObject::Create("CutLine", parent_.get());
        auto* line = object->AddComponent<engine::LineRenderer>();
        line->roundCaps = true;
        lines_.emplace_back(line);
    }
    engine::LineRenderer* line = lines_[static_cast<size_t>(used_++)].get();
    if (!line) return nullptr;
    line->gameObject()->SetActive(true);
    line->width = width * scale;
    line->color = color;
    line->sortingOrder = sortingOrder;
    return line;
}

void Visuals::DrawSegment(Segment segment) {
    DrawPolyline({segment.a, segment.b});
}

void Visuals::DrawPolyline(const std::vector<Vector2>& points) {
    engine::LineRenderer* line = Next();
    if (!line) return;
    line->points.clear();
    for (Vector2 p : points) line->points.push_back({p.x, p.y, 0});
}

namespace Slicing {

engine::GameObject* CuttableAt(Vector2 point, int layerMask) {
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(point, layerMask))
        if (collider->GetComponent<engine::Slicable2D>()) return collider->gameObject();
    return nullptr;
}

std::vector<SliceOutcome> Slice(Segment segment, int layerMask, bool dryRun) {
    engine::SliceResult result = engine::Slicer2D::Slice(segment.a, segment.b, layerMask, dryRun);
    std::vector<SliceOutcome> outcomes;
    if (result.itemsCut == 0) return outcomes;
    // The scenes hold one cuttable object at a time: the whole result is its outcome.
    outcomes.push_back({std::move(result.pieces), std::move(result.crossings)});
    return outcomes;
}

int SliceJoints(Segment) {
    return 0;
}

void PushApart(const SliceOutcome& outcome, Segment segment, float amount) {
    engine::Slicer2D::PushApart(outcome.pieces, segment.a, segment.b, amount);
}

Segment Snap(Segment segment, float distance) {
    const Vector2 along = segment.b - segment.a;
    const float length = along.Length();
    if (length < 1e-6f) return segment;
    const Vector2 step = along * (distance / length);
    return {segment.a - step, segment.b + step};
}

}  // namespace Slicing

void Controller::Initialize() {
    linearPair.fill(Segment{});
}

void Controller::Update() {
    if (!input) return;
    for (int id = 0; id < kTouches; ++id) Touch(id, input->Touch(id));
}

void Controller::Touch(int id, const TouchState& touch) {
    Cut50Manager* manager = Cut50Manager::Ins.get();
    Segment& pair = linearPair[static_cast<size_t>(id)];
    const Vector2 p = touch.position;
    if (touch.pressed) {
        pair = {{p.x, -kReach}, {p.x, kReach}};
        startedSlice = false;
        if (manager) manager->TurnOffTut();
    }
    if (startSliceIfPossible && (touch.pressed || touch.held)) {
        const bool over = Slicing::CuttableAt(p, sliceLayer) != nullptr;
        if (!startedSlice) {
            if (over)
                startedSlice = true;
            else
                pair.a = {p.x, -kReach};
        } else if (!over) {
            startedSlice = false;
        }
    }
    if (touch.held && manager && manager->pointKnife) {
        const Vector2 k = KnifeAt(*manager);
        pair = KnifeSegment(*manager);
        if (endSliceIfPossible && touch.sliceEnabled && LinearSlice(GetPair(id))) {
            pair.a = p;
            if (startSliceIfPossible) {
                pair = {{k.x, -kReach}, {k.x, kReach}};
                startedSlice = false;
            }
        }
    }
    if (touch.released && touch.sliceEnabled) {
        // The cut is the knife's line even when the touch was lifted in the frame after its press,
        // before a held frame could move the segment onto the knife.
        if (manager && manager->pointKnife) pair = KnifeSegment(*manager);
        if (manager) manager->StartCut();
        const bool cut = LinearSlice(GetPair(id));
        // A cut that makes no pieces of the item loses the round.
        if (!cut && manager) manager->LoseGame();
    }
}

Segment Controller::GetPair(int id) const {
    const Segment stored = id >= 0 && id < kTouches ? linearPair[static_cast<size_t>(id)] : Segment{};
    return autocomplete ? Slicing::Snap(stored, autocompleteDistance) : stored;
}

bool Controller::LinearSlice(Segment segment) {
    if (sliceJoints) Slicing::SliceJoints(segment);
    bool any = false;
    for (const SliceOutcome& outcome : Slicing::Slice(segment, sliceLayer, false)) {
        any = any || outcome.HasPieces();
        if (eventHandler) eventHandler->Raise(outcome);
        if (addForce) Slicing::PushApart(outcome, segment, addForceAmount);
    }
    return any;
}

void Controller::Draw(engine::Transform*) {
    if (!input || !visuals || !input->Touch(0).drawEnabled) return;
    visuals->Clear();
    for (int id = 0; id < kTouches; ++id) {
        const TouchState& touch = input->Touch(id);
        if (!(touch.held || touch.pressed) || (startSliceIfPossible && !startedSlice)) continue;
        const Segment stored = linearPair[static_cast<size_t>(id)];
        const Segment shown = autocompleteDisplay ? GetPair(id) : stored;
        const std::vector<Vector2> points =
            strippedLinear ? GetLinearVertices(shown, minVertexDistance * visuals->scale) : std::vector<Vector2>{};
        if (points.size() > 1) {
            // A row of evenly spaced dots: a short stroke from each point halfway to the next.
            for (size_t i = 0; i + 1 < points.size(); ++i)
                visuals->DrawSegment({points[i], (points[i] + points[i + 1]) * 0.5f});
        } else {
            visuals->DrawSegment(shown);
        }
        if (displayCollisions)
            for (const SliceOutcome& outcome : Slicing::Slice(stored, sliceLayer, true))
                for (Vector2 at : outcome.crossings) visuals->DrawSegment({at, at});
    }
}

std::vector<Vector2> Controller::GetLinearVertices(Segment segment, float spacing) {
    std::vector<Vector2> points;
    Vector2 at = segment.a;
    int steps = 0;
    if (spacing > 0) {
        while (Vector2::Distance(at, segment.b) > spacing && steps < kMaxSteps) {
            points.push_back(at);
            at = at + (segment.b - at).Normalized() * spacing;
            ++steps;
        }
    }
    points.push_back(segment.b);
    return points;
}

void SliceController::Awake() {
    visuals.Attach(transform());
    linear.input = &input;
    linear.eventHandler = &eventHandler;
    linear.visuals = &visuals;
    linear.Initialize();
}

void SliceController::Update() {
    Cut50Manager* manager = Cut50Manager::Ins.get();
    if (manager && manager->isCutDone) {
        visuals.Clear();
        return;
    }
    input.Read();
    linear.Update();
    linear.Draw(transform());
}

}  // namespace Linear
