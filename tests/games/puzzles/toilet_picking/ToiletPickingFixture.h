/*
 * Loads a fresh board for each test, puts a level made in memory on it and plays it through
 * simulated touches. SetUp has to bring up the scene before Play can hand its level to the
 * spawner, and the lookups for toilets and guests need a level that has been started. Everything
 * is reached through the manager's current instance, while the level data stays in the fixture.
 * Time moves only when frames are stepped, so a test decides exactly how far a drag, a flight or
 * an animation has come when it looks.
 */
#pragma once
// Toilet picking's play field on the headless clock, its scene run on its own: a level given as rows
// of toilets (0 free, 1 seated guest, 2 broken, 3 jumping guest), built with the real templates, and the
// player's drags done with the pointer pressed, moved and lifted frame by frame through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/helpers/InputHandler.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "games/common/MiniGame.h"
#include "games/common/SceneKit.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPickingBoard.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"
#include "support/MasterSceneFixture.h"

// A jumping guest's place and the toilet it jumps to.
struct Jumper {
    // Columns and rows count from 0. The digit at the starting cell should be 3 as well; MakeLevel
    // does not compare the two.
    int column, row, toColumn, toRow;
};

// A level from rows of digits, top row first ("0 1 0").
inline D_ToiletLevel MakeLevel(const std::vector<std::string>& rows, int guests,
                               std::vector<Jumper> jumpers = {}) {
    D_ToiletLevel level;
    level.sourceName = "test";
    level.numberOfGuest = guests;
    level.lvlRow = static_cast<int>(rows.size());
    std::vector<std::vector<int>> cells;
    for (const std::string& row : rows) {
        // Extraction skips spaces and stops at the end or at the first thing that is not a number,
        // so "0 x 1" would give a single cell.
        std::istringstream in(row);
        std::vector<int> values;
        int v = 0;
        while (in >> v) values.push_back(v);
        cells.push_back(values);
    }
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first; cells beyond that width are dropped.
    level.lvlColumn = static_cast<int>(cells.front().size());
    level.AutoSpawnMatrix();
    // The text is read as row then column, but the matrix is indexed column first: the 1 in a
    // single row "0 1 0" lands in matrixLvlArrange[1][0]. Digits are cast unchecked, so they must
    // be values of TypeToiletSlot.
    for (int r = 0; r < level.lvlRow; ++r)
        for (int c = 0; c < level.lvlColumn; ++c)
            level.matrixLvlArrange[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                static_cast<TypeToiletSlot>(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    // Records are keyed by the starting cell, so a second jumper given for the same cell replaces
    // the first.
    for (const Jumper& j : jumpers)
        level.dictSetup[level.KeyOf(j.column, j.row)] = InfoSetupSlot{
            TypeToiletSlot::OCCUPIED_BY_MOVING_NPC, j.column, j.row, InfoToiletSlot{j.toColumn, j.toRow, {}}};
    return level;
}

namespace toilet_test {
// A world point on the screen, through the scene's camera.
inline engine::Vector2 Screen(engine::Vector2 world) {
    const engine::Vector3 s = minigame::MainCamera()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}
// Presses on `from`, drags there in a few frames and lifts the finger at `to` (world points).
inline void DragWorld(engine::Vector2 from, engine::Vector2 to, int frames = 8) {
    // Every pointer change is followed by a stepped frame so that the game gets to see it. The
    // default drag takes ten frames: one for the press, eight moves and one for the lift.
    engine::Input::InjectPointer(Screen(from), true);
    engine::Runtime::StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // The cast keeps the division in floats; whole numbers would leave the finger at `from`
        // until the last step. From x = 0 to 4 in 8 frames it passes 0.5, 1, 1.5 and so on, and is
        // at `to` before it is lifted.
        engine::Input::InjectPointer(Screen(engine::Vector2::Lerp(from, to, static_cast<float>(i) / frames)),
                                     true);
        engine::Runtime::StepFrames(1);
    }
    engine::Input::InjectPointer(Screen(to), false);
    engine::Runtime::StepFrames(1);
}
}  // namespace toilet_test

class ToiletPickingTest : public MasterSceneFixture {
protected:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    static constexpr const char* kSceneKey = "ToiletPickingUnit";

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        toilet_picking::RegisterToiletPickingTemplates();
        // The builder is stored under the key and runs on loading, so a test that loads the key
        // again gets a new board. Pointers taken from the old one must not be used after that.
        engine::SceneManager::RegisterScene(kSceneKey, [](engine::Scene&) {
            minigame::SceneKit kit =
                minigame::BuildSceneKit(toilet_picking::ToiletPickingDefinition(kSceneKey));
            toilet_picking::BuildToiletPickingBoard(kit);
        });
        engine::SceneManager::LoadSceneAsync(kSceneKey, engine::LoadSceneMode::Single);
        // Loading is asynchronous, so frames have to pass before there is a manager to ask for;
        // tests that reload the scene step the same three.
        Frames(3);
        ASSERT_NE(Manager(), nullptr);
    }

    // Builds `level` as the level manager starts a level, and lets a frame pass.
    void Play(const D_ToiletLevel& level) {
        general = ToiletGeneralData();
        general.arrLevels = {level};
        // The spawner needs its data before the level starts. The list holds one level, hence
        // index 0, and a reloaded scene has a new spawner, which is why this is set on every Play.
        Manager()->levelSpawner->dataGeneral = &general;
        Manager()->StartLevelAt(0);
        Frames(2);
    }

    static ToiletLevelManager* Manager() { return ToiletLevelManager::Instance.get(); }
    static Toilet* At(int column, int row = 0) { return Manager()->ToiletAt(column, row); }
    // Counts only the player's guests, since seated and jumping ones have their own lists; at()
    // throws on an index that was not made.
    static GuestPlayer* Player(size_t i) { return Manager()->listGuestPlayer.at(i).get(); }
    static WaitingRoom* Room() { return Manager()->levelSpawner->waitingRoom.get(); }
    static std::string State(const Guest* guest) { return guest->Anim()->animator->CurrentStateName(); }
    static bool Bubble(const Guest* guest) { return guest->thinkingObject->activeSelf(); }
    static bool Content(const Guest* guest) { return guest->approveObjects[0]->activeSelf(); }
    static bool InputOn() { return Manager()->InteractManager()->inputHandler->gameObject()->activeSelf(); }
    static Vector2 WorldXY(const engine::Transform* t) { return {t->position().x, t->position().y}; }

    // ---- time and the pointer ----
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.22 s is 13.2 frames and steps 13.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static Vector2 Screen(Vector2 world) { return toilet_test::Screen(world); }
    static void DragWorld(Vector2 from, Vector2 to, int frames = 8) {
        toilet_test::DragWorld(from, to, frames);
    }
    // The press lands where the guest stands now, so the guest must be one that can be picked up
    // and input must be on.
    static void Drop(const Guest* guest, const Toilet* toilet) {
        DragWorld(WorldXY(guest->transform()), WorldXY(toilet->transform()));
    }
    static void DropInRoom(const Guest* guest) {
        // The point only has to hit the room and does not choose the place: with this same offset
        // one guest takes arrSlots[0] and another returns to arrSlots[2].
        DragWorld(WorldXY(guest->transform()), WorldXY(Room()->transform()) + Vector2{5.5f, -1.6f});
    }
    // Counts over the whole recording, so a test after one action's sounds subtracts the count
    // taken before it. A short prefix such as "sfx_toilet_" gathers the relief, wrong and jump
    // clips together.
    static int ClipsStarted(const std::string& prefix) {
        int count = 0;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.clip.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    int Wins() const {
        return static_cast<int>(
            std::count(Manager()->endgameResults.begin(), Manager()->endgameResults.end(), LevelResult::Win));
    }

    // A member and not a local of Play, because the spawner keeps a plain pointer to it after Play
    // has returned.
    D_ToiletGeneral general;
};
