// The block puzzle scene's own windows on the headless clock: the popup base and its backdrop, the
// win window's unlock and its rate prompt, the game-over best score, the pause toggles and the change
// to the puzzle's menu.
#include "BlockPuzzleFixture.h"
#include "games/cards_blocks/block_puzzle/BaseScene.h"
#include "games/cards_blocks/block_puzzle/CanvasScaleSetter.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/MenuScene.h"
#include "games/cards_blocks/block_puzzle/Popup.h"
#include "games/cards_blocks/block_puzzle/WindowScripts.h"
#include "ui/popups/PopupRateGame.h"

namespace {

// Tests build a bare window with only the parts they look at, set the controller's state and then
// activate or open it. The scene is in level mode unless a test changes gameMode.
class WindowsTest : public BlockPuzzleTest {
protected:
    void SetUp() override {
        BlockPuzzleTest::SetUp();
        Build(GameMode::ADVANCE);
        MenuScene::openLevelMap = nullptr;
    }
    void TearDown() override {
        // The callback is static and the menu test's version refers to a local variable, so it
        // must not outlive that test.
        MenuScene::openLevelMap = nullptr;
        BlockPuzzleTest::TearDown();
    }
    template <class T>
    T* Window(const std::string& name) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, scene.stack->UICanvas.get());
        // Made inactive before the component is added, so that opening code does not run until the
        // test has filled in the fields and calls SetActive(true).
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Expects an Image on the object; there is no null check.
    static float Alpha(const engine::GameObject* go) { return go->GetComponent<engine::Image>()->color.a; }
};

TEST_F(WindowsTest, APopupsBackdropFadesInBehindItFadesOutAndGoesWithItHalfASecondAfterClosing) {
    auto* popup = Window<Popup>("Popup");
    popup->gameObject()->SetActive(true);
    popup->Open();
    ASSERT_TRUE(popup->m_background);
    // Held as a Ref because a Ref turns false once its object is destroyed, which the end of the
    // test relies on.
    engine::Ref<engine::GameObject> backdrop = popup->m_background;
    EXPECT_EQ(backdrop->name, "PopupBackground");
    EXPECT_EQ(backdrop->transform()->parent(), popup->transform()->parent());
    // The sibling directly before the popup is drawn just beneath it and above whatever else lies
    // under the window.
    EXPECT_EQ(backdrop->transform()->GetSiblingIndex() + 1, popup->transform()->GetSiblingIndex())
        << "just behind";
    EXPECT_FLOAT_EQ(Alpha(backdrop.get()), 0);
    Seconds(0.2);
    // Loose bounds in mid-fade: at 0.2 seconds the value must have left 0 without having reached
    // the final 0.6.
    EXPECT_GT(Alpha(backdrop.get()), 0.1f);
    EXPECT_LT(Alpha(backdrop.get()), 0.55f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(backdrop.get()), 0.6f);
    EXPECT_TRUE(backdrop->GetComponent<engine::Image>()->raycastTarget) << "what it covers takes no press";

    // Taken before Close, since the popup pointer itself can't be used to ask whether its object
    // is gone.
    engine::Ref<engine::GameObject> window = popup->gameObject();
    popup->Close();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(backdrop.get()), 0);
    // At 0.25 seconds the backdrop is already transparent but both objects still exist; at 0.55
    // seconds both are gone.
    EXPECT_TRUE(window && backdrop);
    Seconds(0.3);
    EXPECT_FALSE(window);
    EXPECT_FALSE(backdrop);
}

TEST_F(WindowsTest, HidingAPopupFadesItsBackdropAndDestroysNothing) {
    auto* popup = Window<Popup>("Popup");
    popup->createBackground = true;
    popup->Open();
    Seconds(0.5);
    popup->Hide();
    // Well past the half second after which Close would have destroyed the window, so a backdrop
    // that still exists shows Hide is different.
    Seconds(1);
    ASSERT_TRUE(popup->m_background);
    EXPECT_FLOAT_EQ(Alpha(popup->m_background.get()), 0);
    popup->Center();
    EXPECT_EQ(engine::ui::GetRectTransform(popup->gameObject())->anchoredPosition(), (engine::Vector2{0, 0}));
    auto* plain = Window<Popup>("Plain");
    plain->createBackground = false;
    plain->Open();
    EXPECT_FALSE(plain->m_background);
}

