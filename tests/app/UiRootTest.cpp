// The UI root template and the UiController operations around its screens.
#include "app/UiRoot.h"
#include "engine/driver/CoreSteps.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "lobby/blind_bag/UIBlindBag.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/shop/PopupShopStamp.h"
#include "lobby/top_bar/UiTop.h"
#include "services/ads/ReruAdsController.h"
#include "ui/LoadingCanvas.h"
#include "ui/PopupUnlockMode.h"
#include "ui/UiController.h"
#include "ui/UiFixture.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/UIChooseLevel.h"
#include "ui/settings/UISetting.h"

namespace {

// Gives each test a newly instantiated UI root, reached through the controller in ui. The tests
// call the controller's operations and then look at the screens it holds.
class UiRootTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Comes before the root is built, so that what is set up for raycasts afterwards belongs
        // to this root; the cover test depends on the hits.
        engine::UISystem::Reset();
        RegisterUiRootTemplate();
        ui = InstantiateUiRoot();
        ASSERT_NE(ui, nullptr);
        Frames(1);
    }
    // The screens that start closed, with their field names.
    std::vector<std::pair<std::string, UICanvas*>> Screens() const {
        // The names are typed by hand because a field's name cannot be read at run time. A screen
        // added to the controller is checked by the wiring test only once it is listed here.
        return {{"UIChooseLevel", ui->UIChooseLevel.get()},
                {"UIInGameNormal", ui->UIInGameNormal.get()},
                {"UIInGameChallenge", ui->UIInGameChallenge.get()},
                {"UIEmoji", ui->UIEmoji.get()},
                {"UiPopupNewMode", ui->UiPopupNewMode.get()},
                {"UiPopupNewChapter", ui->UiPopupNewChapter.get()},
                {"UiPopUpTryMode", ui->UiPopUpTryMode.get()},
                {"UiPopUpTryModeUnlock", ui->UiPopUpTryModeUnlock.get()},
                {"uiPopupNoti", ui->uiPopupNoti.get()},
                {"UiChooseAvatar", ui->UiChooseAvatar.get()},
                {"uISetting", ui->uISetting.get()},
                {"UIBlindBag", ui->UIBlindBag.get()},
                {"PopupUnlockMode", ui->PopupUnlockMode.get()},
                {"PopupShopStamp", ui->PopupShopStamp.get()}};
    }
    UiController* ui = nullptr;
};

TEST_F(UiRootTest, EveryFieldIsWiredToAnObjectNamedAfterIt) {
    EXPECT_EQ(ui->gameObject()->transform()->HierarchyPath(), "UiRoot/UiController");
    for (const auto& [field, screen] : Screens()) {
        ASSERT_NE(screen, nullptr) << field;
        // The name check catches two fields of the same type wired to each other's objects, which
        // a null check would let through.
        EXPECT_EQ(screen->gameObject()->name, field);
        EXPECT_EQ(screen->transform()->parent(), ui->transform()) << field;
        EXPECT_FALSE(screen->gameObject()->activeSelf()) << field << " starts closed";
        EXPECT_FALSE(screen->IsShow()) << field;
        // The screen's own Rect must be the transform of its object, not one left unset or taken
        // from a child.
        EXPECT_EQ(screen->Rect(), engine::ui::GetRectTransform(screen->gameObject())) << field;
    }
    // These four are not in the list of closed screens, so only their presence, parent and names
    // are checked. The casts give the list a common element type.
    for (auto* other : {static_cast<engine::Component*>(ui->UiTop.get()),
                        static_cast<engine::Component*>(ui->NavigationBar.get()),
                        static_cast<engine::Component*>(ui->Loading.get()),
                        static_cast<engine::Component*>(ui->odeeoIconAnchor.get())}) {
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->transform()->parent(), ui->transform()) << other->gameObject()->name;
    }
    EXPECT_EQ(ui->UiTop->gameObject()->name, "UiTop");
    EXPECT_EQ(ui->NavigationBar->gameObject()->name, "NavigationBar");
    EXPECT_EQ(ui->Loading->gameObject()->name, "Loading");
    EXPECT_EQ(ui->odeeoIconAnchor->gameObject()->name, "odeeoIconAnchor");
    EXPECT_NE(ui->UiPopupNewMode.get(), ui->UiPopupNewChapter.get());
    EXPECT_EQ(engine::FindByPathSuffix("UiController/Loading"), ui->Loading->gameObject());
    // An ASSERT, because the next line reads through objParent.
    ASSERT_TRUE(ui->Loading->objParent && ui->Loading->icon && ui->Loading->circleMask);
    EXPECT_FALSE(ui->Loading->objParent->activeSelf()) << "the cover starts out of the way";
}

TEST_F(UiRootTest, InitPreparesTheTopBar) {
    ui->Init();
    EXPECT_TRUE(ui->UiTop->isInit);
}

