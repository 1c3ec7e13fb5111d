// The top bar in the UI root: its views, its set-up, the level badge, the avatar, where its overlays
// draw, and the tap effect.
#include "../AwardFixture.h"
#include "core/level/FxController.h"
#include "core/pool/SimplePool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/shop/PopupShopStamp.h"
#include "lobby/top_bar/TapEffect.h"
#include "lobby/top_bar/TopBarBuilder.h"
#include "lobby/top_bar/TopBarLayers.h"
#include "lobby/top_bar/UiAvatar.h"
#include "lobby/top_bar/UiSparkle.h"
#include "lobby/top_bar/UiTopExp.h"
#include "ui/LoadingCanvas.h"
#include "ui/end_screens/EndScreenLayers.h"

namespace {

// Sorting order that applies to an object, taken from the nearest canvas at or above it. Inactive
// objects are included in the search because the blocker and the reward window are hidden when
// they are asked about. Without a canvas the answer is -1.
int SortingOrderOf(const engine::GameObject* object) {
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>(true);
    return canvas ? canvas->sortingCanvas()->sortingOrder : -1;
}

// Checks the built hierarchy in two ways: by path, since scripts look views up by name, and by
// field, since the code uses the pointers. Renaming or moving a view breaks the first even when
// the second still holds.
TEST_F(AwardTest, TheUiRootsBarCarriesEveryViewItsFieldsName) {
    Launch();
    LobbyDecoration::UiTop* top = Top();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isInit);
    // Paths under the UI root's canvas, as scripts name them.
    for (const char* path :
         {"UiTop/objAvatar/btnAvatar", "UiTop/objAvatar/txtLvl", "UiTop/starTopHolder/txtStarsTop",
          "UiTop/starTopHolder/btnShopStamp", "UiTop/AwardPanels/rightSideHolder/txtStarsRightSide",
          "UiTop/AwardPanels/leftSideHolder/iconExp/txtLevelLeft", "noInteractPanel",
          "UiDisplayLevelReward/btnTapToClose"})
        EXPECT_NE(Ui()->transform()->Find(path), nullptr) << path;
    EXPECT_TRUE(top->UiTopLeftSide && top->UiTopExp && top->uiAvatar && top->btnAvatar && top->btnShopStamp);
    EXPECT_TRUE(top->txtStarsTop && top->starTopHolder && top->notiAvatar && top->holderBtnAva &&
                top->fxAvaStar);
    EXPECT_TRUE(top->rightSideHolder && top->iconStar && top->txtAddedAmount && top->iconAddedAmount);
    EXPECT_TRUE(Left()->noInteractPanel && Left()->UiDisplayLevelReward && Left()->expFill &&
                Left()->iconExp);
    // The blocker must start hidden, or it would take the taps meant for the lobby.
    EXPECT_FALSE(Shown(Left()->noInteractPanel.get()));
    EXPECT_FALSE(Shown(Window()->gameObject()));
    // The search starts at the bar itself, so a count of one means that no second bar was built
    // inside it.
    EXPECT_EQ(top->gameObject()->GetComponentsInChildren<LobbyDecoration::UiTop>(true).size(), 1u);
}

// The order from back to front is the UI root and the end screens, then the award panels with
// their blocker, then the level reward window, then the loading cover. The window has to be above
// the blocker, because the blocker is still on while the window waits for its closing tap.
TEST_F(AwardTest, TheOverlaysDrawOverTheEndScreensAndThePopupsAndUnderTheCover) {
    Launch();
    const int uiRoot = Ui()->GetComponent<engine::Canvas>()->sortingOrder;
    const int panels = SortingOrderOf(Top()->rightSideHolder->gameObject());
    EXPECT_EQ(panels, kAwardPanelSortingOrder);
    EXPECT_EQ(SortingOrderOf(Left()->leftSideHolder->gameObject()), kAwardPanelSortingOrder);
    EXPECT_EQ(SortingOrderOf(Left()->noInteractPanel.get()), kAwardPanelSortingOrder);
    EXPECT_EQ(SortingOrderOf(Window()->gameObject()), kLevelRewardSortingOrder);
    EXPECT_GT(panels, kEndScreenSortingOrder);
    EXPECT_GT(panels, uiRoot) << "over a popup that pays";
    EXPECT_GT(kLevelRewardSortingOrder, panels);
    EXPECT_LT(kLevelRewardSortingOrder, SortingOrderOf(Ui()->Loading->gameObject()));
}

// The badge shows the stored level plus one, so level 3 with 25 of 100 reads "LEVEL 4" at 0.25. At
// the highest level, 9, the bar is full whatever experience is stored: the same 25 gives 1 there.
TEST_F(AwardTest, ANewPlayersBadgeReadsLevelOneWithAnEmptyBarAndTheMaximumShowsItsMark) {
    Launch();
    UseLevelData(9);
    Top()->ToggleTopAvatar(true);
    UiTopExp* badge = Top()->UiTopExp.get();
    EXPECT_EQ(badge->txtLvl->text, "LEVEL 1");
    EXPECT_EQ(badge->imgExpFill->fillAmount, 0);
    EXPECT_FALSE(badge->objMax->activeSelf());
    SetPlayerLevel(3, 25);
    // SetPlayerLevel changes the stored data; the badge is redrawn by this call before it is read.
    Top()->RefreshAvatar();
    EXPECT_EQ(badge->txtLvl->text, "LEVEL 4");
    EXPECT_FLOAT_EQ(badge->imgExpFill->fillAmount, 0.25f);
    SetPlayerLevel(9, 25);
    Top()->RefreshAvatar();
    EXPECT_EQ(badge->txtLvl->text, "LEVEL 10");
    EXPECT_EQ(badge->imgExpFill->fillAmount, 1);
    EXPECT_TRUE(badge->objMax->activeSelf());
}

