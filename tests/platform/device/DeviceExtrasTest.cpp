// The vibration motor's recorded calls.
#include "platform/device/DeviceFixture.h"

namespace {

class DeviceExtrasTest : public DeviceTest {};

TEST_F(DeviceExtrasTest, VibrationsAreRecordedWithTheirTimeAndLength) {
    auto& haptics = platform::Device::Vibration();
    haptics.Vibrate();
    Step(6);
    haptics.Vibrate(50);
    haptics.Vibrate(-5);
    const auto& calls = haptics.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].milliseconds, 400);
    EXPECT_DOUBLE_EQ(calls[0].at, 0);
    EXPECT_EQ(calls[1].milliseconds, 50);
    EXPECT_NEAR(calls[1].at, 0.1, 1e-9);
    EXPECT_EQ(calls[2].milliseconds, 0);
    platform::Device::Reset();
    EXPECT_TRUE(platform::Device::Vibration().Calls().empty());  // a new launch
}

}  // namespace
