// The mode's panel (progress, Build badge, hide-UI view, Back after viewing) and the chapter list (rows
// popping in, locked and completed chapters, choosing one).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/decoration/DecorFixture.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "services/ads/TalmorAdManager.h"

namespace {

// Works the mode's panel and the chapter list through their buttons, then reads back texts, fill,
// badges and active flags. The colour helpers serve the contrast test: SeenAt lays the graphics of
// a canvas over one another at the middle of a text, and Contrast compares the two colours it
// returns. Progress is written to the store before the launch or while the mode is open; the panel
// picks up a change on a timer, so such tests wait a little or show the panel again before reading
// it.
bool Active(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
}

// ---------------- what a locked chapter's text reads against ----------------

double Luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((static_cast<double>(v) + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour always goes on top of the fraction, so the order of the arguments does not
// matter. Black against white gives 1.05 / 0.05 = 21, and equal colours give 1.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends by the alpha of the top colour and takes the lower one as opaque, so the result is opaque
// too. Black at alpha 0.5 over white gives a grey of 0.5.
engine::Color Over(engine::Color under, engine::Color top) {
    return {under.r + (top.r - under.r) * top.a, under.g + (top.g - under.g) * top.a,
            under.b + (top.b - under.b) * top.a, 1};
}

// The text's colour and the colour around it as the screen shows them at the middle of `text`: the
// shown graphics of its canvas (drawn in hierarchy order) whose rectangles hold that point, laid over
// one another; one drawn after the text (a veil) lies over both.
struct Seen {
    // Both are final, opaque colours: the ink already includes the text's own alpha and any veil
    // drawn above it.
    engine::Color ink, behind;
};
Seen SeenAt(const engine::Text* text) {
    const engine::Vector2 point = text->rectTransform()->ScreenCenter();
    // Black stands in for the screen until a graphic covers the point. The ink is replaced as soon
    // as the walk reaches the text.
    Seen seen{text->color, {0, 0, 0, 1}};
    bool reached = false;
    std::vector<const engine::Transform*> walk{text->canvas()->transform()};
    while (!walk.empty()) {
        const engine::Transform* at = walk.back();
        walk.pop_back();
        // The children have not been pushed yet, so this skips the whole hidden branch.
        if (!at->gameObject()->activeInHierarchy()) continue;
        for (const auto* graphic : at->gameObject()->GetComponents<engine::Graphic>()) {
            if (graphic == text) {
                reached = true;
                // The text blends with what has been drawn so far, so this must happen at its own
                // place in the drawing order.
                seen.ink = Over(seen.behind, text->color);
                continue;
            }
            // Other texts are passed over because a text's rectangle is mostly empty: it would
            // cover the point with ink that is not there.
            if (!graphic->enabled() || dynamic_cast<const engine::Text*>(graphic)) continue;
            engine::Vector2 c[4];
            graphic->rectTransform()->GetScreenCorners(c);
            // The box around all four corners is used, so the order of the corners and a flipped
            // rectangle make no difference.
            const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
            const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
            const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
            const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
            if (!engine::Rect{x0, y0, x1 - x0, y1 - y0}.Contains(point)) continue;
            // Only the tint of a graphic counts here; the pixels of its sprite are not sampled.
            seen.behind = Over(seen.behind, graphic->color);
            // Once the text has been passed, whatever covers the point lies over the letters as
            // well as the background, and darkens both.
            if (reached) seen.ink = Over(seen.ink, graphic->color);
        }
        // Pushed last to first, so the first child comes off the stack first and the walk follows
        // the drawing order.
        for (int i = at->childCount() - 1; i >= 0; --i) walk.push_back(at->GetChild(i));
    }
    // A hidden text is never reached and its ink would be unblended, so the check fails here and
    // not later with a misleading ratio.
    EXPECT_TRUE(reached) << text->gameObject()->name << " is not drawn in its canvas";
    return seen;
}

// A locked chapter's number and name stand over its lock's dark veil; they read at 4.5 : 1 or better.
TEST_F(DecorTest, ALockedChaptersNumberAndNameReadAtFourAndAHalfToOneOrBetter) {
    Launch();
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnStory->gameObject());
    // The rows pop in from scale zero, so the colours are read only once they stand at full size.
    Seconds(1);
    int locked = 0;
    for (const auto& item : Story()->arrItems) {
        // The list has five rows for three chapters, and the spare ones are hidden.
        if (!item->gameObject()->activeInHierarchy()) continue;
        const bool isLocked = item->lockObject->activeSelf();
        locked += isLocked;
        // An open chapter's lines are large bold type (44 and 50 reference pixels), for which 3 : 1 reads.
        const double least = isLocked ? 4.5 : 3;
        for (const engine::Text* text : {item->txtTitle.get(), item->txtDes.get()}) {
            const Seen seen = SeenAt(text);
            EXPECT_GE(Contrast(seen.ink, seen.behind), least)
                << item->gameObject()->name << "/" << text->gameObject()->name << " \"" << text->text
                << "\" in " << seen.ink.r << "," << seen.ink.g << "," << seen.ink.b << " over "
                << seen.behind.r << "," << seen.behind.g << "," << seen.behind.b;
        }
    }
    // Guards the loop: if no row were locked, the stricter ratio would never have been tried.
    EXPECT_EQ(locked, 2) << "the second and third chapters wait behind the first";
}

// Every chapter of the shipped files has a picture for the list and the new-chapter screen, not a
// plain square.
TEST_F(DecorTest, EveryChapterHasItsOwnPicture) {
    Launch();
    std::vector<std::string> seen;
    for (const auto& chapter : Manager()->DataGeneral()->GetChapterInfos()) {
        EXPECT_TRUE(engine::DrawnSprites::Has(chapter->iconChapter)) << chapter->chapterName;
        // Looks among the names gathered so far, before this one is added, so a picture used twice
        // is caught at its second chapter.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), chapter->iconChapter), 0) << chapter->chapterName;
        seen.push_back(chapter->iconChapter);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DecorTest, ThePanelShowsTheBuildProgressAndRefreshesItEveryTenthOfASecond) {
    LobbyDecorDataManager::SetObjectUnlocked(0, 0);
    Launch();
    OpenLobby();
    OpenDecor();
    EXPECT_EQ(Panel()->txtProgressBuild->text, "1/7");
    // One object of seven is built, so the bar is filled to 1/7, about 0.143.
    EXPECT_NEAR(Panel()->imgProgressBuild->fillAmount, 1.f / 7, 1e-5);
    LobbyDecorDataManager::SetObjectUnlocked(0, 1);
    Frames(3);  // under a tenth of a second since a refresh may have run: not yet, or just now
    Seconds(0.12);
    EXPECT_EQ(Panel()->txtProgressBuild->text, "2/7");
    EXPECT_TRUE(Active(Panel()->btnBuild));
    EXPECT_TRUE(Active(Panel()->btnStory));
    EXPECT_TRUE(Active(Panel()->btnTurnOffUi));
    EXPECT_FALSE(Active(Panel()->btnBackToStory));
}

TEST_F(DecorTest, TheBuildButtonIsOfferedWhileTheChapterHasSomethingLeft) {
    Launch();
    OpenLobby();
    OpenDecor();
    UiDecorBuild* build = Manager()->UiDecorBuild.get();
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(Active(Panel()->btnBuild));
    Tap(Panel()->btnBuild->gameObject());
    EXPECT_TRUE(build->IsShow());
    // The data says "Cosy Bedroom"; the title shows it in capitals.
    EXPECT_EQ(build->txtTitle->text, "COSY BEDROOM");
    build->Show(false, false);
    // Turning the panel's buttons off takes the tab bar away with them.
    Panel()->ToggleInteractable(false);
    EXPECT_FALSE(Active(Panel()->btnBuild));
    EXPECT_FALSE(Active(Panel()->btnStory));
    EXPECT_FALSE(Bar()->objectNavBar->activeSelf());
    Panel()->ToggleInteractable(true);
    EXPECT_TRUE(Active(Panel()->btnBuild));
    CompleteChapter(0);
    // Shown again because a finished chapter must not get its Build button back when the panel
    // reopens.
    Panel()->Show(true, true);
    EXPECT_FALSE(Active(Panel()->btnBuild));
}

// The badges of the panel and of the tab bar look at the build group only.
TEST_F(DecorTest, TheBuildBadgesLookOnlyAtTheBuildGroup) {
    Launch();
    // Object 1 is cheap, but it is offered only after object 0.
    UseChapters({MakeChapter(0, {10, 2}, {{0}, {1}})});
    // Five stars would pay for object 1 at 2, but only object 0 at 10 is on offer, so both badges
    // stay off.
    SetStars(5);
    OpenLobby();
    EXPECT_FALSE(Shown(Bar()->notiStory));
    OpenDecor();
    EXPECT_FALSE(Panel()->notiBuild->activeSelf());
    EXPECT_FALSE(Manager()->IsAbleToUnlockAtLeastOneObject(0));

    // With object 0 built the second group is on offer, and its price of 2 is within the 5 stars.
    LobbyDecorDataManager::SetObjectUnlocked(0, 0);
    // Longer than the panel's refresh of a tenth of a second, so the badge has had time to change.
    Seconds(0.2);
    EXPECT_TRUE(Panel()->notiBuild->activeSelf());
    EXPECT_TRUE(Manager()->IsAbleToUnlockAtLeastOneObject(0));
    TapTab(TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Shown(Bar()->notiStory));

    LobbyDecorDataManager::SetObjectUnlocked(0, 1);  // all built: off, stars to spare
    SetStars(100);
    // Asked for directly, because the object and the stars were changed with no tab change in
    // between.
    Bar()->CheckNotiStory();
    EXPECT_FALSE(Shown(Bar()->notiStory));
    OpenDecor();
    EXPECT_FALSE(Panel()->notiBuild->activeSelf());
    EXPECT_EQ(Panel()->txtProgressBuild->text, "2/2");
}

TEST_F(DecorTest, HidingTheButtonsAndBringingThemBackOffersTheInterstitialEachTime) {
    Launch();
    OpenLobby();
    OpenDecor();
    // Forgets the calls recorded while getting here, so the count at the end covers the two rounds
    // only.
    TalmorAdManager::ClearRecorded();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Tap(Panel()->btnTurnOffUi->gameObject());
        EXPECT_FALSE(Active(Panel()->btnStory));
        // The button that hides the others must stay, since it is also the one that brings them
        // back.
        EXPECT_TRUE(Active(Panel()->btnTurnOffUi));
        EXPECT_FALSE(Bar()->objectNavBar->activeSelf());
        EXPECT_FALSE(Ui()->UiTop->objAvatar->activeSelf());
        Tap(Panel()->btnTurnOffUi->gameObject());
        EXPECT_TRUE(Active(Panel()->btnStory));
        EXPECT_TRUE(Bar()->objectNavBar->activeSelf());
        EXPECT_TRUE(Ui()->UiTop->objAvatar->activeSelf());
    }
    // Four taps give two records: one for each round of hiding and bringing back, not one for each
    // tap.
    const AdCallRecord offer{"ShowInterstitialInGameFruit", "inter_show_in_decor"};
    EXPECT_EQ(std::count(TalmorAdManager::recordedCalls.begin(), TalmorAdManager::recordedCalls.end(), offer),
              2);
}

TEST_F(DecorTest, TheChapterListPopsItsRowsInOneAfterAnotherAndHidesTheSpareRows) {
    Launch();
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnStory->gameObject());
    const double opened = engine::Time::time - engine::Time::deltaTime;  // the frame the tap landed
    ASSERT_TRUE(Story()->IsShow());
    ASSERT_EQ(Story()->arrItems.size(), 5u);
    // A value of -1 means that the row has not been seen to grow yet, so only its first frame
    // above scale zero is noted.
    std::vector<double> started(5, -1);
    double markerStarted = -1;
    for (int frame = 0; frame < 60; ++frame) {
        for (size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && Story()->arrItems[i]->transform()->localScale().x > 0)
                started[i] = engine::Time::time - opened;
        if (markerStarted < 0 && Story()->objComingSoon->transform()->localScale().x > 0)
            markerStarted = engine::Time::time - opened;
        // Stepped after the reading, so a row that starts in the very frame of the tap is still
        // noted at about 0.
        Frames(1);
    }
    // Rows start at 0, 0.1 and 0.2 seconds, and the marker follows at 0.3 as a fourth row would.
    // The tolerance leaves room for whole frames.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(started[i], 0.1 * static_cast<double>(i), 0.05) << i;
    EXPECT_NEAR(markerStarted, 0.3, 0.05);
    EXPECT_FALSE(Story()->arrItems[3]->gameObject()->activeSelf());
    EXPECT_FALSE(Story()->arrItems[4]->gameObject()->activeSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Story()->arrItems[i]->transform()->localScale().x, 1.f);

    ItemDecorStory* first = Story()->arrItems[0].get();
    // Titles count from 1, so the chapter with index 0 reads as chapter 1.
    EXPECT_EQ(first->txtTitle->text, "CHAPTER 1");
    EXPECT_EQ(first->txtDes->text, "COSY BEDROOM");
    EXPECT_FALSE(first->lockObject->activeSelf());
    EXPECT_TRUE(Story()->arrItems[1]->lockObject->activeSelf());
    EXPECT_EQ(Story()->arrItems[2]->txtTitle->text, "CHAPTER 3");
    // The marker stands one row below the last chapter.
    const float step =
        engine::ui::GetRectTransform(Story()->arrItems[1]->gameObject())->anchoredPosition().y -
        engine::ui::GetRectTransform(first->gameObject())->anchoredPosition().y;
    // The step is measured between the first two rows and keeps its sign, so the check follows the
    // layout and not a fixed distance.
    EXPECT_NEAR(engine::ui::GetRectTransform(Story()->objComingSoon.get())->anchoredPosition().y,
                engine::ui::GetRectTransform(Story()->arrItems[2]->gameObject())->anchoredPosition().y + step,
                0.01f);
}

TEST_F(DecorTest, ALockedChapterCannotBeChosenFromTheList) {
    Launch();
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnStory->gameObject());
    Seconds(1);
    ItemDecorStory* locked = Story()->arrItems[1].get();
    EXPECT_FALSE(locked->btnChoose->gameObject()->activeSelf());
    // The button is hidden, so calling its handler is the only way to show that the handler
    // refuses by itself.
    locked->OnClickBtnChoose();  // even asked directly
    Seconds(2);
    EXPECT_TRUE(Story()->IsShow());
    EXPECT_EQ(ShownChapter(), 0);
    EXPECT_EQ(LobbyDecorDataManager::GetCurrentChapter(), 0);
}

