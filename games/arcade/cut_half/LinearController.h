#pragma once
// The cutting game's straight-line cut, over the engine's slicer (engine/physics/Slicer2D.h): a reader
// of the touches, the events of a cut, the line drawer, what the game asks of the slicer beyond a cut
// (the cuttable object under a point, joints along a line, snapping a segment), and Linear::Controller,
// which ties each touch's cut segment to the knife and reports to Cut50Manager. SliceController is the
// component's main controller: it steps and draws the line controller every frame and takes no input
// once the manager's cut is done.
#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace Linear {

using engine::Vector2;

struct Segment {
    Vector2 a, b;
};

constexpr int kTouches = 10;

// One touch as the controller reads it, in world units.
struct TouchState {
    Vector2 position;
    bool pressed = false;   // went down this frame
    bool held = false;      // down this frame and before
    bool released = false;  // lifted this frame
    bool sliceEnabled = false;
    bool drawEnabled = true;
};

// The touches, by id. The desktop has one pointer, touch 0; the others are never down. A touch whose
// press began over the UI (the item strip, a button) may neither cut nor draw until it is lifted.
class InputReader {
public:
    void Read();
    const TouchState& Touch(int id) const;

private:
    std::array<TouchState, kTouches> touches_{};
};

// What one object's cut made.
struct SliceOutcome {
    std::vector<engine::GameObject*> pieces;
    std::vector<Vector2> crossings;  // where the segment met the object's outline
    bool HasPieces() const { return !pieces.empty(); }
};

class EventHandler {
public:
    engine::Event<const SliceOutcome&> sliceEvent;
    void Raise(const SliceOutcome& outcome) { sliceEvent.Invoke(outcome); }
};

// The line drawer: segments and polylines drawn with line renderers kept under one object, cleared
// before each frame's drawing.
class Visuals {
public:
    float scale = 1;
    float width = 0.12f;
    engine::Color color{1, 1, 1, 0.9f};
    int sortingOrder = 40;

    void Attach(engine::Transform* parent) { parent_ = parent; }
    void Clear();
    void DrawSegment(Segment segment);
    void DrawPolyline(const std::vector<Vector2>& points);
    // The lines drawn since the last Clear.
    int DrawnCount() const { return used_; }

private:
    engine::LineRenderer* Next();
    engine::Ref<engine::Transform> parent_;
    std::vector<engine::Ref<engine::LineRenderer>> lines_;
    int used_ = 0;
};

// What the game asks of the slicer beyond the cut itself.
namespace Slicing {
// The cuttable object of the layers under a world point, or null.
engine::GameObject* CuttableAt(Vector2 point, int layerMask);
// One outcome per object the segment crosses; a dry run makes no pieces.
std::vector<SliceOutcome> Slice(Segment segment, int layerMask, bool dryRun);
// These scenes hold no joints: nothing is cut and none is counted.
int SliceJoints(Segment segment);
void PushApart(const SliceOutcome& outcome, Segment segment, float amount);
// The segment lengthened by `distance` at both ends, so one that stops just short of an outline
// still goes through it.
Segment Snap(Segment segment, float distance);
}  // namespace Slicing

class Controller {
public:
    static constexpr int kMaxSteps = 151;

    InputReader* input = nullptr;
    EventHandler* eventHandler = nullptr;
    Visuals* visuals = nullptr;
    int sliceLayer = ~0;  // a mask of the layers it may cut

    std::array<Segment, kTouches> linearPair{};
    bool startedSlice = false;
    bool endSliceIfPossible = false;
    bool startSliceIfPossible = false;
    bool strippedLinear = false;
    float minVertexDistance = 1;
    bool displayCollisions = false;
    bool sliceJoints = false;
    bool autocomplete = false;
    bool autocompleteDisplay = false;
    float autocompleteDistance = 1;
    bool addForce = true;
    float addForceAmount = 5;

    void Initialize();
    // One frame: each touch's press, hold and release, in id order.
    void Update();
    Segment GetPair(int id) const;
    // A real cut along the segment; true when it made any pieces.
    bool LinearSlice(Segment segment);
    void Draw(engine::Transform* transform);
    // From a, a point every `spacing` towards b (at most kMaxSteps of them), then b.
    static std::vector<Vector2> GetLinearVertices(Segment segment, float spacing);

private:
    void Touch(int id, const TouchState& touch);
};

class SliceController : public engine::Behaviour {
public:
    InputReader input;
    EventHandler eventHandler;
    Visuals visuals;
    Controller linear;

    void Awake() override;
    void Update() override;
};

}  // namespace Linear