struct UnlockCase {
    const char* name;
    // The expected value is the larger of maxLevel and currentLevel + 1: 4 and 4 give 5, 4 and 5
    // stay at 5, and 2 and 7 stay at 7.
    int currentLevel, maxLevel, expected;
};
class WinUnlockTest : public WindowsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(WinUnlockTest, TheWinWindowUnlocksAtMostTheLevelAfterTheOneWon) {
    const UnlockCase& c = GetParam();
    scene.controller->currentLevel = c.currentLevel;
    scene.controller->maxLevel = c.maxLevel;
    auto* win = Window<WinPopup>("WinPopup");
    // Activating the window is what unlocks the level, so both level numbers have to be set before
    // this.
    win->gameObject()->SetActive(true);
    EXPECT_EQ(scene.controller->maxLevel, c.expected);
    EXPECT_EQ(engine::Prefs::GetInt(GameController::kMaxLevelKey, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Unlock, WinUnlockTest,
                         ::testing::Values(UnlockCase{"newest_level_won", 4, 4, 5},
                                           UnlockCase{"already_unlocked_by_the_win", 4, 5, 5},
                                           UnlockCase{"an_old_level_won", 2, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, TheRatePromptOpensHalfASecondAfterAWinOnceAndNeverAtLevelOne) {
    // Registered first so that the window has a prompt to create when it asks for one.
    PopupRateGame::RegisterTemplate();
    auto* win = Window<WinPopup>("WinPopup");
    scene.controller->currentLevel = 1;
    win->gameObject()->SetActive(true);
    Seconds(1);
    // A win at level 1 leaves the flag unset, so the one showing is not used up.
    EXPECT_EQ(engine::Prefs::GetInt(WinPopup::kShowRateKey, 0), 0);
    // Instantiated is asked first, so Instance is reached only when a prompt already exists.
    EXPECT_FALSE(PopupRateGame::Instantiated() && PopupRateGame::Instance()->isShow);
    // Switched off so that the next SetActive(true) counts as a new opening.
    win->gameObject()->SetActive(false);

    scene.controller->currentLevel = 2;
    win->gameObject()->SetActive(true);
    // The flag is stored as the window opens, before the prompt is visible. The prompt is still
    // hidden after 0.4 seconds and shown after 0.6.
    EXPECT_EQ(engine::Prefs::GetInt(WinPopup::kShowRateKey, 0), 1);
    Seconds(0.4);
    EXPECT_FALSE(PopupRateGame::Instantiated() && PopupRateGame::Instance()->isShow);
    Seconds(0.2);
    ASSERT_NE(PopupRateGame::Instance(), nullptr);
    EXPECT_TRUE(PopupRateGame::Instance()->isShow);

    // Reset by hand, otherwise the prompt left from level 2 would look like a second showing.
    PopupRateGame::Instance()->isShow = false;
    win->gameObject()->SetActive(false);
    scene.controller->currentLevel = 3;
    win->gameObject()->SetActive(true);
    Seconds(1);
    EXPECT_FALSE(PopupRateGame::Instance()->isShow) << "once in the app's lifetime";
}

TEST_F(WindowsTest, TheWinWindowShowsTheLevelAndItsGoalWithTicksComingOneByOne) {
    scene.controller->currentLevel = 3;
    // Two entries in each list, so two of the three slots made below are used.
    scene.gamePlay->SetTargetLevel(GamePlay::TargetLevel{{0, 0}, {12, 3}, -1});
    auto* win = Window<WinPopup>("WinPopup");
    win->txtLevel = engine::ui::CreateUIObject("txtLevel", win->transform())->AddComponent<engine::Text>();
    win->targetBlockBox = engine::ui::CreateUIObject("Blocks", win->transform());
    win->targetScoreBox = engine::ui::CreateUIObject("Score", win->transform());
    // One slot and one tick more than the goal needs, to show that the spare ones stay hidden.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = engine::ui::CreateUIObject("Slot", win->transform());
        engine::ui::CreateUIObject("Icon", slot->transform())->AddComponent<SpriteLayer>();
        win->targetBlocks.emplace_back(slot);
        win->tickBlocks.emplace_back(engine::ui::CreateUIObject("Tick", win->transform()));
    }
    win->gameObject()->SetActive(true);
    EXPECT_EQ(win->txtLevel->text, "Level 3");
    EXPECT_TRUE(win->targetBlockBox->activeSelf());
    EXPECT_FALSE(win->targetScoreBox->activeSelf());
    EXPECT_TRUE(win->targetBlocks[0]->activeSelf() && win->targetBlocks[1]->activeSelf());
    EXPECT_FALSE(win->targetBlocks[2]->activeSelf());
    auto* gemIcon = win->targetBlocks[0]->transform()->GetChild(0)->gameObject()->GetComponent<SpriteLayer>();
    ASSERT_NE(gemIcon->currentSprite(), nullptr);
    const ShapeThemeData& theme = *scene.spawner->shapeThemeData;
    // The expected icon goes through the same theme lookup for 12, the first entry of the goal's
    // second list, so the test holds whichever theme is current.
    EXPECT_EQ(gemIcon->currentSprite(), theme.GetGemIcon(theme.GetSpriteCurrentTheme(12)));
    auto ticks = [&] {
        int n = 0;
        for (auto& t : win->tickBlocks) n += t->activeSelf() ? 1 : 0;
        return n;
    };
    // The test never switched the ticks off; the window hides them as it opens.
    EXPECT_EQ(ticks(), 0);
    // Ticks come about 0.15 seconds apart: one by 0.16, two by 0.31. A third would have been due
    // long before the last check at 0.81.
    Seconds(0.16);
    EXPECT_EQ(ticks(), 1);
    Seconds(0.15);
    EXPECT_EQ(ticks(), 2);
    Seconds(0.5);
    EXPECT_EQ(ticks(), 2) << "as many as the goal has";
}

TEST_F(WindowsTest, GameOverWithoutAStoredBestTakesTheScoreAsBestAndKeepsAHigherOne) {
    auto* over = Window<GameOver>("GameOver");
    // Loops over the addresses of the members so that each one can be assigned its own text
    // object.
    for (auto* text : {&over->txtScore, &over->txtBestScore, &over->txtCoinReward})
        *text = engine::ui::CreateUIObject("Text", over->transform())->AddComponent<engine::Text>();
    const std::string key = GameProgressManager::BestScoreKey(GameMode::ADVANCE);
    // The first half of the test is about a missing best score, so a key left from elsewhere must
    // stop it here.
    ASSERT_FALSE(engine::Prefs::HasKey(key));
    over->SetLevelScore(1250, 30);
    EXPECT_EQ(engine::Prefs::GetInt(key, 0), 1250);
    EXPECT_EQ(over->txtScore->text, "1250");
    EXPECT_EQ(over->txtBestScore->text, "1250");
    EXPECT_EQ(over->txtCoinReward->text, "30");
    EXPECT_EQ(over->coinReward, 30);
    // 80 is below the stored 1250, so neither the key nor the text may change.
    over->SetLevelScore(80, 5);
    EXPECT_EQ(engine::Prefs::GetInt(key, 0), 1250);
    EXPECT_EQ(over->txtBestScore->text, "1250");
}

TEST_F(WindowsTest, GameOversReplayClearsTheSaveAndStartsTheLevelAgain) {
    // The save is kept under a key for each mode, so the mode is changed before saving and the
    // CLASSIC key is checked.
    scene.controller->gameMode = GameMode::CLASSIC;
    scene.progress->SaveGame();
    // Makes sure there is a save to delete, or the later check would pass without the replay doing
    // anything.
    ASSERT_TRUE(engine::Prefs::HasKey(GameProgressManager::ProgressKey(GameMode::CLASSIC)));
    auto* over = Window<GameOver>("GameOver");
    ExtentionMethods::Activate(over->gameObject());
    over->OnReplayButtonPressed();
    EXPECT_FALSE(engine::Prefs::HasKey(GameProgressManager::ProgressKey(GameMode::CLASSIC)));
    EXPECT_FALSE(over->gameObject()->activeSelf());
    EXPECT_EQ(scene.stack->Peek(), "");
}

TEST_F(WindowsTest, ThePauseTogglesShowTheStoredSettingsAndStoreThemInverted) {
    // Music starts off and sound keeps its unset state, so the window has to show one toggle of
    // each kind.
    engine::Prefs::SetInt(AudioManager::kMusicKey, 1);  // music off
    auto* pause = Window<PausePopup>("Paused");
    // Button and Image sit on the same object because the toggle's picture is read from the
    // button's own Image.
    for (auto* button : {&pause->soundButton, &pause->musicButton, &pause->vibrationButton}) {
        engine::GameObject* go = engine::ui::CreateUIObject("Toggle", pause->transform());
        go->AddComponent<engine::Image>();
        *button = go->AddComponent<engine::Button>();
    }
    pause->gameObject()->SetActive(true);
    EXPECT_TRUE(pause->isSoundEnabled);
    EXPECT_FALSE(pause->isMusicEnabled);
    // Index 0 of each sprite list is the picture for on, index 1 the one for off.
    EXPECT_EQ(pause->soundButton->GetComponent<engine::Image>()->sprite, pause->soundSprites[0]);
    EXPECT_EQ(pause->musicButton->GetComponent<engine::Image>()->sprite, pause->musicSprites[1]);
    scene.audio->initAudioStatus();
    pause->OnSoundButtonPressed();
    EXPECT_FALSE(pause->isSoundEnabled);
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kSoundKey, 0), 1) << "1 is off";
    EXPECT_EQ(pause->soundButton->GetComponent<engine::Image>()->sprite, pause->soundSprites[1]);
    pause->OnMusicButtonPressed();
    EXPECT_TRUE(pause->isMusicEnabled);
    // The default of 1 means a missing key would fail; the value 0 must really have been stored.
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMusicKey, 1), 0) << "0 is on";
    pause->OnVibrationButtonPressed();
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kVibrationKey, 0), 1);
}

