#pragma once
// A UI image that shows a camera feed as it comes, stretched over its rectangle (no aspect kept:
// the owner sizes the rectangle). Without a feed it is a plain rectangle in its colour; a feed that
// has no frame yet shows black.
#include <memory>

#include "engine/ui/Graphic.h"
#include "platform/camera/CameraService.h"

class CameraRawImage : public engine::Graphic {
public:
    std::shared_ptr<platform::CameraFeed> texture;

    void Draw(engine::UIDrawContext& ctx) override;
};
