#pragma once
// The base of everything the UI draws. Graphics draw straight through the Painter (no materials),
// in their object's local space mapped to the screen by the draw context.
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Canvas;
class RectTransform;

struct UIDrawContext {
    Painter& painter;
    Affine2 toScreen;       // the element's local space (pivot-relative, reference px) to screen px
    float alpha = 1;        // the product of the canvas groups above
    float canvasScale = 1;  // screen px per reference px

    Vector2 Point(Vector2 local) const { return toScreen.Apply(local); }
    void Corners(const Rect& local, Vector2 out[4]) const {
        out[0] = Point({local.x, local.y});
        out[1] = Point({local.xMax(), local.y});
        out[2] = Point({local.xMax(), local.yMax()});
        out[3] = Point({local.x, local.yMax()});
    }
    // The screen rectangle of a local one, for an axis-aligned map.
    Rect ScreenRect(const Rect& local) const {
        Vector2 lo = Point({local.x, local.y}), hi = Point({local.xMax(), local.yMax()});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

class Graphic : public Behaviour {
public:
    Graphic() { MarkKind(ComponentKind::Graphic); }
    Color color = Color::white();
    // False lets the pointer pass through to whatever lies beneath.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The tint a Selectable puts on its target graphic (pressed, disabled); multiplies the drawn colour
    // and leaves `color` as authored.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint);
    // The colour to draw with: colour, state tint and the canvas groups' alpha.
    Color DrawColor(const UIDrawContext& ctx) const;

    virtual void Draw(UIDrawContext& /*ctx*/) {}
    // Whether a canvas point hits this graphic; `toCanvas` maps its local space to canvas space.
    virtual bool HitTest(Vector2 canvasPoint, const Affine2& toCanvas) const;

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
