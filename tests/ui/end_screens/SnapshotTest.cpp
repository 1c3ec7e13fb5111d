// The win screen's snapshot, likes, confetti and the save to the gallery.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "EndScreenFixture.h"
#include "platform/gallery/Gallery.h"
#include "support/Sandbox.h"
#include "ui/end_screens/ConfettiEffect.h"
#include "ui/end_screens/ScreenshotToImage.h"

namespace {
// Wins a normal game and follows the win screen from its capture to the saved picture. Show first
// hides the screen's own content, the end of the frame takes the picture, and then the panel comes
// up around it. WinNormalGame returns before that frame has ended, so a test must step a frame
// before it uses the picture. Pixels are compared with the play field's plain colour to tell the
// game from what is drawn over it.
constexpr int kGame = 14;

// A point of the canvas (reference pixels) on the small test screen.
engine::Vector2 ScreenPoint(engine::Vector2 canvasPoint) {
    return engine::UISystem::CanvasToScreen(canvasPoint);
}

// Compares red, green and blue and ignores alpha. The play field's green of 0.6 is about 153 as a
// byte, so with the default tolerance roughly 141 to 165 passes.
bool Near(engine::Color32 pixel, engine::Color colour, int tolerance = 12) {
    engine::Color32 want = engine::Color32::From(colour);
    return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
           std::abs(pixel.b - want.b) <= tolerance;
}

// The row needs no flip, because the picture's At counts from the bottom as screen points do. The
// casts drop the fraction of a pixel.
engine::Color32 PixelAtCanvas(const ScreenTexture& texture, engine::Vector2 canvasPoint) {
    engine::Vector2 p = ScreenPoint(canvasPoint);
    return texture.At(static_cast<int>(p.x), static_cast<int>(p.y));
}
}  // namespace

class SnapshotTest : public EndScreenTest {
protected:
    // Returns null when no game came up, which callers must check. On success the capture is still
    // pending.
    UIGameWin* WinNormalGame() {
        Launch({kGame});
        EndScreenProbeGame* game = PlayNormal(kGame);
        if (!game) return nullptr;
        Ui()->UIEmoji->TurnOnEmoji();  // the game shows its emoji first, then the screen
        // 90 frames for the emoji to come in before the picture is taken.
        Seconds(1.5);
        game->uiGameWin->Show(true, true);
        return game->uiGameWin.get();
    }
};

TEST_F(SnapshotTest, TheSnapshotShowsTheFinishedGameAndItsEmojiButNotTheScreensOwnPanelAndButtons) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    // Until the end of the frame the screen's content and top buttons are away.
    EXPECT_FALSE(Shown(win->objUI));
    EXPECT_FALSE(Shown(win->btnHome));
    EXPECT_FALSE(Shown(win->btnSetting));
    Frames(1);
    ASSERT_TRUE(win->screenshotToImage->screenTexture);
    const ScreenTexture& picture = *win->screenshotToImage->screenTexture;
    EXPECT_EQ(picture.width, kScreenWidth);
    EXPECT_EQ(picture.height, kScreenHeight);
    // Three bytes a pixel with no padding between rows: 216 x 384 x 3 = 248832.
    EXPECT_EQ(picture.rgb.size(), static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);

    // The emoji's face (UI root, centre of the screen a little high) is on it; the play field around it,
    // undimmed: no shade, no card, no buttons.
    engine::GameObject* face = nullptr;  // the emoji's largest picture: its face
    for (auto* image : Ui()->UIEmoji->gameObject()->GetComponentsInChildren<engine::Image>(true))
        if (image->gameObject()->name == "Face") face = image->gameObject();
    ASSERT_NE(face, nullptr);
    const engine::Vector2 faceAt = engine::ui::GetRectTransform(face)->ScreenCenter();
    const engine::Color32 facePixel = picture.At(static_cast<int>(faceAt.x), static_cast<int>(faceAt.y));
    EXPECT_TRUE(Near(facePixel, face->GetComponent<engine::Image>()->color))
        << "the emoji's face: " << int(facePixel.r) << "," << int(facePixel.g) << "," << int(facePixel.b);
    auto centreOf = [](const engine::GameObject* object) {
        return engine::ui::GetRectTransform(object)->ScreenCenter();
    };
    // The picture sits in Frame, which sits in the card, hence two parents up.
    const engine::GameObject* card = win->Icon->transform()->parent()->parent()->gameObject();
    // The places are measured now that the screen is back, but looked up in the picture taken
    // before: play field colour there proves that buttons and card were hidden at the capture.
    for (engine::Vector2 p : {centreOf(win->btnHome->gameObject()), centreOf(win->btnSetting->gameObject()),
                              centreOf(win->btnNextCampain->gameObject()), centreOf(card)}) {
        EXPECT_TRUE(Near(picture.At(static_cast<int>(p.x), static_cast<int>(p.y)), kPlayFieldColor))
            << p.x << "," << p.y;
    }
    // A point near the canvas's corner, away from the emoji and the card, where a full-screen
    // shade would still darken the green.
    EXPECT_TRUE(Near(PixelAtCanvas(picture, {100, 100}), kPlayFieldColor)) << "no shade";

    // Then the screen comes up around the picture, and the emoji goes.
    EXPECT_TRUE(Shown(win->objUI));
    EXPECT_TRUE(Shown(win->btnHome));
    EXPECT_TRUE(Shown(win->btnSetting));
    EXPECT_TRUE(win->Icon->HasPicture());
    // The frame shows the captured texture itself, not a copy.
    EXPECT_EQ(win->Icon->sprite().texture.get(), win->screenshotToImage->screenTexture.get());
    EXPECT_FALSE(Ui()->UIEmoji->IsShow());
}

