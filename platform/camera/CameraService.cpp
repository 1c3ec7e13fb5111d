/*
 * Simulates phone cameras: a service lists the devices and hands out feeds, and a playing feed
 * draws a moving test scene as coloured triangles. Both sides meet in CameraFeed::Shared, which
 * the service owns and feeds reach through a weak pointer. A change of rotation or mirroring
 * therefore reaches existing feeds at once, and a feed that outlives its service has no frame.
 * Play has to succeed and the first-frame delay has to pass before Picture returns anything.
 */
#include "platform/camera/CameraService.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Clock.h"
#include "engine/ui/Affine2.h"
#include "engine/util/Log.h"

namespace platform {

struct CameraFeed::Shared {
    CameraStandIn settings;
    std::vector<std::string> deviceNames;
    // Held weakly, so the list never keeps a feed alive; expired entries are skipped by readers
    // and removed when the next feed is created.
    std::vector<std::weak_ptr<CameraFeed>> feeds;
    int created = 0;

    // A device is taken only while another living feed plays it; stopped feeds do not block it.
    bool Busy(const std::string& device, const CameraFeed* except) const {
        for (const auto& weak : feeds)
            if (auto feed = weak.lock();
                feed && feed.get() != except && feed->device_ == device && feed->playing_)
                return true;
        return false;
    }
};

// ---- the feed ----

CameraFeed::CameraFeed(std::weak_ptr<Shared> service, std::string device, int width, int height)
    : service_(std::move(service)),
      device_(std::move(device)),
      requestedWidth_(width),
      requestedHeight_(height) {}

// The pointer leads into the service's shared state and does not keep it alive, so use it at once
// and do not store it.
const CameraStandIn* CameraFeed::Settings() const {
    auto shared = service_.lock();
    return shared ? &shared->settings : nullptr;
}

bool CameraFeed::Play() {
    // A repeated Play keeps the original start time, so it does not bring the first-frame delay
    // back.
    if (playing_) return true;
    auto shared = service_.lock();
    if (!shared || std::find(shared->deviceNames.begin(), shared->deviceNames.end(), device_) ==
                       shared->deviceNames.end()) {
        engine::Log::Warn("camera: no camera \"{}\" to play", device_);
        return false;
    }
    if (shared->Busy(device_, this)) {
        engine::Log::Warn("camera: \"{}\" is in use by another feed", device_);
        return false;
    }
    playing_ = true;
    // A restart begins without a frame, so the size falls back to the placeholder until the delay
    // has passed again.
    hadFrame_ = false;
    startedAt_ = engine::Clock::Monotonic();
    return true;
}

void CameraFeed::Stop() {
    if (!playing_) return;
    // Must be read before playing_ is cleared, because HasFrame answers from the clock while
    // playing and from hadFrame_ afterwards.
    hadFrame_ = HasFrame();
    playing_ = false;
}

bool CameraFeed::HasFrame() const {
    const CameraStandIn* settings = Settings();
    if (!settings) return false;
    if (!playing_) return hadFrame_;
    // The tiny allowance keeps rounding from delaying the frame at the exact moment: started at 10
    // with a delay of 0.5, it is there from 10.5.
    return engine::Clock::Monotonic() + 1e-9 >= startedAt_ + settings->firstFrameSeconds;
}

int CameraFeed::width() const {
    // HasFrame is false once the service is gone, so the settings pointer is not null when it is
    // followed here.
    return HasFrame() ? Settings()->width : kPlaceholderSize;
}

int CameraFeed::height() const {
    return HasFrame() ? Settings()->height : kPlaceholderSize;
}

// Does not wait for the first frame, unlike the size.
int CameraFeed::videoRotationAngle() const {
    const CameraStandIn* settings = Settings();
    return settings ? settings->rotation : 0;
}

bool CameraFeed::videoVerticallyMirrored() const {
    const CameraStandIn* settings = Settings();
    return settings && settings->mirrored;
}

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vertex;

// Builds the scene in its own upright coordinates (0..1, y up) and writes it out in texture space.
class SceneWriter {
public:
    SceneWriter(const engine::Affine2& sceneToTexture, std::vector<Vertex>& out)
        : map_(sceneToTexture), out_(out) {}

    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
        for (Vector2 p : {a, b, c}) out_.push_back({map_.Apply(p), color, {}});
    }
    // Two triangles sharing the diagonal from (x0, y0) to (x1, y1).
    void Quad(float x0, float y0, float x1, float y1, Color color) {
        Triangle({x0, y0}, {x1, y0}, {x1, y1}, color);
        Triangle({x0, y0}, {x1, y1}, {x0, y1}, color);
    }
    // An ellipse of the given radii in scene units (radii differ so it looks round on a non-square scene).
    void Ellipse(Vector2 centre, float rx, float ry, Color color, float fromDeg = 0, float toDeg = 360) {
        constexpr int kSegments = 28;
        const float from = fromDeg * engine::kPi / 180, span = (toDeg - fromDeg) * engine::kPi / 180;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = from + span * static_cast<float>(i) / kSegments;
            const float a1 = from + span * static_cast<float>(i + 1) / kSegments;
            Triangle(centre, {centre.x + rx * std::cos(a0), centre.y + ry * std::sin(a0)},
                     {centre.x + rx * std::cos(a1), centre.y + ry * std::sin(a1)}, color);
        }
    }

