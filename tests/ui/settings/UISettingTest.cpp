// The settings popup of the real UI root: its switches, its links, opening and closing.
#include <functional>

#include "../end_screens/EndScreenFixture.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/store/Store.h"

namespace {

using platform::Store;
using platform::StoreCall;

// Runs the settings popup inside the launched app, with taps, clip counts and time steps from
// EndScreenTest. On top of that it puts a store in place whose calls can be read back, and clears
// the store and the platform values afterwards so that no test inherits them.
class UISettingTest : public EndScreenTest {
protected:
    void SetUp() override {
        EndScreenTest::SetUp();
        Store::Use({});
    }
    void TearDown() override {
        // The base goes down first, so whatever it shuts down still finds this test's store and
        // platform values in place.
        EndScreenTest::TearDown();
        Store::Reset();
        platform::PlatformSettings::Reset();
    }
    // The master scene with its sound, and the settings popup opened and settled.
    UISetting* OpenSettings() {
        // Stored switches and platform values have to be set before this call, as the tests below
        // do.
        Launch({});
        UISetting* setting = Ui()->uISetting.get();
        setting->Open();
        // Waits out the opening animation, so that later taps meet buttons at rest.
        Seconds(0.4);
        return setting;
    }
    // Looked up on each call: the table of cases below is built before the app is launched, so its
    // lambdas could not hold a pointer taken at that time.
    static SoundManager* Sound() { return SoundManager::Instance(); }
};

TEST_F(UISettingTest, EachSwitchRelabelsStoresAndAppliesAtOnceAndASecondTapRestoresIt) {
    // Pointers to members let the rows name a button and a label before the popup exists; they are
    // bound to it inside the loop.
    struct Case {
        const char* name;
        engine::Ref<engine::Button> UISetting::*button;
        engine::Ref<engine::Text> UISetting::*label;
        const char* key;
        std::function<bool()> applied;  // the setting as the app runs it now
    };
    const Case cases[] = {
        {"music", &UISetting::btnMusic, &UISetting::txtMusic, "MusicSetting",
         [] { return Sound()->bgVol == 1 && !Sound()->bgMusic->mute(); }},
        {"sound", &UISetting::btnSound, &UISetting::txtSound, "SoundSetting",
         [] { return !Sound()->fxSound->mute() && !Sound()->fxSound2->mute(); }},
        {"vibration", &UISetting::btnVibration, &UISetting::txtVibro, "VibrationSetting",
         [] { return GameManager::Instance->isVibration; }},
    };
    UISetting* setting = OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Ref<engine::Text>& label = setting->*c.label;
        EXPECT_EQ(label->text, "ON");
        EXPECT_TRUE(c.applied());
        // The first tap turns the switch off and the second turns it on again, so a row ends as it
        // began and leaves the next one undisturbed.
        for (bool expectedOn : {false, true}) {
            // Clip starts add up over the test, so each tap is measured from its own starting
            // count. This holds for the sound switch too: the tap that mutes the effects still has
            // to start one click.
            const int clicks = ClipsStarted("sfx_click");
            Tap(setting->*c.button);
            EXPECT_EQ(label->text, expectedOn ? "ON" : "OFF") << "the label names the state after the tap";
            // The fallback -1 keeps a key that was never written apart from a stored 0.
            EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), expectedOn ? 1 : 0);
            EXPECT_EQ(c.applied(), expectedOn);
            EXPECT_EQ(ClipsStarted("sfx_click"), clicks + 1) << "one click per tap";
        }
    }
    EXPECT_TRUE(setting->IsShow()) << "switching leaves the popup open";
}

TEST_F(UISettingTest, TheLabelsStartFromTheStoredSettings) {
    engine::Prefs::SetInt("MusicSetting", 0);
    engine::Prefs::SetInt("VibrationSetting", 0);
    UISetting* setting = OpenSettings();
    EXPECT_EQ(setting->txtMusic->text, "OFF");
    // This test stores nothing for the sound switch, and its label reads ON.
    EXPECT_EQ(setting->txtSound->text, "ON");
    EXPECT_EQ(setting->txtVibro->text, "OFF");
    // The tap starts from the stored OFF and must give ON, so a switch that assumed it began as ON
    // would fail here.
    Tap(setting->btnMusic);
    EXPECT_EQ(setting->txtMusic->text, "ON");
    EXPECT_EQ(engine::Prefs::GetInt("MusicSetting"), 1);
}

TEST_F(UISettingTest, RateOpensTheStorePageAndTheSocialButtonsTheirAddresses) {
    platform::PlatformSettings::UseValues({{"StoreAppId", "com.example.serolin"},
                                           {"CommunityPageUrl", "https://serolin.example/fb"},
                                           {"VideoPageUrl", "https://serolin.example/tk"}});
    UISetting* setting = OpenSettings();
    Tap(setting->btnRate);
    Tap(setting->btnFB);
    Tap(setting->btnTK);
    // Comparing the whole list checks the order, the arguments and the number of calls; a second
    // call from one tap would fail as well.
    const std::vector<StoreCall> expected{{"OpenStorePage", "com.example.serolin"},
                                          {"OpenUrl", "https://serolin.example/fb"},
                                          {"OpenUrl", "https://serolin.example/tk"}};
    EXPECT_EQ(Store::Calls(), expected);
    EXPECT_TRUE(setting->IsShow());
}

TEST_F(UISettingTest, OpenAndCloseAnimateAndClickOnce) {
    // OpenSettings is not used here because it waits 0.4 s, and this test looks at the very first
    // frame of the opening.
    Launch({});
    UISetting* setting = Ui()->uISetting.get();
    int clicks = ClipsStarted("sfx_click");
    setting->Open();
    EXPECT_TRUE(setting->IsShow());
    Frames(1);
    EXPECT_EQ(ClipsStarted("sfx_click"), clicks + 1);
    Seconds(0.4);

    clicks = ClipsStarted("sfx_click");
    Tap(setting->btnClose);
    // IsShow turns false with the tap, while the object stays active until the closing animation
    // ends. The two answer different questions and are not interchangeable during these 0.4 s.
    EXPECT_FALSE(setting->IsShow());
    EXPECT_TRUE(setting->gameObject()->activeSelf()) << "still animating out";
    EXPECT_EQ(ClipsStarted("sfx_click"), clicks + 1);
    Seconds(0.4);
    EXPECT_FALSE(setting->gameObject()->activeSelf());

    setting->Open();  // as often as the player likes
    Seconds(0.4);
    EXPECT_TRUE(setting->gameObject()->activeSelf());
}

}  // namespace