TEST_F(WindowsTest, ToTheMenuFadesThroughBlackToTheChooserOrTheLevelMap) {
    scene.controller->gameMode = GameMode::CLASSIC;
    const int shownBefore = scene.controller->chooseModeShown;
    MenuScene::Go();
    // Two runs would raise chooseModeShown twice, while the check below allows one.
    MenuScene::Go();  // a second press while it runs changes nothing
    engine::Transform* cover = scene.controller->transform()->Find("MenuFade");
    ASSERT_NE(cover, nullptr);
    Seconds(0.2);
    // The chooser waits until the screen is covered: not yet at 0.2 seconds, open by 0.3, and the
    // cover is removed by 0.6.
    EXPECT_EQ(scene.controller->chooseModeShown, shownBefore);
    EXPECT_GT(Alpha(cover->gameObject()), 0.5f);
    Seconds(0.1);
    EXPECT_EQ(scene.controller->chooseModeShown, shownBefore + 1);
    Seconds(0.3);
    EXPECT_EQ(scene.controller->transform()->Find("MenuFade"), nullptr);

    int mapOpened = 0;
    MenuScene::openLevelMap = [&] { ++mapOpened; };
    scene.controller->gameMode = GameMode::ADVANCE;
    MenuScene::Go();
    Seconds(0.6);
    EXPECT_EQ(mapOpened, 1);
    // In level mode the callback is taken instead of the chooser, so the chooser's count stays
    // where the endless run left it.
    EXPECT_EQ(scene.controller->chooseModeShown, shownBefore + 1);
}

TEST_F(WindowsTest, ATallScreenScalesTheCanvasByItsWidth) {
    auto* usual = scene.root->AddComponent<CanvasScaleSetter>();
    Frames(1);
    // A match of 1 scales the canvas by the screen's height, 0 by its width.
    EXPECT_EQ(usual->matchWidthOrHeight, 1);
    // The aspect is set by hand on the controller, so no real window of that shape is needed.
    scene.controller->screenAspect = 2.1f;
    auto* later = scene.root->AddComponent<CanvasScaleSetter>();
    Frames(1);
    EXPECT_EQ(later->matchWidthOrHeight, 0);
}

}  // namespace