private:
    engine::Affine2 map_;
    std::vector<Vertex>& out_;
};

}  // namespace

std::vector<Vertex> CameraFeed::Picture() const {
    std::vector<Vertex> vertices;
    const CameraStandIn* settings = Settings();
    if (!settings || !HasFrame()) return vertices;
    const float w = static_cast<float>(settings->width), h = static_cast<float>(settings->height);
    const int rotation = settings->rotation;
    // At 90 or 270 degrees the upright scene has the sensor's sides swapped: a 1280 x 720 sensor
    // shows a 720 x 1280 scene.
    const bool sideways = rotation % 180 == 90;
    const float sceneW = sideways ? h : w, sceneH = sideways ? w : h;

    // The image on screen applies D = rotate(rotation) then, unless mirrored, a flip about x; the
    // sensor's picture is the upright scene taken back through D.
    const engine::Quaternion shown =
        engine::Quaternion::Euler(settings->mirrored ? 0.f : 180.f, 0.f, static_cast<float>(rotation));
    const engine::Affine2 display = engine::Affine2::FromTRS({0, 0}, shown, {1, 1, 1});
    // Applied from right to left: centre the scene, scale it to pixels, undo the display
    // transform, then divide by the sensor's size and move back to 0..1. With a 1280 x 720 sensor
    // turned by 90, the scene's corner lies 360 across and 640 up from the centre; the quarter
    // turn makes that 640 by 360, which divides to half in both directions and so lands on a
    // texture corner.
    const engine::Affine2 sceneToTexture =
        engine::Affine2::Translate({0.5f, 0.5f}) * engine::Affine2::Scale(1 / w, 1 / h) * display.Inverse() *
        engine::Affine2::Scale(sceneW, sceneH) * engine::Affine2::Translate({-0.5f, -0.5f});
    SceneWriter scene(sceneToTexture, vertices);

    const double t = engine::Clock::Monotonic() - startedAt_;
    const float aspect = sceneW / sceneH;                  // scene units: x spans 1, y spans 1
    scene.Quad(0, 0, 1, 1, {0.16f, 0.18f, 0.24f, 1});      // the room
    scene.Quad(0, 0, 1, 0.22f, {0.32f, 0.27f, 0.24f, 1});  // a table edge
    static const Color kBars[] = {{0.9f, 0.9f, 0.9f, 1},  {0.9f, 0.85f, 0.1f, 1},  {0.1f, 0.8f, 0.85f, 1},
                                  {0.1f, 0.75f, 0.2f, 1}, {0.8f, 0.15f, 0.75f, 1}, {0.85f, 0.15f, 0.15f, 1},
                                  {0.15f, 0.2f, 0.85f, 1}};
    constexpr int kBarCount = static_cast<int>(std::size(kBars));
    for (int i = 0; i < kBarCount; ++i)
        scene.Quad(static_cast<float>(i) / kBarCount, 0.9f, static_cast<float>(i + 1) / kBarCount, 1,
                   kBars[i]);
    // Multiplying by the aspect makes the mark square in pixels: 0.06 of the width both ways.
    scene.Quad(0.03f, 0.86f - 0.06f * aspect, 0.09f, 0.86f, {0.95f, 0.1f, 0.1f, 1});  // "this way up"

    // The face sways slowly and a scan line runs down, so a frozen feed is easy to tell from a live one.
    const float sway = 0.18f * static_cast<float>(std::sin(t * 1.3));
    const Vector2 face{0.5f + sway, 0.5f};
    const float r = 0.22f;
    // Shrinks the radius along the longer side so that the face is round: at 1280 x 720, rx is
    // about 0.124 and ry 0.22, both about 158 pixels.
    const float rx = sceneW >= sceneH ? r / aspect : r, ry = sceneW >= sceneH ? r : r * aspect;
    scene.Ellipse(face, rx, ry, {0.96f, 0.78f, 0.62f, 1});
    scene.Ellipse({face.x - rx * 0.38f, face.y + ry * 0.25f}, rx * 0.12f, ry * 0.12f, {0.1f, 0.1f, 0.12f, 1});
    scene.Ellipse({face.x + rx * 0.38f, face.y + ry * 0.25f}, rx * 0.12f, ry * 0.12f, {0.1f, 0.1f, 0.12f, 1});
    scene.Ellipse({face.x, face.y - ry * 0.2f}, rx * 0.5f, ry * 0.35f, {0.7f, 0.2f, 0.25f, 1}, 200, 340);
    // One pass from top to bottom takes four seconds; after one second the line is at 0.75.
    const float scan = 1 - static_cast<float>(std::fmod(t * 0.25, 1.0));
    scene.Quad(0, scan - 0.004f, 1, scan, {1, 1, 1, 0.35f});
    return vertices;
}