TEST_F(UiRootTest, TheListOpensWithoutAnimationAfterItsOrderIsRebuilt) {
    ui->OpenChooseLevel(true);
    // The count is one after one opening and must still be one after the close below, which shows
    // that the rebuild belongs to opening alone.
    EXPECT_EQ(ui->UIChooseLevel->resetCount, 1);
    EXPECT_TRUE(ui->UIChooseLevel->IsShow());
    EXPECT_TRUE(ui->UIChooseLevel->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("open --- choose level---"));
    ui->OpenChooseLevel(false);
    // No frame is stepped between the call and this check, so a closing animation would leave the
    // object active and fail it.
    EXPECT_FALSE(ui->UIChooseLevel->gameObject()->activeSelf()) << "closed at once";
    EXPECT_EQ(ui->UIChooseLevel->resetCount, 1) << "closing rebuilds nothing";
}

TEST_F(UiRootTest, TheModeUnlockPopupOpensFilledAndCallsBackOnUnlock) {
    int unlocked = 0;
    // Opened without a caller object, unlike the openings in the popup's own tests that pass one.
    // The action is then run through UnlockDone, with no video involved.
    ui->OpenPopupUnlockMode(TypeModeUnlock::Challenge_Candy, [&] { ++unlocked; });
    EXPECT_TRUE(ui->PopupUnlockMode->IsShow());
    EXPECT_EQ(ui->PopupUnlockMode->typeModeUnlock, TypeModeUnlock::Challenge_Candy);
    ui->PopupUnlockMode->UnlockDone();
    EXPECT_EQ(unlocked, 1);
    // Checked without stepping a frame, so the popup has to go inactive inside UnlockDone itself.
    EXPECT_FALSE(ui->PopupUnlockMode->gameObject()->activeSelf()) << "closes without animation";
}

TEST_F(UiRootTest, ToastAndAudioAdAnchorReachTheirHolders) {
    ui->PopupText("No Internet!");
    EXPECT_EQ(ui->uiPopupNoti->txtDisplay->text, "No Internet!");

    // The ads controller is made here and must exist before InitAnchorOdee: that call takes no
    // argument, so it has to find the controller by itself and hand it the root's anchor.
    auto* ads = engine::GameObject::Create("ReruAdsController")->AddComponent<ReruAdsController>();
    ui->InitAnchorOdee();
    EXPECT_EQ(ads->iconAnchor.get(), ui->odeeoIconAnchor.get());
}

TEST_F(UiRootTest, APopupsCloseButtonClosesItWithItsAnimation) {
    UISetting* settings = ui->uISetting.get();
    int closed = 0;
    settings->OnClose.AddListener([&] { ++closed; });
    settings->Show(true, true);
    // Lets the opening play before the close button is pressed.
    Seconds(0.3);
    auto* close = engine::FindByPathSuffix("uISetting/Card/btnClose");
    ASSERT_NE(close, nullptr);
    engine::PointerEventData click;
    // The click goes straight to the button's handler and skips raycasting, so this covers what
    // the button is wired to, not whether a tap can reach it.
    close->GetComponent<engine::Button>()->OnPointerClick(click);
    // No frame has passed since the click. Still being active here and inactive 0.3 s later is
    // what tells an animated close from an immediate one.
    EXPECT_TRUE(settings->gameObject()->activeSelf()) << "still animating out";
    Seconds(0.3);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    // One click gives exactly one close event, counted after the animation has ended.
    EXPECT_EQ(closed, 1);
}

TEST_F(UiRootTest, TheCoverStopsTapsWhileItIsIn) {
    const engine::Vector2 centre{540, 960}, corner{20, 20};
    // True when the first raycast hit is the cover or something beneath it in the hierarchy. No
    // hit at all counts as not covered, so the checks before and after the cover also hold on an
    // empty spot.
    auto topmostIsCover = [&](engine::Vector2 point) {
        auto hits = engine::UISystem::Raycast(point);
        if (hits.empty()) return false;
        return hits.front().gameObject->transform()->IsChildOf(ui->Loading->transform());
    };
    EXPECT_FALSE(topmostIsCover(centre));
    ui->OpenLoading(true);
    Seconds(0.5);
    EXPECT_TRUE(topmostIsCover(centre));
    // The corner matters as much as the centre: a cover that blocked only around its icon would
    // pass at (540, 960) and fail at (20, 20).
    EXPECT_TRUE(topmostIsCover(corner));
    ui->OpenLoading(false);
    // The cover gets time to leave; after that neither point may be blocked, or an unseen cover
    // would go on swallowing taps.
    Seconds(0.6);
    EXPECT_FALSE(topmostIsCover(centre));
    EXPECT_FALSE(topmostIsCover(corner));
}

}  // namespace
