#pragma once
// The UI's transform: a rectangle laid out relative to its parent's rectangle by anchors, a pivot,
// an anchored position and a size delta (all in canvas reference pixels, 1080 x 1920 for the whole
// canvas, y up).
//
// Transform's localPosition stays in step: it is the pivot's position relative to the parent's pivot,
// so moving an object with SetLocalPosition/SetPosition moves its anchored position too. Rotation and
// scale of a UI object rotate and scale its drawing and its hit area about its pivot.
//
// "World" for UI objects means canvas space: reference pixels from the canvas's bottom-left corner
// (Transform::position() agrees when the canvas is a root object). UISystem converts to screen pixels.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Affine2.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() {
        MarkKind(ComponentKind::RectTransform);
        SyncLocalPosition();
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position, so the rectangle moves around the new pivot point.
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // The rectangle of the parent this one is laid out in (the canvas reference rectangle at the top).
    // A plain Transform in between (a template's root) passes on the rect of the RectTransform above
    // it as if it sat at that one's pivot; moving it moves what is under it.
    Rect parentRect() const;

    // Resizes along one axis around the pivot, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with the given size (what layout groups do).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners bottom-left, bottom-right, top-right, top-left.
    void GetLocalCorners(Vector2 corners[4]) const;
    // In canvas reference pixels (scale and rotation included).
    void GetWorldCorners(Vector2 corners[4]) const;
    // In screen pixels (UISystem's screen size).
    void GetScreenCorners(Vector2 corners[4]) const;
    Vector2 ScreenCenter() const;

    // Local space to canvas space, through this object's ancestors up to the outermost canvas.
    Affine2 LocalToCanvas() const;
    // The local point under a screen point; false when the transform is degenerate (scale 0).
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Its local pose as a 2D map (translation, rotation, scale).
    Affine2 LocalMatrix() const;

    // Internal: the parent's rect changed (layout bookkeeping).
    void SyncLocalPositionFromParent() { SyncLocalPosition(); }
    // A plain transform above was moved under another rect (nothing told us): lay out again.
    void SyncIfAncestorsMoved();

protected:
    void OnTransformChanged() override;

private:
    void SyncLocalPosition();
    void SyncDescendants();
    Vector2 AnchorReferencePoint() const;
    void WriteLocalPosition(Vector2 xy);

    static void RectsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    // What this class last wrote to localPosition, to tell an outside move from our own sync.
    Vector2 syncedLocal_{};
    const Transform* syncedParent_ = nullptr;
    const RectTransform* syncedAbove_ = nullptr;
    bool syncing_ = false;
    bool synced_ = false;
    mutable Rect cachedRect_;
    mutable uint64_t cachedEpoch_ = 0;
    mutable const RectTransform* cachedParent_ = nullptr;
};

namespace ui {
// A transform's local pose (translation, rotation, scale) as a 2D map.
Affine2 LocalMatrixOf(const Transform* t);
// A new UI object (with a RectTransform) under `parent`.
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// A template built under a new UI object named after it, which is returned (templates have a plain
// root; the holder gives it a rect to lay out, size and hit test). Null for an unknown template.
GameObject* InstantiateUI(const std::string& templateName, Transform* parent = nullptr);
RectTransform* GetRectTransform(const GameObject* go);
// Anchors a rect to fill its parent (anchors 0..1, no offsets).
void StretchToParent(RectTransform* rt);
}  // namespace ui

}  // namespace engine
