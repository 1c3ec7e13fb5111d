/*
 * Keeps a table from sprite names to a native size and a draw function, so that code can stand in
 * for an image. Draw returns false for an unknown name, which lets the caller draw something else.
 * The engine reset hook empties the table, so sprites must be registered again afterwards.
 */
#include "engine/ui/DrawnSprites.h"

#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
struct Entry {
    Vector2 size;
    DrawnSprites::DrawFn draw;
};

std::unordered_map<std::string, Entry>& Table() {
    // Allocated once and never freed, so the table outlives other static objects at exit.
    static auto* table = new std::unordered_map<std::string, Entry>();
    return *table;
}

const ResetHook kDrawnSpritesReset{ResetStage::Engine, "drawn sprites", [] { DrawnSprites::Reset(); }};
}  // namespace

void DrawnSprites::Register(const std::string& sprite, Vector2 nativeSize, DrawFn draw) {
    if (sprite.empty() || !draw) return;
    // Registering a name again replaces its size and function.
    Table()[sprite] = {nativeSize, std::move(draw)};
}

bool DrawnSprites::Has(const std::string& sprite) {
    return Table().count(sprite) > 0;
}

Vector2 DrawnSprites::Size(const std::string& sprite) {
    auto it = Table().find(sprite);
    return it == Table().end() ? Vector2{0, 0} : it->second.size;
}

bool DrawnSprites::Draw(const std::string& sprite, UIDrawContext& ctx, const Rect& local, Color tint) {
    auto it = Table().find(sprite);
    if (it == Table().end()) return false;
    it->second.draw(ctx, local, tint);
    return true;
}

void DrawnSprites::Reset() {
    Table().clear();
}

}  // namespace engine
