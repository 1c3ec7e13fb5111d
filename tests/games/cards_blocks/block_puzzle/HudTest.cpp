// The HUD around the board: the header of each mode, the boosters with their daily use and their
// video, the top-up popup, the combo gauge, the goal displays, the praise voice, the combo badge and
// the new-best burst.
#include "BlockPuzzleFixture.h"
#include "engine/core/Clock.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleHud.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/GetmorePopup.h"
#include "games/cards_blocks/block_puzzle/IngameButton.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

namespace {

// Two kinds of scene are used here. Build gives a bare board for tests that call a HUD part
// directly, while Launch runs the start-up with the chooser and the daily booster grant, and
// PlayEndless goes on from there into a game. Presses go through the pointer, and a paid-out video
// is imitated by calling the reward handler after checking that the ad was requested. Booster
// counts live both in the buttons and in the preferences, so tests that change them check both or
// prepare the stored value before launching.
class HudTest : public BlockPuzzleTest {
protected:
    void Launch(GameMode mode = GameMode::CLASSIC) {
        scene = BuildBlockPuzzleBoard({.mode = mode, .rules = {}, .startUp = true});
        Seconds(0.5);
    }
    // The chooser's endless mode, as a player starts it.
    void PlayEndless() {
        Launch();
        Press(scene.chooser->normalBtn.get());
        // Leaves time for the chooser to close, as it would otherwise still lie over the buttons
        // that the tests press next.
        Seconds(1);
    }
    void Press(engine::Button* button) {
        const engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        PointerAt(at, true);
        PointerAt(at, false);
    }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as not shown,
    // and so does a null reference.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    static bool Shown(const engine::Component* component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    // Makes a goal of blocks only: ids and counts belong together by position, and the score is
    // set to -1 so that no score goal takes part.
    static GamePlay::TargetLevel Goal(std::vector<int> ids, std::vector<int> counts) {
        GamePlay::TargetLevel goal;
        goal.targetBlocks = std::move(ids);
        goal.numberTargetBlocks = std::move(counts);
        goal.targetScore = -1;
        return goal;
    }
    int AdsRewardRequests(const std::string& placement) const {
        int n = 0;
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowAdsReward" && call.argument.rfind(placement, 0) == 0) ++n;
        return n;
    }
};

TEST_F(HudTest, EachModeShowsItsOwnHeader) {
    Build();
    GamePlayUI& hud = *scene.hud;
    hud.ShowUIClassic();
    EXPECT_TRUE(Shown(hud.scoreLevel));
    EXPECT_TRUE(Shown(hud.scoreLevelLabel));
    EXPECT_TRUE(Shown(hud.bestScore));
    EXPECT_FALSE(Shown(hud.targetLevel.get()));
    EXPECT_FALSE(Shown(hud.targetTitle));
    EXPECT_FALSE(Shown(hud.txtLevel.get()));

    // A leftover score from the endless mode, to show that switching to the level header sets it
    // back to 0.
    scene.score->Score = 120;
    hud.ShowUIAdvanture(Goal({2, 12}, {5, 3}));
    EXPECT_EQ(scene.score->Score, 0);
    EXPECT_FALSE(Shown(hud.scoreLevel));
    EXPECT_FALSE(Shown(hud.bestScore));
    EXPECT_TRUE(Shown(hud.targetLevel.get()));
    EXPECT_TRUE(Shown(hud.targetTitle));
    EXPECT_TRUE(Shown(hud.txtLevel.get()));
    EXPECT_EQ(hud.txtLevel->text, "LEVEL 1");

    hud.showHightScore = false;
    hud.ShowUIClassic();
    EXPECT_TRUE(Shown(hud.scoreLevel));
    EXPECT_FALSE(Shown(hud.bestScore)) << "the scene can leave the best score out";
}

TEST_F(HudTest, TheDaysFreeUseOfEachBoosterThenAVideoThatFiresWithoutChangingTheCount) {
    PlayEndless();
    IngameButton* rotate = scene.btnRotate;
    IngameButton* fresh = scene.btnGenerateShape;
    EXPECT_EQ(rotate->useCount, 1);
    EXPECT_EQ(fresh->useCount, 1);
    EXPECT_EQ(rotate->txtCount->text, "1");
    EXPECT_TRUE(Shown(rotate->iconCount));
    EXPECT_FALSE(Shown(rotate->iconMore));
    int rotations = 0;
    // Counts how often the booster really fires, apart from what its labels and stored count say.
    rotate->event.AddListener([&] { ++rotations; });

    Press(rotate->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(rotations, 1);
    // The default of -1 keeps a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kRotateBoosterKey, -1), 0);
    EXPECT_TRUE(Shown(rotate->iconMore));
    EXPECT_FALSE(Shown(rotate->iconCount));

    Press(rotate->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(AdsRewardRequests(IngameButton::kVideoPlacement), 1);
    EXPECT_EQ(rotations, 1) << "nothing before the video pays";
    // The video pays for one use on the spot: the event fires again, but the count stays at 0 and
    // the next use needs another video.
    rotate->SendReward();  // the ad layer pays the reward
    EXPECT_EQ(rotations, 2);
    EXPECT_EQ(rotate->useCount, 0);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kRotateBoosterKey, -1), 0);
    EXPECT_TRUE(Shown(rotate->iconMore));
    EXPECT_EQ(fresh->useCount, 1) << "the other booster keeps its use";
}

TEST_F(HudTest, TheBoostersWorkOnTheTrays) {
    PlayEndless();
    // Clears the trays first, so the shape that gets turned is known and is the one read
    // afterwards.
    EmptyTrays();
    ShapeInfo* shape = Put(shape_ids::kH3, 0);
    const float before = shape->transform()->localEulerAngles().z;
    Press(scene.btnRotate->gameObject()->GetComponent<engine::Button>());
    Seconds(0.5);
    ASSERT_EQ(InTray(0), shape);
    // The rotation lowers z, and angles wrap at 360. From 0 to 270 the sum is 0 - 270 + 720 = 450,
    // which leaves 90; adding 720 keeps the value positive for fmod.
    const float turned = std::fmod(before - shape->transform()->localEulerAngles().z + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 90, 0.5) << "a quarter turn";
    Press(scene.btnGenerateShape->gameObject()->GetComponent<engine::Button>());
    Seconds(0.5);
    for (int tray = 0; tray < 3; ++tray) EXPECT_NE(InTray(tray), nullptr) << "a fresh set in tray " << tray;
}

TEST_F(HudTest, ADayWithOneUseLeftStartsWithOneNotTwo) {
    // A stored day other than the current one makes the launch grant the daily uses. The grant
    // fills up to one and does not add: 1 stays 1, and 0 becomes 1.
    engine::Prefs::SetString(GameController::kLastDayKey, engine::DateTime{2026, 12, 27, 9, 0, 0}.ToString());
    engine::Prefs::SetInt(GameController::kRotateBoosterKey, 1);
    engine::Prefs::SetInt(GameController::kGenBoosterKey, 0);
    Launch();
    EXPECT_EQ(scene.btnRotate->txtCount->text, "1");
    EXPECT_EQ(scene.btnGenerateShape->txtCount->text, "1");
    engine::Destroy(scene.root);
    Frames(2);
    // Emptied again while no scene is running. The first launch has stored the current day, so the
    // second one must leave this 0 alone.
    engine::Prefs::SetInt(GameController::kGenBoosterKey, 0);
    Launch();  // the same day: no grant
    EXPECT_EQ(scene.btnGenerateShape->useCount, 0);
    EXPECT_TRUE(Shown(scene.btnGenerateShape->iconMore));
}

TEST_F(HudTest, TheTopUpsCoinButtonWaitsForAFreePriceAndItsRewardAddsTwoUses) {
    PlayEndless();
    GetmorePopup& popup = *scene.getmorePopup;
    scene.hud->ShowGetMorePopup(true, TypeButton::NewShape);
    EXPECT_TRUE(popup.gameObject()->activeSelf());
    EXPECT_EQ(popup.txtMoreItem->text, "x2");
    EXPECT_EQ(popup.txtCoin->text, "250");
    EXPECT_FALSE(popup.btnCoin->interactable());
    // A button that cannot be pressed is also drawn fainter, so both the state and the opacity are
    // checked, here and after the price change.
    EXPECT_FLOAT_EQ(popup.btnCoin->GetComponent<engine::Image>()->color.a, GetmorePopup::kDisabledOpacity);
    EXPECT_EQ(popup.icon->currentSprite(), popup.iconSprites[1]);

    popup.pricePerButton = 0;
    // Changing the price alone does not touch the button; its state is worked out anew in this
    // call.
    popup.UpdateUI();
    EXPECT_TRUE(popup.btnCoin->interactable());
    EXPECT_FLOAT_EQ(popup.btnCoin->GetComponent<engine::Image>()->color.a, 1);

    const int before = scene.btnGenerateShape->useCount;
    Press(popup.btnVideo.get());
    // The placement name ends in the booster's type, which tells the requests of the two boosters
    // apart.
    EXPECT_EQ(AdsRewardRequests("video_more_item_NewShape"), 1);
    popup.OnVideoReward();  // the ad layer pays the reward
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    // The free use of the day is still there, so 1 becomes 3, and the button, the preferences and
    // the label must agree on it.
    EXPECT_EQ(scene.btnGenerateShape->useCount, before + 2);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kGenBoosterKey, -1), before + 2);
    EXPECT_EQ(scene.btnGenerateShape->txtCount->text, std::to_string(before + 2));
}

