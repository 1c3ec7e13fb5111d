#pragma once
// Draw line on the headless clock: under the real master scene (game controller, player data, UI root,
// the shared end screens) over an in-memory store with recording analytics, a seeded random source and
// a set wall clock; or the scene on its own. The bar is drawn with the pointer held and moved on the
// canvas, a frame at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "games/puzzles/draw_line/DrawLineData.h"
#include "games/puzzles/draw_line/DrawLineLevel.h"
#include "games/puzzles/draw_line/DrawLineScenes.h"
#include "games/puzzles/draw_line/LevelManagerDraw.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionTime.h"

class DrawLineTest : public MasterSceneFixture {
protected:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_DRAW_1_LINE;
    static constexpr const char* kKey = LevelManagerDraw::kLevelKey;
    using Vector2 = engine::Vector2;
    using GameState = DrawLine::GameState;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kScreenWidth, kScreenHeight);
        RegisterDrawLineScenes();
    }
    void PlayNormal(int level = 0) {
        if (level > 0) engine::Prefs::SetInt(kKey, level);
        Game()->LoadOnlyLevel(ToInt(kLevel));
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    void PlayChallenge(int level = 0) {
        if (level > 0) engine::Prefs::SetInt(kKey, level);
        Data()->SetDisplayLevel(17);
        Data()->SetDataLevel(ToInt(kLevel));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    // The scene on its own, no game controller: played as normal mode, nothing logged.
    static void RunAlone(int level = 1) {
        engine::Prefs::SetInt(kKey, level);
        engine::SceneManager::LoadSceneAsync(SceneKeyOf(kLevel), engine::LoadSceneMode::Single);
        Frames(3);
    }
    void GoHome() {
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    static LevelManagerDraw* Manager() { return LevelManagerDraw::Ins(); }
    static DrawLine::LevelController* Level() { return Manager() ? Manager()->currentLevel.get() : nullptr; }
    static const DrawLineData& Authored() {
        static const DrawLineData data = LoadDrawLineData(kDrawLineDataFile);
        return data;
    }
    static float Foot() { return Level()->transParentBar->anchoredPosition().y; }
    static float Fill(int line) {
        engine::Image* image = line == 1 ? Level()->imgLine1.get() : Level()->imgLine2.get();
        return image ? image->fillAmount : -1.f;
    }
    static std::string Shown() { return Level()->txtPercent->text; }

    // ---- time and the pointer, in canvas pixels ----

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    static void Pointer(Vector2 canvas, bool down) {
        engine::Input::InjectPointer(engine::UISystem::CanvasToScreen(canvas), down);
        Frames(1);
    }
    // A press on the open field (clear of the HUD and the outlines' text), the finger dragged to the
    // bar's foot + `length`, and the release there.
    static void DrawBar(float length, bool lift = true) {
        const float x = 540, y = Foot() + length;
        Pointer({x, 700}, true);
        Pointer({x, (700 + y) / 2}, true);
        Pointer({x, y}, true);
        Pointer({x, y}, true);
        if (lift) Pointer({x, y}, false);
    }
    static void DrawPercent(double percentOfTarget) {
        DrawBar(static_cast<float>(percentOfTarget / 100 * Level()->totalHeightTarget));
    }
    static bool PourEnded(int maxFrames = 1200) {
        return engine::Runtime::StepUntil([] { return Level()->gameState == GameState::END_GAME; }, maxFrames);
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    static void Tap(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        const Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
};
