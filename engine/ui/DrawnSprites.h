#pragma once
// Pictures drawn by code under a sprite name. An Image whose sprite names one draws it over its rect,
// tinted by the image's colour, instead of looking for a picture file; SetNativeSize uses its size.
// A game registers its generated art once it has read the tables that describe it.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

struct UIDrawContext;

class DrawnSprites {
public:
    // Draws into `local` (the image's rect, pivot-relative reference px) through ctx.Point/ScreenRect.
    using DrawFn = std::function<void(UIDrawContext& ctx, const Rect& local, Color tint)>;

    // Replaces a picture of the same name.
    static void Register(const std::string& sprite, Vector2 nativeSize, DrawFn draw);
    static bool Has(const std::string& sprite);
    // {0,0} when the name is not registered.
    static Vector2 Size(const std::string& sprite);
    // False when the name is not registered (the caller draws its own way).
    static bool Draw(const std::string& sprite, UIDrawContext& ctx, const Rect& local, Color tint);
    static void Reset();
};

}  // namespace engine