TEST_F(SnapshotTest, TheFrameDrawsThePicture) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    Frames(2);
    auto painter = engine::OffscreenPainter::Create(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(painter);
    painter->BeginFrame();
    // Draws through the layer that SetUp added, so the whole UI lands in the off-screen painter.
    engine::Renderer::RenderFrame(*painter);
    // The frame's lower part shows the play field's green, where the emoji was not.
    engine::Vector2 corners[4];
    engine::ui::GetRectTransform(win->Icon->gameObject())->GetScreenCorners(corners);
    // One fifth of the way along the frame's diagonal: corners at (50, 100) and (150, 300) would
    // give (70, 140).
    engine::Vector2 lowInFrame = corners[0] + (corners[2] - corners[0]) * 0.2f;
    EXPECT_TRUE(Near(painter->GetPixel(static_cast<int>(lowInFrame.x), static_cast<int>(lowInFrame.y)),
                     kPlayFieldColor, 20));
}

TEST_F(SnapshotTest, TheLikesCountUpFromZeroToADrawnValueInHalfASecond) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->tmpCoin, 0);
    // 15 frames, half of the count. Final values start at 8000, so anything below that is still
    // counting.
    Seconds(0.25);
    EXPECT_GT(win->tmpCoin, 0);
    EXPECT_LT(win->tmpCoin, 8000);
    // 33 frames in all, just past the half second.
    Seconds(0.3);
    EXPECT_GE(win->tmpCoin, 8000);
    EXPECT_LE(win->tmpCoin, 9999);
    EXPECT_EQ(win->txtLikes->text, std::to_string(win->tmpCoin) + " LIKES");
    // A later count goes on from the value on display.
    win->SetTextLikes(win->tmpCoin + 10);
    const int from = win->tmpCoin;
    Frames(2);
    // A count restarted from zero would be far below this after two frames.
    EXPECT_GE(win->tmpCoin, from);
    Seconds(0.6);
    EXPECT_EQ(win->tmpCoin, from + 10);
}

TEST_F(SnapshotTest, ConfettiFliesHalfASecondAfterOpening) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    // 27 frames, and 33 after the next step, so the start at half a second, frame 30, falls
    // between the two checks.
    Seconds(0.45);
    EXPECT_EQ(win->fxConffeti->aliveCount(), 0);
    Seconds(0.1);
    EXPECT_GT(win->fxConffeti->aliveCount(), 0);
    // A full lifetime later the pieces have died, and no new ones may have been released since.
    Seconds(win->fxConffeti->lifetime + 0.1);
    EXPECT_EQ(win->fxConffeti->aliveCount(), 0);
}

