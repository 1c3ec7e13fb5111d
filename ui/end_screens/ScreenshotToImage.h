#pragma once
// The win screen's snapshot of the finished game: at the end of the frame in which a capture starts,
// the whole screen as it was just drawn is copied into an RGB picture the screen's size, handed on as a
// sprite, and then the win screen's top buttons come back and the win emoji goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/ui/Image.h"

class UIGameWin;

// A captured picture: 24-bit RGB, rows stored from the top of the screen down (as in a picture file).
struct ScreenTexture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    // A pixel in screen coordinates: origin at the bottom left, y up; black outside the picture.
    engine::Color32 At(int x, int y) const;
};

// A picture to show: the whole texture, pivot at its centre. Empty when no capture could be made.
struct Sprite {
    std::shared_ptr<const ScreenTexture> texture;
    engine::Vector2 pivot{0.5f, 0.5f};
    bool empty() const { return !texture || texture->empty(); }
};

// PNG file bytes of the picture; empty (and a log line) when it cannot be encoded.
std::vector<uint8_t> EncodePng(const ScreenTexture& texture);

class ScreenshotToImage : public engine::Behaviour {
public:
    std::shared_ptr<ScreenTexture> screenTexture;  // the last capture; owned here, gone with the component
    engine::Event<const Sprite&> ActTakePhotoDone;
    engine::Ref<UIGameWin> uIGameWin;

    // One capture, completed at the end of the current frame. It ends unrun if this object is hidden or
    // destroyed first.
    void CaptureScreenshot();
    void OnDestroy() override;

private:
    engine::Routine CaptureAtEndOfFrame();
    void ReadScreen();
};

// The image the snapshot goes into: until it gets a picture it draws as a plain image (the frame's
// colour); with one, the picture fills its rect, tinted by the image's colour.
class SnapshotImage : public engine::Image {
public:
    // Columns of the colour grid the picture is drawn with; rows follow the picture's shape.
    static constexpr int kGridColumns = 90;

    void SetSprite(const Sprite& sprite);
    const Sprite& sprite() const { return sprite_; }
    bool HasPicture() const { return !sprite_.empty(); }
    void Draw(engine::UIDrawContext& ctx) override;

private:
    void BuildGrid();
    Sprite sprite_;
    int gridColumns_ = 0, gridRows_ = 0;
    std::vector<engine::Color> gridColors_;  // (columns + 1) x (rows + 1) points, bottom row first
};
