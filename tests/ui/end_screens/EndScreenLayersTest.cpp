// Where the shared screens draw: above the game's play field, below the UI root (its HUDs, emoji, top
// bar and award panels) and far below the loading cover.
#include "EndScreenFixture.h"
#include "engine/driver/CoreSteps.h"
#include "ui/end_screens/EndScreenLayers.h"

namespace {
// Opens the four shared end screens and the loading cover over a running probe game and compares
// where their canvases fall in the UI system's drawing order. DrawPosition turns an object into an
// index in that order, where a higher index is drawn later and so on top. The other tests look up
// the screens' parts by path, and check that the factories return null once the templates are
// cleared.
constexpr int kGame = 14;

// Finds the canvas the object belongs to, then the canvas that one is sorted by, and returns its
// index in the sorted list. The result is -1 when there is no such canvas or it is not in the
// list.
int DrawPosition(const engine::GameObject* object) {
    const engine::Canvas* own = object->GetComponentInParent<engine::Canvas>(true);
    const engine::Canvas* sorting = own ? own->sortingCanvas() : nullptr;
    auto sorted = engine::UISystem::SortedCanvases();
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] == sorting) return static_cast<int>(i);
    return -1;
}
}  // namespace

class EndScreenLayersTest : public EndScreenTest {};

TEST_F(EndScreenLayersTest, ScreensDrawAboveThePlayFieldAndBelowTheUiRoot) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayNormal(kGame);
    ASSERT_NE(game, nullptr);
    game->uiGameWin->Show(true, true);
    game->uiGameLose->Show(true);
    game->uiLoseNormal->Show(true);
    game->uiLoseHighscore->Show(true);
    Ui()->OpenLoading(true);
    Frames(1);

    const int field = DrawPosition(engine::GameObject::Find("PlayField"));
    const int countdown = DrawPosition(game->missionTime->gameObject());
    const int counter = DrawPosition(game->missionCount->gameObject());
    const int uiRoot = DrawPosition(Ui()->gameObject());
    const int cover = DrawPosition(Ui()->Loading->gameObject());
    // A missing canvas gives -1, which would pass a less-than check. With the lowest position
    // known to be found, the chain of comparisons below proves the others were found too.
    ASSERT_GE(field, 0);
    EXPECT_LT(field, countdown);
    EXPECT_LT(field, counter);
    for (const engine::GameObject* screen :
         {game->uiGameWin->gameObject(), game->uiGameLose->gameObject(), game->uiLoseNormal->gameObject(),
          game->uiLoseHighscore->gameObject()}) {
        const int at = DrawPosition(screen);
        EXPECT_GT(at, countdown) << screen->name << " covers the countdown";
        EXPECT_LT(at, uiRoot) << screen->name << ": the top bar's stars fly over it";
        EXPECT_LT(at, cover) << screen->name;
    }
    // Compares the sorting orders themselves, so the positions above cannot be right merely
    // through a tie.
    EXPECT_LT(kEndScreenSortingOrder, Ui()->GetComponent<engine::Canvas>()->sortingOrder);
}

TEST_F(EndScreenLayersTest, ScriptsFindEveryFieldByItsName) {
    Launch({kGame});
    EndScreenProbeGame* game = PlayChallenge(2, kGame);
    ASSERT_NE(game, nullptr);
    game->uiGameWin->Show(true, true);
    Frames(2);
    for (const char* path : {"UIGameWin/btnHome", "UIGameWin/btnSetting", "objUI/Card/btnNextChallenge",
                             "objUI/Card/btnSavePhoto", "Card/txtLikes", "Frame/Icon", "MissionTime/txtTime",
                             "MissionCount/txtMission", "MissionCount/txtNumNowMission"})
        EXPECT_NE(engine::FindByPathSuffix(path), nullptr) << path;
    game->uiGameLose->Show(true);
    for (const char* path : {"UIGameLose/Card/btnKeepGoing", "UIGameLose/Card/btnNoThanks",
                             "UIGameLose/Card/btnMoreGames", "UIGameLose/btnMoreSetting"})
        EXPECT_NE(engine::FindByPathSuffix(path), nullptr) << path;
}

TEST_F(EndScreenLayersTest, AnUnregisteredTemplateGivesNoScreen) {
    // SetUp registered the templates, so this takes them away again; no scene is needed to ask for
    // a screen.
    engine::Templates::Clear();
    EXPECT_EQ(InstantiateUIGameWin(), nullptr);
    EXPECT_EQ(InstantiateMissionTime(), nullptr);
}
