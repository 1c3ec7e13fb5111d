// The vibration motor's recorded calls.
#include "platform/device/DeviceFixture.h"

namespace {

class DeviceExtrasTest : public DeviceTest {};

TEST_F(DeviceExtrasTest, VibrationsAreRecordedWithTheirTimeAndLength) {
    auto& haptics = platform::Device::Vibration();
    haptics.Vibrate();
    Step(6);
    // Six frames have passed since the first call, which puts this one at 0.1 s.
    haptics.Vibrate(50);
    haptics.Vibrate(-5);
    const auto& calls = haptics.Calls();
    ASSERT_EQ(calls.size(), 3u);
    // Vibrate() without a length runs for 400 ms. The negative length is recorded as 0 instead of
    // being dropped, so there are three calls.
    EXPECT_EQ(calls[0].milliseconds, 400);
    EXPECT_DOUBLE_EQ(calls[0].at, 0);
    EXPECT_EQ(calls[1].milliseconds, 50);
    EXPECT_NEAR(calls[1].at, 0.1, 1e-9);
    EXPECT_EQ(calls[2].milliseconds, 0);
    platform::Device::Reset();
    // The service is fetched again, because the references taken above belong to the launch that
    // Reset() ended.
    EXPECT_TRUE(platform::Device::Vibration().Calls().empty());  // a new launch
}

TEST_F(DeviceExtrasTest, TheMotorIsReadiedOnceAndEachLaunchStartsUnready) {
    auto& haptics = platform::Device::Vibration();
    EXPECT_FALSE(haptics.initialized());
    haptics.Vibrate(40);  // asked for before start-up readied it: still runs
    haptics.Initialize();
    haptics.Initialize();
    EXPECT_TRUE(haptics.initialized());
    // Neither Initialize() call clears the record or adds to it.
    EXPECT_EQ(haptics.Lengths(), std::vector<int>{40});
    platform::Device::Reset();
    EXPECT_FALSE(platform::Device::Vibration().initialized());
}

}  // namespace
