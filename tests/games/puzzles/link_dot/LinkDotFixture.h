/*
 * Drives the puzzle one frame at a time and reads the outcome back from the live scene objects,
 * the recorded calls and the log. After set-up a test loads the scene through PlayNormal,
 * PlayChallenge or RunAlone; the pointer helpers and most counters need that first, because they
 * go through the scene's camera and controllers. Pointer helpers inject a state and then step
 * frames, since nothing in the game moves between steps. Counters look at the scene afresh on each
 * call and leave out effects and lines already marked for destruction.
 */
#pragma once
// Link-Dot on the headless clock: under the real master scene (game controller, player data, UI root,
// the shared end screens) over an in-memory store with recording analytics and audio, a seeded random
// source and a set wall clock; or the scene on its own. Lines are drawn with the pointer held and moved
// frame by frame, in world units converted through the scene's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "core/catalogue/ListLevels.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/common/PhysicsLayers.h"
#include "games/common/SceneKit.h"
#include "games/puzzles/link_dot/LinkDotData.h"
#include "games/puzzles/link_dot/LinkDotGameplayController.h"
#include "games/puzzles/link_dot/LinkDotLevel.h"
#include "games/puzzles/link_dot/LinkDotScenes.h"
#include "games/puzzles/link_dot/OrnDrawing.h"
#include "games/puzzles/link_dot/UIConnectDot.h"
#include "platform/Platform.h"
#include "platform/ads/MediationSdk.h"
#include "platform/device/Device.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/MasterSceneFixture.h"
#include "support/TestState.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