// ---- the service ----

CameraService::CameraService(CameraStandIn settings) : shared_(std::make_shared<CameraFeed::Shared>()) {
    // This copy is the one all feeds read, so later setter calls change it and not the caller's
    // settings. The device list is fixed here.
    shared_->settings = settings;
    const bool front =
        settings.devices == CameraDevices::FrontAndBack || settings.devices == CameraDevices::FrontOnly;
    const bool back =
        settings.devices == CameraDevices::FrontAndBack || settings.devices == CameraDevices::BackOnly;
    // Phones list the back camera first.
    if (back) devices_.push_back({"Camera 0 (back)", false});
    if (front) devices_.push_back({"Camera 1 (front)", true});
    for (const auto& d : devices_) shared_->deviceNames.push_back(d.name);
}

std::shared_ptr<CameraFeed> CameraService::CreateFeed(const std::string& deviceName, int requestedWidth,
                                                      int requestedHeight) {
    std::string device = deviceName;
    // An empty name means the first device, which is the back camera when there is one. With no
    // devices it stays empty, and the feed is still created but its Play fails.
    if (device.empty() && !devices_.empty()) device = devices_.front().name;
    auto feed = std::shared_ptr<CameraFeed>(new CameraFeed(shared_, device, requestedWidth, requestedHeight));
    std::erase_if(shared_->feeds, [](const auto& weak) { return weak.expired(); });
    shared_->feeds.push_back(feed);
    ++shared_->created;
    return feed;
}

void CameraService::SetRotation(int degrees) {
    // Brings any angle into 0..359, negative ones included: -90 becomes 270 and 450 becomes 90.
    // Picture's test for a sideways sensor needs this, as -90 % 180 is -90 and not 90.
    shared_->settings.rotation = ((degrees % 360) + 360) % 360;
}

void CameraService::SetMirrored(bool mirrored) {
    shared_->settings.mirrored = mirrored;
}

const CameraStandIn& CameraService::settings() const {
    return shared_->settings;
}

int CameraService::PlayingFeeds() const {
    int playing = 0;
    for (const auto& weak : shared_->feeds)
        if (auto feed = weak.lock(); feed && feed->isPlaying()) ++playing;
    return playing;
}

int CameraService::FeedsCreated() const {
    // Counts every feed ever created, including those already destroyed.
    return shared_->created;
}

}  // namespace platform
