#pragma once
// An invisible raycast target over the whole screen that hands the pointer events it receives to
// callbacks (a game that reads taps and swipes anywhere above its world). It stretches over its parent
// rect and takes hits anywhere on the screen; what is drawn above it still comes first.
#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

class PointerRelay : public Graphic,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::function<void(PointerEventData&)> onPointerDown;
    std::function<void(PointerEventData&)> onPointerUp;
    std::function<void(PointerEventData&)> onPointerClick;
    std::function<void(PointerEventData&)> onBeginDrag;
    std::function<void(PointerEventData&)> onDrag;
    std::function<void(PointerEventData&)> onEndDrag;

    void Awake() override;
    bool HitTest(Vector2 canvasPoint, const Affine2& toCanvas) const override;

    void OnPointerDown(PointerEventData& data) override { Forward(onPointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Forward(onPointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Forward(onPointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Forward(onBeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Forward(onDrag, data); }
    void OnEndDrag(PointerEventData& data) override { Forward(onEndDrag, data); }

private:
    static void Forward(const std::function<void(PointerEventData&)>& callback, PointerEventData& data) {
        if (callback) callback(data);
    }
};

}  // namespace engine
