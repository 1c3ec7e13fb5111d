#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>

#include "engine/core/FrameChanges.h"
#include "engine/core/HierarchyPlace.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthCanvas.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameUpdater.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullPainter.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/Sky.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/WindowPainter.h"
#include "engine/render/WorldRenderer.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct ScreenLayer {
    int id;
    int order;
    std::function<void(Painter&)> draw;
};

struct RendererState {
    RenderBackend backend = RenderBackend::None;
    std::unique_ptr<OffscreenPainter> offscreen;
    std::unique_ptr<WindowPainter> window;
    NullPainter none;
    int renderSystem = 0;
    std::vector<ScreenLayer> layers;  // kept sorted by (order, id)
    int nextLayerId = 1;
    // The window's frame as drawn this time, and what brings the window's picture to it.
    FrameRecorder recording;
    FrameUpdater updater;
    bool lastFrameDrawn = false;
    // A still screen: the engine's change count after the last recording, how many recordings in a
    // row found nothing new, and the frames since the last one.
    uint64_t recordedChanges = 0;
    int stillRecordings = 0;
    int framesUnrecorded = 0;
    int recordedWidth = 0, recordedHeight = 0;
};

// A screen that has stood still is recorded again at least this often (frames), for the changes a
// game writes into its components' fields, which the engine's change count does not see.
constexpr int kStillCheckFrames = 10;

RendererState& State() {
    static RendererState state;
    return state;
}

void DropBackend() {
    auto& state = State();
    if (state.renderSystem) Runtime::RemoveSystem(state.renderSystem);
    state.renderSystem = 0;
    state.offscreen.reset();
    state.window.reset();
    state.backend = RenderBackend::None;
    state.updater = FrameUpdater();
    state.stillRecordings = 0;
}

struct DrawItem {
    WorldRenderer* renderer;
    int layer;
    int order;
    float depth;
    std::vector<size_t> place;  // hierarchy order: the object's place in the scene, then the component's
};

// Where transforms come in the scene, each worked out once: the objects of a frame share their parents.
class Places {
public:
    const std::vector<size_t>& Of(const Transform* t) {
        auto found = known_.find(t);
        if (found != known_.end()) return found->second;
        std::vector<size_t> place;
        if (const Transform* parent = t->parent()) {
            place = Of(parent);
            const auto& siblings = parent->children();
            place.push_back(
                1 + static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
        } else {
            detail::HierarchyPlace(t, place);
        }
        return known_.emplace(t, std::move(place)).first->second;
    }

private:
    std::unordered_map<const Transform*, std::vector<size_t>> known_;
};

// The world renderers one camera draws, back to front; with `keep`, only those it keeps (the order
// of any of them among themselves is the same either way).
std::vector<WorldRenderer*> DrawList(const CameraView& view,
                                     const std::function<bool(WorldRenderer*)>& keep = nullptr) {
    std::vector<DrawItem> items;
    Places places;
    for (WorldRenderer* renderer : WorldRenderer::all()) {
        // Live: enabled, with its object and every parent active; none of them on its way out (which
        // marks the subtree).
        if (!renderer->live() || renderer->IsDestroyPending()) continue;
        GameObject* go = renderer->gameObject();
        // A culled layer hides the object's own renderers; its children answer for their own layers.
        if (!view.Shows(go->layer)) continue;
        if (Bounds bounds; renderer->WorldBounds(bounds) && !view.MayShow(bounds)) continue;
        if (keep && !keep(renderer)) continue;
        Transform* t = go->transform();
        float depth = view.projection == CameraProjection::Perspective ? view.ToView(t->position()).z : 0.f;
        DrawItem item{renderer, SortingLayers::IndexOf(renderer->sortingLayer), renderer->sortingOrder, depth,
                      places.Of(t)};
        // The object's own components come before its children (whose places count from 1).
        const auto& components = go->components();
        size_t index = 0;
        while (index < components.size() && components[index].get() != renderer) ++index;
        item.place.insert(item.place.end(), {0, index});
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first; all 0 when orthographic
        return a.place < b.place;
    });
    std::vector<WorldRenderer*> out;
    out.reserve(items.size());
    for (auto& item : items) out.push_back(item.renderer);
    return out;
}

