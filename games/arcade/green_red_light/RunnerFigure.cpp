/*
 * Dresses and animates a runner that has two figures, one showing at a time. SkinManagerSquid
 * decides which figure is active by which skeleton has the skin, and AniSquid sends animator
 * parameters to whatever is active, so the two work together without knowing each other.
 * SkinManagerAll does the same dressing for a single figure, and CheckSkinNames tests a skin list
 * against the rigs beforehand.
 */
#include "games/arcade/green_red_light/RunnerFigure.h"

#include <memory>

#include "engine/animation/RigData.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

// A hidden figure is passed over and keeps its old parameters. After a skin change swaps the
// figures, the state has to be set again for the new one to show it.
template <class F>
void AniSquid::ForActive(F&& apply) {
    for (const auto& animator : aniPlayer)
        if (animator && animator->gameObject()->activeInHierarchy()) apply(*animator);
}

void AniSquid::SetIsRunFront() {
    ForActive([](engine::Animator& a) {
        a.SetBool("isRunFront", true);
        a.SetBool("isRunSide", false);
    });
}
void AniSquid::SetIsRunSide() {
    ForActive([](engine::Animator& a) {
        a.SetBool("isRunFront", false);
        a.SetBool("isRunSide", true);
    });
}
void AniSquid::SetIsIdle() {
    ForActive([](engine::Animator& a) {
        a.SetBool("isRunFront", false);
        a.SetBool("isRunSide", false);
    });
}
// Both run flags go up along with isWin, a pair that neither run state sets. SetIsOnlyWin leaves
// them as they are.
void AniSquid::SetIsWin() {
    ForActive([](engine::Animator& a) {
        a.SetBool("isRunFront", true);
        a.SetBool("isRunSide", true);
        a.SetBool("isWin", true);
    });
}
void AniSquid::SetIsOnlyWin() {
    ForActive([](engine::Animator& a) { a.SetBool("isWin", true); });
}
void AniSquid::SetIsLose() {
    ForActive([](engine::Animator& a) {
        a.SetBool("isLose", true);
        a.SetBool("isRunFront", true);
        a.SetBool("isRunSide", true);
    });
}
void AniSquid::SetIsOnlyLose() {
    ForActive([](engine::Animator& a) { a.SetBool("isLose", true); });
}
void AniSquid::SetIsNotLose() {
    ForActive([](engine::Animator& a) { a.SetBool("isLose", false); });
}
void AniSquid::SetJUMP() {
    ForActive([](engine::Animator& a) { a.SetTrigger("JUMP"); });
}
void AniSquid::SetTriggerJump() {
    ForActive([](engine::Animator& a) { a.SetTrigger("Jump"); });
}
void AniSquid::EnableAni(bool isEnable) {
    ForActive([isEnable](engine::Animator& a) { a.SetEnabled(isEnable); });
}

namespace {
// The slots are reset after the skin is set, so that they fill from the new skin and not the
// former one.
void Wear(engine::WorldSkeleton* figure, const std::string& skin) {
    if (!figure) return;
    figure->SetSkin(skin);
    figure->ResetSlots();
}
}  // namespace

// A number outside the list changes nothing, numSkinNow included. The old figure is tried first,
// so it wins when both have the skin.
void SkinManagerSquid::ChangeSkin(int numChange) {
    if (numChange < 0 || numChange >= static_cast<int>(skinNames.size())) {
        engine::Log::Error("SkinManagerSquid '{}': no skin {} among {}", gameObject()->name, numChange,
                           skinNames.size());
        return;
    }
    const std::string& skin = skinNames[static_cast<size_t>(numChange)];
    if (skeletonMecanimOld && skeletonMecanimOld->HasSkin(skin)) {
        Wear(skeletonMecanimOld.get(), skin);
        if (skeletonMecanim) skeletonMecanim->gameObject()->SetActive(false);
        skeletonMecanimOld->gameObject()->SetActive(true);
    } else {
        // There is no HasSkin test on this side: a skin that neither figure has still brings up
        // the new one.
        if (skeletonMecanim) skeletonMecanim->gameObject()->SetActive(true);
        if (skeletonMecanimOld) skeletonMecanimOld->gameObject()->SetActive(false);
        Wear(skeletonMecanim.get(), skin);
    }
    numSkinNow = numChange;
}

void SkinManagerSquid::ChangeSkinRandom() {
    // An empty list has no valid number to draw, so it is caught before the draw.
    if (skinNames.empty()) {
        engine::Log::Warn("SkinManagerSquid '{}': no skin names, the figure keeps its skin", gameObject()->name);
        return;
    }
    ChangeSkin(engine::Random::Range(0, static_cast<int>(skinNames.size())));
}

void SkinManagerAll::ChangeSkin(int numChange) {
    if (numChange < 0 || numChange >= static_cast<int>(skinNames.size())) {
        engine::Log::Error("SkinManagerAll '{}': no skin {} among {}", gameObject()->name, numChange,
                           skinNames.size());
        return;
    }
    Wear(skeletonMecanim.get(), skinNames[static_cast<size_t>(numChange)]);
    numSkinNow = numChange;
}

void SkinManagerAll::ChangeSkinRandom() {
    if (skinNames.empty()) {
        engine::Log::Warn("SkinManagerAll '{}': no skin names, the figure keeps its skin", gameObject()->name);
        return;
    }
    ChangeSkin(engine::Random::Range(0, static_cast<int>(skinNames.size())));
}

// One rig with the skin is enough, since ChangeSkin can switch figures. The loop goes on after a
// failure, so one call logs all the bad names.
bool CheckSkinNames(const std::vector<std::string>& names, const std::vector<std::string>& rigs,
                    const std::string& source) {
    bool ok = !names.empty();
    if (!ok) engine::Log::Error("{}: the skin list is empty", source);
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& rig : rigs) {
            std::shared_ptr<const engine::RigData> data = engine::LoadRig(rig);
            // A rig that fails to load counts as not having the skin.
            found = found || (data && data->FindSkin(name));
        }
        if (!found) {
            engine::Log::Error("{}: skin '{}' is on none of its rigs", source, name);
            ok = false;
        }
    }
    return ok;
}
