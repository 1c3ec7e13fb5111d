/*
 * Builds the frame, then the image inside it, and last the camera component, which is given both
 * references before the caller gets it.
 */
#include "services/camera/CameraOverlay.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "services/camera/DeviceCamera.h"

DeviceCamera* CreateCameraOverlay(engine::Transform* parent, engine::Vector2 frameSize,
                                  engine::Vector2 anchoredPosition) {
    engine::GameObject* frame = engine::ui::CreateUIObject("displayBox", parent);
    auto* box = engine::ui::GetRectTransform(frame);
    // Anchors and pivot share the top right corner, so the default position (-40, -300) puts the
    // frame's corner 40 left of and 300 below the parent's.
    box->SetAnchors({1, 1}, {1, 1});
    box->SetPivot({1, 1});
    box->SetSizeDelta(frameSize);
    box->SetAnchoredPosition(anchoredPosition);
    frame->AddComponent<engine::RectMask2D>();

    engine::GameObject* image = engine::ui::CreateUIObject("imgCam", frame->transform());
    auto* imageRect = engine::ui::GetRectTransform(image);
    imageRect->SetSizeDelta(frameSize);
    auto* raw = image->AddComponent<CameraRawImage>();
    // The picture must not take touches meant for the controls beneath it.
    raw->raycastTarget = false;
    image->SetActive(false);

    auto* camera = frame->AddComponent<DeviceCamera>();
    camera->displayBox = box;
    camera->imgCam = raw;
    return camera;
}