TEST_F(HudTest, CoinsBuyTheUsesOnlyWhenTheBalanceCoversThePrice) {
    Launch();
    GetmorePopup& popup = *scene.getmorePopup;
    const int balance = scene.coins->GetCoinBalance();
    // One coin more than the player has, the smallest price that must be refused. The popup closes
    // all the same, with uses and coins unchanged.
    popup.pricePerButton = balance + 1;
    scene.hud->ShowGetMorePopup(true, TypeButton::Rotate);
    const int before = scene.btnRotate->useCount;
    // The handler is called directly, so the result does not depend on whether the button can be
    // pressed at this price.
    popup.OnCoinButton();
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    EXPECT_EQ(scene.btnRotate->useCount, before);
    EXPECT_EQ(scene.coins->GetCoinBalance(), balance);

    // A price equal to the balance is still covered, so the purchase goes through and leaves
    // exactly 0.
    popup.pricePerButton = balance;
    scene.hud->ShowGetMorePopup(true, TypeButton::Rotate);
    popup.OnCoinButton();
    EXPECT_EQ(scene.btnRotate->useCount, before + 2);
    EXPECT_EQ(scene.coins->GetCoinBalance(), 0);
}

TEST_F(HudTest, TheBackButtonOpensTheChooserOverTheGame) {
    PlayEndless();
    ASSERT_FALSE(scene.chooser->gameObject()->activeSelf());
    Press(scene.btnBack);
    EXPECT_TRUE(scene.chooser->gameObject()->activeSelf());
}