// Records the frame, and draws and shows only what is not already on screen.
void DrawWindowFrame() {
    auto& state = State();
    WindowPainter* window = state.window.get();
    if (!window) return;
    state.lastFrameDrawn = false;
    if (window->FollowWindowSize()) {
        // Nothing the engine sees changed since two recordings found the screen still: this frame
        // records nothing and shows nothing.
        bool still = state.stillRecordings >= 2 && FrameChanges::Count() == state.recordedChanges &&
                     window->width() == state.recordedWidth && window->height() == state.recordedHeight &&
                     ++state.framesUnrecorded < kStillCheckFrames;
        if (still) {
            window->WaitForNextFrame();
            return;
        }
        state.framesUnrecorded = 0;
        state.recording.Begin(*window);
        Renderer::RenderFrame(state.recording);
        auto update = state.updater.Draw(
            state.recording, *window, [window] { return window->BeginWindowFrame(); },
            window->KeepsPicture());
        if (update.whole)
            window->Present();
        else if (update.drawn)
            window->PresentAreas(update.areas);
        state.lastFrameDrawn = update.drawn;
        state.stillRecordings = update.drawn ? 0 : state.stillRecordings + 1;
        // Read after the recording: laying out the frame may itself move things into their places.
        state.recordedChanges = FrameChanges::Count();
        state.recordedWidth = window->width();
        state.recordedHeight = window->height();
    }
    window->WaitForNextFrame();
}

}  // namespace

bool Renderer::InitWindow(int windowWidth, int windowHeight) {
    DropBackend();
    auto window = WindowPainter::Create(windowWidth, windowHeight);
    if (!window) return false;
    auto& state = State();
    state.window = std::move(window);
    state.backend = RenderBackend::Window;
    if (state.window->KeepsPicture()) state.updater.Prepare(*state.window);
    AttachToRuntime();
    return true;
}

bool Renderer::InitOffscreen(int width, int height) {
    DropBackend();
    auto offscreen = OffscreenPainter::Create(width, height);
    if (!offscreen) return false;
    auto& state = State();
    state.offscreen = std::move(offscreen);
    state.backend = RenderBackend::Offscreen;
    Screen::SetSize(width, height);
    return true;
}

void Renderer::InitNone() {
    DropBackend();
}

void Renderer::Shutdown() {
    DropBackend();
    State().layers.clear();
    Screen::Reset();
}

RenderBackend Renderer::backend() {
    return State().backend;
}

Painter& Renderer::painter() {
    auto& state = State();
    if (state.window) return *state.window;
    if (state.offscreen) return *state.offscreen;
    return state.none;
}

OffscreenPainter* Renderer::offscreen() {
    return State().offscreen.get();
}
WindowPainter* Renderer::window() {
    return State().window.get();
}

void Renderer::AttachToRuntime() {
    auto& state = State();
    if (state.renderSystem) Runtime::RemoveSystem(state.renderSystem);
    state.renderSystem = state.window ? Runtime::AddSystem(Phase::Render, DrawWindowFrame) : 0;
    state.stillRecordings = 0;  // a new run: its first frames are recorded
}

