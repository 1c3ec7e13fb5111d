// A game that asks whether a press is over the UI, in a tap game under the real master scene: a press
// on a HUD button over the play field is over the UI (and the button still works), a press on the
// field is not.
#include "TapCorrectFixture.h"
#include "core/helpers/TalmorExtensions.h"
#include "core/helpers/UIUlti.h"

namespace {

// Stands for a game's own tap handling: on each press it asks both helpers what is under the pointer.
class PointerProbe : public engine::Behaviour {
public:
    struct Answer {
        bool talmor;
        bool ulti;
    };
    std::vector<Answer> answers;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0))
            answers.push_back({TalmorExtensions::IsPointerOverUIObject(), UIUlti::IsPointerOverUIObject()});
    }
};

class PointerOverUiTest : public TapCorrectTest {};

TEST_F(PointerOverUiTest, APressOnAHudButtonIsOverTheUiAndAPressOnTheFieldIsNot) {
    LaunchMaster();
    PlayNormal(LEVEL_NAME::LVL_TAP_BOBA);
    auto* probe = engine::GameObject::Create("PointerProbe")->AddComponent<PointerProbe>();
    UIInGameNormal* hud = Ui()->UIInGameNormal.get();
    ASSERT_TRUE(hud->btnHeart && hud->btnHeart->gameObject()->activeInHierarchy());
    const bool favouriteBefore = hud->isHeartLevel;

    struct Case {
        const char* where;
        engine::Vector2 at;
        bool overUi;
    };
    const Case cases[] = {
        {"the HUD's heart button", engine::ui::GetRectTransform(hud->btnHeart->gameObject())->ScreenCenter(),
         true},
        {"the play field", kPlayPoint, false},
    };
    for (const Case& c : cases) {
        probe->answers.clear();
        Tap(c.at);
        ASSERT_EQ(probe->answers.size(), 1u) << c.where;
        EXPECT_EQ(probe->answers[0].talmor, c.overUi) << c.where;
        EXPECT_EQ(probe->answers[0].ulti, c.overUi) << c.where;
    }
    // The press was a real one: the heart switched the favourite.
    EXPECT_NE(hud->isHeartLevel, favouriteBefore);
}

}  // namespace