TEST_F(HudTest, TheGaugeFallsFromThreeToZeroInAQuarterAndAHalfSwitchingItsIconsOffInOrder) {
    Build();
    SliderCombo& gauge = *scene.sliderCombo;
    gauge.SetTarget(3);
    // The gauge must first have filled completely, or the fall timed below would start from a
    // lower point.
    Seconds(0.6);
    ASSERT_EQ(gauge.currentCombo, 3);
    for (const auto& icon : gauge.iconActives) EXPECT_TRUE(icon->activeSelf());
    EXPECT_FLOAT_EQ(gauge.value(), 1);

    gauge.SetTarget(0);
    std::vector<int> offOrder;
    int frames = 0;
    // The frame limit ends the loop if the gauge never reaches 0, and the checks below then fail.
    while (gauge.currentCombo != 0 && frames < 120) {
        Frames(1);
        ++frames;
        // Records each icon the first time it is seen off. Two going off in the same frame would
        // be noted in rising order, so 2, 1, 0 also proves that they go one after another.
        for (int k = 0; k < 3; ++k)
            if (!gauge.iconActives[static_cast<size_t>(k)]->activeSelf() &&
                std::find(offOrder.begin(), offOrder.end(), k) == offOrder.end())
                offOrder.push_back(k);
    }
    EXPECT_EQ(offOrder, (std::vector<int>{2, 1, 0}));
    // 0.45 s at 60 frames a second is 27 frames, with two either way for rounding.
    EXPECT_NEAR(frames, 0.45 * 60, 2);
    EXPECT_FLOAT_EQ(gauge.value(), 0);
}

