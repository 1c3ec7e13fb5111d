#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the scroll rect's own rect when unset).
// Elastic movement lets the content overshoot with resistance and springs it back (elasticity is the
// spring's smoothing time in seconds); inertia keeps it coasting after release, slowed by
// decelerationRate (the share of speed kept per second). Unscaled time: scrolling works while paused.
// Normalised positions run 0..1: horizontal 0 is the left end, vertical 1 is the top.
#include "engine/core/Event.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    Event<Vector2> onValueChanged;  // the normalised position, when the content moved

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    // What a vertical scroll bar shows: the position and the visible share of the content.
    float verticalScrollbarValue() { return verticalNormalizedPosition(); }
    float verticalScrollbarSize();
    float horizontalScrollbarSize();

    RectTransform* viewRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    // Content and view bounds in the view's local space (layout resolved first).
    void UpdateBounds();
    // How far the content must move to be back inside its limits after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    // The free movement of one frame (springs, coasting); PageScrollRect snaps instead.
    virtual void UpdateMovement(float dt);
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float value);
    Bounds GetBoundsOf(const RectTransform* rt) const;

    Bounds viewBounds_, contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_, contentStartPosition_;

private:
    void UpdateScrollbars(Vector2 offset);
    void BindScrollbars();
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Ref<Scrollbar> boundHorizontal_, boundVertical_;
    int horizontalListener_ = 0, verticalListener_ = 0;
};

}  // namespace engine