TEST_F(SnapshotTest, APictureEncodesAsAPngOfItsSizeAndColours) {
    // Rows are stored top first. The values differ enough that swapped channels or flipped rows
    // would show.
    ScreenTexture texture;
    texture.width = 3;
    texture.height = 2;
    texture.rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255,  // top row
                   10,  20, 30, 40, 50,  60, 70, 80, 90};
    std::vector<uint8_t> png = EncodePng(texture);
    // A PNG signature alone is 8 bytes long.
    ASSERT_GT(png.size(), 8u);
    // The final 1 lets SDL_image close the memory stream.
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(decoded, nullptr) << IMG_GetError();
    // The decoder may choose another pixel format, so the bytes are brought into red, green, blue
    // order before they are compared.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 3);
    EXPECT_EQ(rgb->h, 2);
    const auto* row0 = static_cast<const uint8_t*>(rgb->pixels);
    // A row holds 9 bytes of pixels, but SDL may pad it, so the step to the next row is the pitch.
    const auto* row1 = row0 + rgb->pitch;
    EXPECT_EQ(std::vector<uint8_t>(row0, row0 + 9),
              std::vector<uint8_t>(texture.rgb.begin(), texture.rgb.begin() + 9));
    EXPECT_EQ(std::vector<uint8_t>(row1, row1 + 9),
              std::vector<uint8_t>(texture.rgb.begin() + 9, texture.rgb.end()));
    SDL_FreeSurface(rgb);
    // With two rows, row 1 from the bottom is the top one, whose first pixel is red; the bottom
    // row would give 10.
    EXPECT_EQ(texture.At(0, 1).r, 255) << "At counts rows from the bottom";
    EXPECT_TRUE(EncodePng(ScreenTexture{}).empty());
}

// Sends the gallery's output to a scratch folder, so the tests can look at the files a save leaves
// behind.
class SavePhotoTest : public SnapshotTest {
protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        platform::Gallery::SetPicturesDirectory(pictures.string());
    }
    void TearDown() override {
        platform::Gallery::SetPicturesDirectory("");
        SnapshotTest::TearDown();
    }
    // Must stay above the pictures path, which is built from it: members are initialised in the
    // order they are declared. The Pictures folder itself is not created here, so a save has to
    // make it.
    test_support::TempDir scratch{"gallery"};
    std::filesystem::path pictures = scratch / "Pictures";
};

TEST_F(SavePhotoTest, SavePhotoWritesTheSnapshotToTheAlbumAndShowsTheNotice) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    // The capture must be complete and the button back on screen before the tap.
    Frames(2);
    EXPECT_FALSE(Shown(win->txtNotiSaveImage));
    Tap(win->btnSavePhoto);
    Frames(1);
    const auto file = pictures / "MiniGame" / "lumoragame.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration; the empty braces
    // make the end iterator.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->w, kScreenWidth);
    EXPECT_EQ(decoded->h, kScreenHeight);
    SDL_FreeSurface(decoded);
    EXPECT_TRUE(Shown(win->txtNotiSaveImage));
}

TEST_F(SavePhotoTest, SavePhotoBeforeTheSnapshotExistsIsIgnored) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    // Called directly, because a Tap steps frames and would let the capture finish first.
    win->OnClickSavePhoto();  // the capture completes only at the end of this frame
    // Enough frames for the picture to exist, so an ignored click that was merely postponed would
    // show up as a file.
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(pictures / "MiniGame" / "lumoragame.png"));
    EXPECT_FALSE(Shown(win->txtNotiSaveImage));
}

TEST_F(SavePhotoTest, AFailedSaveLeavesTheScreenAsItWas) {
    UIGameWin* win = WinNormalGame();
    ASSERT_NE(win, nullptr);
    Frames(2);
    std::filesystem::create_directories(pictures);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // tap and the album folder cannot be created.
    std::ofstream(pictures / "MiniGame") << "a file where the album folder should be";
    Tap(win->btnSavePhoto);
    Frames(2);
    EXPECT_FALSE(Shown(win->txtNotiSaveImage));
    EXPECT_TRUE(Shown(win->objUI));
    EXPECT_TRUE(Logged("gallery: cannot save"));
}