TEST_F(HudTest, AFreshGoalHidesWhatIsDoneARefreshTicksItAndGemsShowTheirIcons) {
    Build(GameMode::ADVANCE);
    TargetLevel& panel = *scene.goalPanel;
    panel.gameObject()->SetActive(true);
    // The last argument tells a new goal (false) from a progress update (true). A new goal hides a
    // part that already stands at 0, and the third slot is hidden because the goal has only two
    // parts.
    panel.SetTarget(Goal({2, 11}, {0, 4}), false);
    EXPECT_FALSE(panel.iconTargets[0]->gameObject()->activeSelf()) << "done already: not shown";
    EXPECT_TRUE(panel.iconTargets[1]->gameObject()->activeSelf());
    EXPECT_EQ(panel.txtNumberTarget[1]->text, "4");
    EXPECT_FALSE(panel.iconTargets[2]->gameObject()->activeSelf());
    const ShapeThemeData& theme = *scene.spawner->shapeThemeData;
    // Id 11 is a gem: its theme sprite is only the key to a separate icon. The plain colour 2
    // further down shows its theme sprite as it is.
    EXPECT_EQ(panel.iconTargets[1]->currentSprite(), theme.GetGemIcon(theme.GetSpriteCurrentTheme(11)));

    // Brings the first slot back with a count of 3, since it was hidden above. Only then can the
    // refresh to 0 show that the slot stays and swaps its number for a tick.
    panel.SetTarget(Goal({2, 11}, {3, 4}), false);
    panel.SetTarget(Goal({2, 11}, {0, 4}), true);
    EXPECT_TRUE(panel.iconTargets[0]->gameObject()->activeSelf()) << "a refresh hides nothing";
    EXPECT_FALSE(panel.txtNumberTarget[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panel.completedIcons[0]->activeSelf());
    EXPECT_EQ(panel.iconTargets[0]->currentSprite(), theme.GetSpriteCurrentTheme(2));

    // With a score goal the panel shows the number alone, and the icons left from the goal before
    // must disappear.
    GamePlay::TargetLevel score;
    score.targetScore = 900;
    panel.SetTarget(score, false);
    EXPECT_TRUE(panel.targetScore->activeSelf());
    EXPECT_EQ(panel.txtTargetScore->text, "900");
    for (const auto& icon : panel.iconTargets) EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(HudTest, TheBannerClosesItselfAfterASecondAndTheHudsPanelStays) {
    Build(GameMode::ADVANCE);
    // The banner is a screen of its own, apart from the panel in the HUD. Both are open at once
    // here, so the test can tell which of them closes itself.
    engine::GameObject* banner = scene.stack->SpawnUIScreen("Target-Level");
    ASSERT_NE(banner, nullptr);
    scene.goalPanel->gameObject()->SetActive(true);
    // The two waits surround the one-second mark: still open at 0.9 s, closed by 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(banner->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_TRUE(scene.goalPanel->gameObject()->activeSelf());
}

TEST_F(HudTest, ThePraiseSpeaksOnTheSecondPopUpAndEverySecondOneAfter) {
    Build();
    FxVoice& voice = *scene.fxVoice;
    std::vector<int> spoken;
    for (int popUp = 1; popUp <= 6; ++popUp) {
        const size_t before = scene.audio->played.size();
        voice.Play({0, 0, 0}, 10);
        // A longer list of played sounds means that this pop-up spoke; the silent ones leave it
        // unchanged.
        if (scene.audio->played.size() > before) spoken.push_back(popUp);
        Frames(1);
    }
    EXPECT_EQ(spoken, (std::vector<int>{2, 4, 6}));
    const int shownParticle = voice.i;
    EXPECT_TRUE(voice.particles[static_cast<size_t>(shownParticle)]->activeSelf());
    // The visual part switches itself off within 1.6 s, whether or not the pop-up spoke.
    Seconds(1.6);
    for (const auto& particle : voice.particles) EXPECT_FALSE(particle->activeSelf());
}

TEST_F(HudTest, ThePraiseWithOneClipSpeaksItAndWithNoneStaysSilent) {
    Build();
    FxVoice& voice = *scene.fxVoice;
    voice.voiceAudios = {"only_clip"};
    // Two pop-ups, because the first one stays silent and only the second reaches the clip.
    for (int popUp = 0; popUp < 2; ++popUp) voice.Play({0, 0, 0}, 10);
    EXPECT_EQ(voice.i, 0);
    EXPECT_EQ(scene.audio->played.back(), "only_clip");
    voice.voiceAudios.clear();
    const size_t before = scene.audio->played.size();
    // Four pop-ups pass the speaking turn twice, so the empty list is met both times; the call
    // without arguments has to cope with it as well.
    for (int popUp = 0; popUp < 4; ++popUp) voice.Play({0, 0, 0}, 10);
    voice.Play();
    EXPECT_EQ(scene.audio->played.size(), before);
}

TEST_F(HudTest, TheComboBadgeStaysInsideItsArea) {
    Build();
    FxCombo& combo = *scene.fxCombo;
    const engine::Vector2 area = combo.container->size(), badge = combo.effectRect->size();
    // The first two points lie far out in opposite corners and force the badge back inside; the
    // third is the middle.
    for (engine::Vector3 world :
         {engine::Vector3{-50, 40, 0}, engine::Vector3{50, -40, 0}, engine::Vector3{0, 0, 0}}) {
        combo.Show(world, 3);
        const engine::Vector2 at = combo.effectRect->anchoredPosition();
        // Sideways the badge is held by its centre: in an area 600 wide, a badge of 200 may stand
        // from -200 to 200. Upwards the limits are uneven, as its whole height must fit above the
        // anchored point.
        EXPECT_GE(at.x, (badge.x - area.x) / 2);
        EXPECT_LE(at.x, (area.x - badge.x) / 2);
        EXPECT_GE(at.y, -area.y / 2);
        EXPECT_LE(at.y, area.y / 2 - badge.y);
    }
    EXPECT_EQ(combo.comboCountDisplay->text, "3");
    Seconds(0.5);
    // The badge opens and closes by scaling, so a scale of 1 or 0 half a second later means that
    // the animation has finished.
    EXPECT_FLOAT_EQ(combo.effectRect->transform()->localScale().x, 1) << "opened";
    combo.Close();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(combo.effectRect->transform()->localScale().x, 0) << "closed again";
}

TEST_F(HudTest, ANewBestBurstsAndSounds) {
    Build();
    scene.fxHighScore->Play();
    // Particles appear as frames pass, so their number is read only after two of them.
    Frames(2);
    EXPECT_GT(scene.fxHighScore->particle->particleCount(), 0);
    EXPECT_EQ(scene.audio->played.back(), scene.fxHighScore->soundEffect);
}

}  // namespace