void Renderer::RenderFrame(Painter& painter, int belowLayerOrder) {
    auto cameras = Camera::allCameras();
    if (cameras.empty())
        painter.Clear(kNoCameraBackground);
    else if (cameras.front()->clearFlags == CameraClearFlags::Nothing)
        painter.Clear(Color::black());  // nothing below it: do not show the last frame
    for (Camera* camera : cameras) {
        CameraView view = CameraView::Of(*camera, static_cast<float>(painter.width()),
                                         static_cast<float>(painter.height()));
        if (camera->depthBuffer) {
            DepthCanvas::DrawCamera(*camera, view, DrawList(view), painter);
            continue;
        }
        if (camera->clearFlags == CameraClearFlags::SolidColor) painter.Clear(camera->backgroundColor);
        if (camera->clearFlags == CameraClearFlags::Sky) Sky::Paint(painter, camera->backgroundColor);
        for (WorldRenderer* renderer : DrawList(view)) {
            try {
                DrawWithMasks(*renderer, view, painter);
            } catch (const std::exception& error) {
                Log::Error("render: '{}' failed to draw: {}", renderer->gameObject()->name, error.what());
            }
        }
    }
    // A layer may add or remove layers while drawing: walk a copy, skipping removed ones.
    auto layers = State().layers;
    for (auto& layer : layers) {
        if (layer.order >= belowLayerOrder) continue;
        auto& live = State().layers;
        if (std::none_of(live.begin(), live.end(), [&](const ScreenLayer& l) { return l.id == layer.id; }))
            continue;
        try {
            layer.draw(painter);
        } catch (const std::exception& error) {
            Log::Error("render: screen layer {} failed to draw: {}", layer.id, error.what());
        }
    }
}

void Renderer::Render() {
    auto& state = State();
    if (state.window) {
        DrawWindowFrame();
    } else if (state.offscreen) {
        state.offscreen->BeginFrame();
        RenderFrame(*state.offscreen);
    }
}

bool Renderer::Screenshot(const std::string& path) {
    auto& state = State();
    if (state.offscreen) {
        state.offscreen->BeginFrame();
        RenderFrame(*state.offscreen);
        return state.offscreen->SavePng(path);
    }
    if (state.window && state.window->BeginWindowFrame()) {
        RenderFrame(*state.window);
        bool saved = state.window->SaveViewportPng(path);
        state.window->Present();
        state.updater.Forget();  // the next frame draws anew rather than trust what was read back
        state.stillRecordings = 0;
        return saved;
    }
    Log::Warn("screenshot {}: no picture to take without a render back end", path);
    return false;
}

void Renderer::RedrawWindow() {
    State().updater.Forget();
    State().stillRecordings = 0;
}

bool Renderer::lastFrameDrawn() {
    return State().lastFrameDrawn;
}

int Renderer::AddScreenLayer(int order, std::function<void(Painter&)> draw) {
    auto& state = State();
    FrameChanges::Note();
    int id = state.nextLayerId++;
    ScreenLayer layer{id, order, std::move(draw)};
    auto at = std::upper_bound(state.layers.begin(), state.layers.end(), layer,
                               [](const ScreenLayer& a, const ScreenLayer& b) { return a.order < b.order; });
    state.layers.insert(at, std::move(layer));
    return id;
}

void Renderer::RemoveScreenLayer(int id) {
    FrameChanges::Note();
    std::erase_if(State().layers, [id](const ScreenLayer& l) { return l.id == id; });
}

std::vector<GameObject*> Renderer::ObjectsUnder(Vector2 screenPoint) {
    std::vector<GameObject*> found;
    auto cameras = Camera::allCameras();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        CameraView view = (*camera)->View();
        // Only the renderers under the point are put in order.
        auto list = DrawList(view, [&](WorldRenderer* r) { return r->HitTest(view, screenPoint); });
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            GameObject* go = (*it)->gameObject();
            if (std::find(found.begin(), found.end(), go) == found.end()) found.push_back(go);
        }
        // A camera that paints its background hides every camera drawn before it.
        if ((*camera)->clearFlags != CameraClearFlags::Nothing) break;
    }
    return found;
}

void Renderer::SetDataDirectory(const std::string& directory) {
    RenderAssets::SetDataDirectory(directory);
}
const std::string& Renderer::DataDirectory() {
    return RenderAssets::DataDirectory();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetRenderer() {
    Renderer::Shutdown();
    RenderAssets::Reset();
    SortingLayers::Reset();
}
const ResetHook kRendererReset{ResetStage::Engine, "renderer", ResetRenderer};
}  // namespace

}  // namespace engine