TEST_F(DecorTest, ACompletedChapterOpensForViewingAndBackRestoresTheButtonsAndBars) {
    // Chapter 1 is made the current one, so viewing chapter 0 really has to change the room.
    SeedChapterZeroDone(7);
    Launch();
    OpenLobby();
    OpenDecor();
    ASSERT_EQ(ShownChapter(), 1);
    Tap(Panel()->btnStory->gameObject());
    Seconds(1);
    ItemDecorStory* done = Story()->arrItems[0].get();
    EXPECT_TRUE(done->completedObject->activeSelf());
    ASSERT_TRUE(done->btnView->gameObject()->activeSelf());
    Tap(done->btnView->gameObject());
    Seconds(2);
    EXPECT_FALSE(Story()->IsShow());
    EXPECT_EQ(ShownChapter(), 0);
    // Viewing a finished chapter also stores it as the current choice.
    EXPECT_EQ(LobbyDecorDataManager::GetCurrentChapter(), 0);
    EXPECT_TRUE(Panel()->IsShow());
    EXPECT_FALSE(Active(Panel()->btnStory));
    EXPECT_FALSE(Active(Panel()->btnTurnOffUi));
    EXPECT_FALSE(Active(Panel()->btnBuild));
    // Back takes the place of the other buttons while a finished chapter is being viewed, and the
    // bars stay hidden until it is tapped.
    EXPECT_TRUE(Active(Panel()->btnBackToStory));
    EXPECT_FALSE(Bar()->objectNavBar->activeSelf());
    EXPECT_FALSE(Ui()->UiTop->objAvatar->activeSelf());
    EXPECT_EQ(Panel()->txtProgressBuild->text, "7/7");

    Tap(Panel()->btnBackToStory->gameObject());
    EXPECT_FALSE(Active(Panel()->btnBackToStory));
    EXPECT_TRUE(Active(Panel()->btnStory));
    EXPECT_TRUE(Active(Panel()->btnTurnOffUi));
    EXPECT_TRUE(Bar()->objectNavBar->activeSelf());
    EXPECT_TRUE(Ui()->UiTop->objAvatar->activeSelf());
}

TEST_F(DecorTest, TheListsBackReturnsToThePanelWithItsButtons) {
    Launch();
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnStory->gameObject());
    Seconds(1);
    Tap(Story()->btnBack->gameObject());
    EXPECT_FALSE(Story()->IsShow());
    EXPECT_TRUE(Panel()->IsShow());
    EXPECT_TRUE(Active(Panel()->btnStory));
    // Coming back without choosing a chapter is not viewing, so the panel keeps its usual buttons.
    EXPECT_FALSE(Active(Panel()->btnBackToStory));
    EXPECT_TRUE(Bar()->objectNavBar->activeSelf());
}

TEST_F(DecorTest, LeavingTheModeClosesEveryPanelAtOnce) {
    Launch();
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnStory->gameObject());
    Seconds(1);
    // No frame is stepped after this call, so the panels must close inside it; one that faded out
    // would still count as shown.
    Manager()->Toggle(false);
    EXPECT_FALSE(Story()->IsShow());
    EXPECT_FALSE(Panel()->IsShow());
    EXPECT_FALSE(Story()->gameObject()->activeSelf());
}

}  // namespace
