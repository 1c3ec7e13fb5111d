// The cameras: the placeholder size until the first frame, one playing feed per camera, and a test
// picture that stands upright once shown with the correction its feed reports.
#include "engine/ui/Affine2.h"
#include "platform/device/DeviceFixture.h"

using platform::CameraFeed;

namespace {

class CameraServiceTest : public DeviceTest {
protected:
    static platform::CameraService& Cameras() { return platform::Device::Cameras(); }
    static std::string Front() {
        for (const auto& d : Cameras().devices())
            if (d.isFrontFacing) return d.name;
        return {};
    }
};

TEST_F(CameraServiceTest, APlaceholderSizeUntilTheFirstFrame) {
    auto feed = Cameras().CreateFeed(Front(), 1920, 1080);
    EXPECT_EQ(feed->width(), CameraFeed::kPlaceholderSize);
    ASSERT_TRUE(feed->Play());
    EXPECT_EQ(feed->height(), CameraFeed::kPlaceholderSize);
    EXPECT_TRUE(feed->Picture().empty());
    engine::Runtime::StepSeconds(0.1);  // the default first-frame delay
    EXPECT_TRUE(feed->HasFrame());
    EXPECT_EQ(feed->width(), 1920);
    EXPECT_EQ(feed->height(), 1080);
    EXPECT_FALSE(feed->Picture().empty());
}

TEST_F(CameraServiceTest, ACameraServesOnePlayingFeed) {
    auto first = Cameras().CreateFeed(Front(), 1920, 1080);
    auto second = Cameras().CreateFeed(Front(), 1920, 1080);
    ASSERT_TRUE(first->Play());
    engine::testing::LogCapture logs;
    EXPECT_FALSE(second->Play());
    EXPECT_NE(logs.Text().find("in use"), std::string::npos);
    first->Stop();
    EXPECT_TRUE(second->Play());
    EXPECT_EQ(Cameras().PlayingFeeds(), 1);
    // Another camera is free meanwhile; a camera the device lacks never plays.
    EXPECT_TRUE(Cameras().CreateFeed(Cameras().devices().front().name, 640, 480)->Play());
    EXPECT_FALSE(Cameras().CreateFeed("no such camera", 640, 480)->Play());
}

TEST_F(CameraServiceTest, TheDevicesListFollowsTheSetting) {
    struct Case {
        platform::CameraDevices devices;
        size_t count;
        bool front;
    };
    for (const Case c :
         {Case{platform::CameraDevices::FrontAndBack, 2, true},
          Case{platform::CameraDevices::BackOnly, 1, false}, Case{platform::CameraDevices::None, 0, false}}) {
        settings.camera.devices = c.devices;
        UseDevice(settings);
        EXPECT_EQ(Cameras().devices().size(), c.count);
        EXPECT_EQ(!Front().empty(), c.front);
    }
}

// Where a scene point ends up on screen: the texture point the feed drew it at, through the
// correction the overlay applies (rotate by the angle, flip about x unless mirrored).
engine::Vector2 Shown(const CameraFeed& feed, engine::Vector2 texture) {
    const auto q = engine::Quaternion::Euler(feed.videoVerticallyMirrored() ? 0.f : 180.f, 0.f,
                                             static_cast<float>(feed.videoRotationAngle()));
    const auto shown = engine::Affine2::FromTRS({0, 0}, q, {1, 1, 1})
                           .Apply({(texture.x - 0.5f) * feed.width(), (texture.y - 0.5f) * feed.height()});
    return shown;
}

TEST_F(CameraServiceTest, TheSceneStandsUprightOnceCorrected) {
    struct Case {
        int rotation;
        bool mirrored;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{90, false}, Case{90, true}, Case{180, false},
                         Case{270, true}}) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirrored ? " mirrored" : ""));
        Cameras().SetRotation(c.rotation);
        Cameras().SetMirrored(c.mirrored);
        auto feed = Cameras().CreateFeed(Front(), 1920, 1080);
        ASSERT_TRUE(feed->Play());
        engine::Runtime::StepSeconds(0.2);
        const auto picture = feed->Picture();
        ASSERT_GE(picture.size(), 12u);
        // The first quad is the whole room: its corners cover the screen image, a portrait one when
        // the sensor lies sideways.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (size_t i = 0; i < 6; ++i) {
            const auto p = Shown(*feed, picture[i].position);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
            maxY = std::max(maxY, p.y);
        }
        const bool sideways = c.rotation % 180 == 90;
        EXPECT_NEAR(maxX - minX, sideways ? 1080 : 1920, 0.5);
        EXPECT_NEAR(maxY - minY, sideways ? 1920 : 1080, 0.5);
        // The red corner mark (after the room, the table and the seven bars) is at the top left.
        const size_t mark = 6 * (1 + 1 + 7);
        ASSERT_GT(picture.size(), mark + 5);
        EXPECT_GT(picture[mark].color.r, 0.9f);
        for (size_t i = mark; i < mark + 6; ++i) {
            const auto p = Shown(*feed, picture[i].position);
            EXPECT_LT(p.x, minX + 0.1f * (maxX - minX));
            EXPECT_GT(p.y, minY + 0.75f * (maxY - minY));
        }
        feed->Stop();
    }
}

TEST_F(CameraServiceTest, AFeedOutlivingTheDeviceNoLongerPlays) {
    auto feed = Cameras().CreateFeed(Front(), 1920, 1080);
    ASSERT_TRUE(feed->Play());
    platform::Device::Reset();
    EXPECT_FALSE(feed->HasFrame());
    EXPECT_EQ(feed->width(), CameraFeed::kPlaceholderSize);
    EXPECT_TRUE(feed->Picture().empty());
}

}  // namespace