// The picture, the background, the frame and the mask each come from the data assets under the
// equipped ids.
TEST_F(AwardTest, TheAvatarViewDrawsTheEquippedAvatarAndFrame) {
    Launch();
    UiAvatar* view = Top()->uiAvatar.get();
    Data()->SetAvatarUnlocked(3);
    Data()->SetEquippedAvatar(3);
    Data()->SetEquippedFrames(2);
    Top()->RefreshAvatar();
    EXPECT_EQ(view->imgAvatar->sprite, view->dataAvatars->GetIcon(3));
    EXPECT_EQ(view->imgBgAvatar->sprite, view->dataAvatars->arrDataAvatars[3].backgroundSprite);
    EXPECT_EQ(view->imgFrame->sprite, view->dataFrames->GetFrame(2));
    EXPECT_EQ(view->imgMaskFrame->sprite, view->dataFrames->GetMask(2));
    // An id without an entry falls back to the icon of avatar 0 instead of reading outside the
    // list.
    Data()->SetEquippedAvatar(4000);  // an id from a newer build
    Top()->RefreshAvatar();
    EXPECT_EQ(view->imgAvatar->sprite, view->dataAvatars->GetIcon(0));
}

TEST_F(AwardTest, TheAvatarButtonOpensTheProfileAndTheShopButtonTheStampShop) {
    Launch();
    Tap(Top()->btnAvatar->gameObject());
    EXPECT_TRUE(Ui()->UiChooseAvatar->IsShow());
    // Close the profile before the second tap, so that an open popup cannot take it in place of
    // the shop button.
    Ui()->UiChooseAvatar->Show(false, false);
    Tap(Top()->btnShopStamp->gameObject());
    EXPECT_TRUE(Ui()->PopupShopStamp->IsShow());
}

TEST_F(AwardTest, APopOfTheAvatarScalesItAndSparkles) {
    Launch();
    Top()->PopAvatar();
    EXPECT_TRUE(Shown(Top()->fxAvaStar->gameObject()));
    // The avatar has reached its larger size of 1.1 by now, while the sparkle ends within the next
    // 0.4 s.
    Seconds(0.3);
    EXPECT_NEAR(Top()->holderBtnAva->localScale().x, 1.1f, 1e-3);
    Seconds(0.4);
    EXPECT_FALSE(Shown(Top()->fxAvaStar->gameObject())) << "the sparkle is over";
    Top()->ToggleBtnAvaInteractable(false);
    EXPECT_FALSE(Top()->btnAvatar->interactable());
}

// The effect is created before the lobby's input relay exists and must pick the relay up when it
// is assigned later. After that, a press places a ripple under the finger, and a finished ripple
// goes back to the pool for the next press.
TEST_F(AwardTest, ATapOnTheLobbySpawnsTheRippleWhereTheFingerIs) {
    Launch();
    auto* effect = engine::GameObject::Create("TapEffect")->AddComponent<TapEffect>();
    Frames(1);
    // The lobby's relay comes later, with its scene.
    auto* relay = engine::GameObject::Create("LobbyInput")->AddComponent<InputHandler>();
    effect->inputHandler = relay;
    // Gives the effect a frame with the relay set before the first press is sent.
    Frames(1);
    ASSERT_TRUE(effect->camera) << "the lobby camera";
    const engine::Vector2 screen{300, 500};
    relay->OnPointerDown({0, screen, {}});
    auto ripples = engine::FindObjectsOfType<FxController>();
    ASSERT_EQ(ripples.size(), 1u);
    const engine::Vector3 at = ripples[0]->transform()->position();
    // The x and y come from the camera's conversion of the screen point. The depth is not taken
    // from it: the ripple is placed at z = 0.
    const engine::Vector3 expected = effect->camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_EQ(at.z, 0);
    Seconds(0.5);
    // One object in the pool after the ripple ends and none after the next press: the second
    // ripple took the pooled object.
    EXPECT_EQ(SimplePool::GetStackCount(TapEffect::kFxTapTemplate), 1) << "back in its pool";
    relay->OnPointerDown({0, screen, {}});
    EXPECT_EQ(SimplePool::GetStackCount(TapEffect::kFxTapTemplate), 0) << "reused";
}

// Builds the bar under a bare canvas, without the UI root, to show that BuildUiTop makes all it
// needs.
TEST_F(AwardTest, ABarBuiltOnItsOwnHasTheSameViews) {
    engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    LobbyDecoration::UiTop* top = LobbyDecoration::BuildUiTop(canvas->transform());
    // One frame lets the new components wake. The left side must find its views already built then
    // and not build a second set.
    Frames(1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject()->name, "UiTop");
    EXPECT_EQ(top->arrMovingStars.size(), 10u);
    // The reward window is a direct child of the canvas, beside the bar and not inside it.
    EXPECT_NE(canvas->transform()->Find("UiDisplayLevelReward"), nullptr);
    EXPECT_EQ(canvas->GetComponentsInChildren<UiTopLeftSide>(true).size(), 1u)
        << "built once, not again on waking";
    top->Init();  // no game controller: the bar still sets itself up
    EXPECT_TRUE(top->isInit);
}

}  // namespace
