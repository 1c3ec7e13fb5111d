/*
 * Gives test scripts four commands that enter games and show lobby messages or popups without
 * pressing buttons. Each works in two phases: the function checks the line's arguments and returns
 * nullptr with an error text, or returns a closure that does the work when the step runs. The
 * closures look up GameManager only then, so a line can be parsed before the master scene exists,
 * and they keep copies of their arguments.
 */
#include "app/test_scenes/TestSteps.h"

#include "core/game_manager/GameManager.h"
#include "engine/driver/ScriptSteps.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/UiController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

// The shared null check for steps that need just the controller. Ok means that `act` ran, not that
// a load it began has finished.
engine::StepResult WithController(const std::function<void(GameManager&)>& act) {
    GameManager* controller = GameManager::Instance.get();
    if (!controller)
        return engine::StepResult::Fail("no game controller yet (the master scene is not loaded)");
    act(*controller);
    return engine::StepResult::Ok();
}

engine::StepTick PlayGame(const engine::ScriptLine& line, std::string& error) {
    long long id = 0;
    // "play_game 7" gives id 7; a missing, extra or non-numeric argument is refused before the
    // step can run.
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], id)) {
        error = "play_game needs a mini-game ID";
        return nullptr;
    }
    return [id] {
        return WithController([id](GameManager& controller) {
            // The mode goes first, since a game reads typeLevelPlay when it starts: TestMiniGame
            // decides by it whether to start the clock.
            controller.typeLevelPlay = TypeLevelPlay::NORMAL;
            controller.LoadOnlyLevel(static_cast<int>(id));
        });
    };
}

engine::StepTick PlayChallenge(const engine::ScriptLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "play_challenge takes no arguments";
        return nullptr;
    }
    return [] {
        return WithController([](GameManager& controller) {
            // As the list's challenge button does: the list closes, the campaign starts, the bars hide.
            UiController* ui = controller.uiController.get();
            if (ui && ui->UIChooseLevel) ui->UIChooseLevel->Show(false, false);
            // Set before the campaign load for the same reason as in PlayGame.
            controller.typeLevelPlay = TypeLevelPlay::CHALLENGE;
            controller.LoadLevelBeginChallenge();
            if (ui && ui->UiTop) {
                ui->UiTop->ToggleTopStar(false);
                ui->UiTop->ToggleTopAvatar(false);
            }
            if (ui && ui->NavigationBar) ui->NavigationBar->gameObject()->SetActive(false);
        });
    };
}

// Screens the app keeps closed until their mini-game exists, opened as their callers would.
engine::StepTick ShowLobbyPopup(const engine::ScriptLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error =
            "show_lobby_popup needs a lobby popup field: UiPopupNewMode, UiPopupNewChapter, "
            "UiPopUpTryMode or UiPopUpTryModeUnlock";
        return nullptr;
    }
    // Only the number of arguments is checked up front; the name is matched when the step runs,
    // against the popups the UI holds then.
    const std::string name = line.args[0];
    return [name] {
        GameManager* controller = GameManager::Instance.get();
        UiController* ui = controller ? controller->uiController.get() : nullptr;
        if (!ui) return engine::StepResult::Fail("no UI root yet");
        UICanvas* popup = nullptr;
        if (name == "UiPopupNewMode") popup = ui->UiPopupNewMode.get();
        if (name == "UiPopupNewChapter") popup = ui->UiPopupNewChapter.get();
        if (name == "UiPopUpTryMode") popup = ui->UiPopUpTryMode.get();
        if (name == "UiPopUpTryModeUnlock") popup = ui->UiPopUpTryModeUnlock.get();
        // Covers both an unknown name and a known popup whose field is empty.
        if (!popup) return engine::StepResult::Fail("no lobby popup " + name);
        popup->Show(true, true);
        // This popup also gets an Init once it is shown. Its field was the source of `popup`, so
        // it is not null here.
        if (name == "UiPopUpTryModeUnlock") ui->UiPopUpTryModeUnlock->Init();
        return engine::StepResult::Ok();
    };
}

engine::StepTick PopupText(const engine::ScriptLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "popup_text needs one text (quote it)";
        return nullptr;
    }
    const std::string text = line.args[0];
    return [text] {
        return WithController([text](GameManager& controller) {
            if (controller.uiController) controller.uiController->PopupText(text);
        });
    };
}

}  // namespace

void RegisterTestSteps() {
    engine::ScriptSteps::Register("show_lobby_popup", ShowLobbyPopup);
    engine::ScriptSteps::Register("popup_text", PopupText);
    engine::ScriptSteps::Register("play_game", PlayGame);
    engine::ScriptSteps::Register("play_challenge", PlayChallenge);
}
