#pragma once
// Script steps for the tap-correct games in the real app, for the end-to-end tests run in process:
// "wait_aligned" stands for the player's eye (it waits until the tool, or the bomb's live pointer, is
// well inside its hit radius, so the tap that follows is a real press that would strike), and
// "expect_count N" checks the game's count of successes.
#include <memory>
#include <string>

#include "engine/driver/ScriptSteps.h"
#include "games/arcade/tap_correct/TapCorrectBombManager.h"
#include "games/arcade/tap_correct/TapCorrectManagerDrill.h"
#include "games/arcade/tap_correct/TapCorrectShared.h"
#include "games/arcade/tap_correct/TapCorrectStarManager.h"
#include "ui/mission/MissionCount.h"

namespace tap_correct_steps {

// How close the judged point must be before the tap: a third of the radius leaves the frame between
// the look and the press plenty of room.
inline constexpr float kAimShare = 1.f / 3;

// The judged distance of the loaded game over its hit radius (1 is the edge); negative while taps are
// closed or no tap-correct game is loaded.
inline float AimRatio() {
    if (auto* star = TapCorrectStarManager::Ins.get())
        return star->isStopGame
                   ? -1
                   : tap_correct::PlanarDistance(*star->pointMoveUp, *star->pointCheck) / star->disCheck;
    if (auto* drill = TapCorrectManagerDrill::Ins.get())
        return drill->isStopGame ? -1
                                 : tap_correct::PlanarDistance(*drill->pointMoveUp, *drill->pointCheck) /
                                       TapCorrectManagerDrill::kHitRadius;
    if (auto* bomb = TapCorrectBombManager::Ins.get()) {
        if (bomb->isStopGame || bomb->numTapBomb >= static_cast<int>(bomb->tapBombs.size())) return -1;
        TapBomb* point = bomb->tapBombs[static_cast<size_t>(bomb->numTapBomb)].get();
        return tap_correct::PlanarDistance(*point->Pointer()->transform(), *point->pointCheck) /
               point->numCheck;
    }
    return -1;
}

// Waits until the aim is well inside the radius, or (to miss) far outside it.
inline engine::StepTick WaitForAim(bool inside) {
    auto frames = std::make_shared<int>(0);
    return [frames, inside] {
        const float ratio = AimRatio();
        if (ratio >= 0 && (inside ? ratio < kAimShare : ratio > 3)) return engine::StepResult::Ok();
        if (++*frames > 600)
            return engine::StepResult::Fail(inside ? "the tool never came over its target"
                                                   : "the tool never left its target");
        return engine::StepResult::Wait();
    };
}

inline void RegisterTapCorrectTestSteps() {
    // The game's count of successes, as the HUD counter shows it.
    engine::ScriptSteps::Register(
        "expect_count", [](const engine::ScriptLine& line, std::string& error) -> engine::StepTick {
            long long wanted = 0;
            if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], wanted)) {
                error = "expect_count needs N";
                return nullptr;
            }
            return [wanted] {
                MissionCount* counter = nullptr;
                if (auto* star = TapCorrectStarManager::Ins.get()) counter = star->missionCount.get();
                if (auto* drill = TapCorrectManagerDrill::Ins.get()) counter = drill->missionCount.get();
                if (!counter) return engine::StepResult::Fail("no counting tap-correct game is loaded");
                if (counter->numNow != wanted)
                    return engine::StepResult::Fail("the count is " + std::to_string(counter->numNow) +
                                                    ", not " + std::to_string(wanted));
                return engine::StepResult::Ok();
            };
        });
    engine::ScriptSteps::Register("wait_aligned",
                                  [](const engine::ScriptLine&, std::string&) { return WaitForAim(true); });
    engine::ScriptSteps::Register("wait_misaligned",
                                  [](const engine::ScriptLine&, std::string&) { return WaitForAim(false); });
}

}  // namespace tap_correct_steps