class LinkDotTest : public MasterSceneFixture {
protected:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CONNECT_DOT;
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kScreenWidth, kScreenHeight);
        // The loads below ask for the scene by key, so it is registered before any of them can
        // run.
        RegisterLinkDotScenes();
    }
    void PlayNormal() {
        Game()->LoadOnlyLevel(ToInt(kLevel));
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    void PlayChallenge(int campaignLevel = 3) {
        // The displayed campaign level and the level loaded are set separately: by default the
        // player data shows 3 while the loaded level is kLevel. Both are in place before the load
        // begins.
        Data()->SetDisplayLevel(campaignLevel);
        Data()->SetDataLevel(ToInt(kLevel));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
    }
    void RunAlone(int level = 0) {
        // The level index travels through the stored preference, so it is written before the load
        // starts.
        engine::Prefs::SetInt("LvlConnect", level);
        // Single mode replaces the running scene, so a test can call this again for each of its
        // cases and begin with no lines drawn.
        engine::SceneManager::LoadSceneAsync(SceneKeyOf(kLevel), engine::LoadSceneMode::Single);
        Frames(3);
    }
    void GoHome() {
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }

    static LinkDotGameplayController* Ctl() { return LinkDotGameplayController::Ins.get(); }
    static LevelLinkDotController* Level() { return LevelLinkDotController::Ins.get(); }
    static Ornithal::ORN_DrawingManager* Manager() { return Ornithal::ORN_DrawingManager::Instance(); }
    static UIConnectDot* Panel() { return Ctl()->uIConnectDot.get(); }
    static std::vector<DotElement*> Dots() {
        // Without a level the list is empty, so DotAt gives null and Connected gives 0 instead of
        // following a null pointer.
        return Level() ? Level()->gameObject()->GetComponentsInChildren<DotElement>(true)
                       : std::vector<DotElement*>{};
    }
    static DotElement* DotAt(Vector2 at) {
        // Compares world positions with a small tolerance, as they are floats. The result is null
        // when no dot lies there, so callers check it before use.
        for (DotElement* dot : Dots())
            if (Vector2::Distance(dot->transform()->position(), at) < 0.01f) return dot;
        return nullptr;
    }
    static int Connected() {
        int n = 0;
        // Counts dots, not pairs: one joined pair gives 2.
        for (DotElement* dot : Dots()) n += dot->IsDone() ? 1 : 0;
        return n;
    }
    static int LinesKept() {
        int n = 0;
        // The list can hold emptied entries, lines about to be destroyed and the line still being
        // drawn; none of these is a kept line.
        for (auto& line : Manager()->drawingList)
            if (line && !line->IsDestroyPending() && line.get() != Manager()->currentDrawing.get()) ++n;
        return n;
    }
    // The success bursts (with particles) and failure notices now under the manager.
    static int Effects(bool bursts) {
        int n = 0;
        for (engine::Transform* child : Manager()->transform()->children()) {
            engine::GameObject* object = child->gameObject();
            // Success bursts and failure notices both carry this component, which sets them apart
            // from the manager's other children.
            if (object->IsDestroyPending() || !object->GetComponent<Ornithal::AutoDestroyNoti>()) continue;
            const bool burst = object->GetComponentInChildren<engine::ParticleSystem>() != nullptr;
            // Counts the object when its sort is the one asked for: with bursts false, an object
            // without particles compares false == false and adds 1, while one with particles adds
            // 0.
            n += burst == bursts ? 1 : 0;
        }
        return n;
    }
    static int Bursts() { return Effects(true); }
    static int Notices() { return Effects(false); }
    static const LinkDotData& Authored() {
        // Read on the first call and then shared by all tests in the process, so the returned
        // reference stays valid from one test to the next.
        static const LinkDotData data = LoadLinkDotData(kLinkDotDataFile);
        return data;
    }

    // ---- time and the pointer ----

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Sixty frames make a second, rounded to the nearest whole frame: 0.85 s gives 51 frames, and
    // 0.01 s gives 0.6, so 1.
    static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    static void Seconds(double seconds) { Frames(FramesOf(seconds)); }
    static Vector2 Screen(Vector2 world) {
        const Vector3 s = minigame::MainCamera()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static void Press(Vector2 world) {
        engine::Input::InjectPointer(Screen(world), true);
        Frames(1);
    }
    static void MoveTo(Vector2 world, int frames = 1) {
        // The same input as Press: the pointer is down at the new place, so a call with no press
        // before it starts one.
        engine::Input::InjectPointer(Screen(world), true);
        Frames(frames);
    }
    static void Release(Vector2 world) {
        engine::Input::InjectPointer(Screen(world), false);
        Frames(1);
    }
    // Holds the pointer along the path in short steps; once the line has ended (on its partner, or in
    // failure) the finger stops there. At the end of the path the pointer gets a moment to catch up, then
    // the finger lifts (unless `lift` is false).
    static void Drag(const std::vector<Vector2>& path, bool lift = true, float step = 0.2f) {
        // The path needs at least one point. With just one, the pointer is pressed, held there for
        // up to 20 frames and then lifted.
        Press(path.front());
        const bool started = Manager() && Manager()->currentDrawing;
        // When the press started no line, this stays false and the whole path is walked. It also
        // keeps a null manager from being followed.
        const auto ended = [started] { return started && !Manager()->currentDrawing; };
        Vector2 at = path.front();
        for (size_t i = 1; i < path.size() && !ended(); ++i) {
            const Vector2 to = path[i];
            // Rounds up so that no move is longer than `step`: a leg of 1.5 at 0.2 gives 7.5, so 8
            // moves of 0.1875. A repeated point still gets one move.
            const int steps = std::max(1, static_cast<int>(std::ceil(Vector2::Distance(at, to) / step)));
            for (int s = 1; s <= steps && !ended(); ++s) {
                // Measured from the leg's start rather than the last position, so rounding does
                // not add up and the final move lands on the path's point.
                at = Vector2::Lerp(path[i - 1], to, static_cast<float>(s) / steps);
                MoveTo(at);
            }
        }
        for (int frame = 0; frame < 20 && !ended(); ++frame) MoveTo(at);
        // Where the finger really stopped, which is short of the path's end if the line ended
        // early.
        lastDragEnd = at;
        if (lift) Release(at);
    }
    static inline Vector2 lastDragEnd;

    // ---- what was reported ----

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int AdCalls(const std::string& operation, const std::string& argument) {
        return static_cast<int>(std::count(TalmorAdManager::recordedCalls.begin(),
                                           TalmorAdManager::recordedCalls.end(),
                                           TalmorAdManager::RecordedCall{operation, argument}));
    }
    static int RewardRequests(const std::string& placement) {
        int n = 0;
        // Matches the start of the argument only, so whatever follows the placement name is
        // ignored; AdCalls compares the whole argument.
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowAdsReward" && call.argument.rfind(placement, 0) == 0) ++n;
        return n;
    }
    // The rewarded video asked for last: watched until it pays, or closed after 2 s.
    static void WatchVideo(bool toTheEnd) {
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600))
            << "no video came up";
        engine::Runtime::StepSeconds(toTheEnd ? 6 : 2);
        // The video is closed by hand in both cases; only the time watched before this differs.
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        Frames(2);
    }
    // Presses and releases on the centre of a button: one frame down, one up.
    static void Tap(engine::Component* button) {
        // Comes first because the next check already follows the pointer.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is hidden";
        engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        // Without this frame the release would replace the press before the game had read it.
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    static int ClipsStarted(const std::string& clip) {
        int count = 0;
        // Covers everything recorded since the last Audio::ClearRecorded, so a test clears the
        // record before the step it measures.
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
        return count;
    }
    bool Logged(const std::string& part) const {
        // One entry containing the text is enough. Two calls may be satisfied by two different
        // entries.
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};
