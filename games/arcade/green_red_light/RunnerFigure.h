#pragma once
// The runner figure shared by the runner games (red light, glass bridge, cat rotate): its pose
// switches over every figure variant that is showing (AniSquid), and the skin switchers of its
// skeletons: SkinManagerSquid spans one skin list over two rigs (the old and the new figure), and
// SkinManagerAll dresses one figure. The glass-bridge and cat-rotate games use them from here.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/GameObject.h"

// Pose switches applied to every animator of `aniPlayer` whose object is active; a variant that is
// hidden keeps its parameters as they were.
class AniSquid : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Animator>> aniPlayer;

    void SetIsRunFront();
    void SetIsRunSide();
    void SetIsIdle();
    void SetIsWin();
    void SetIsOnlyWin();
    void SetIsLose();
    void SetIsOnlyLose();
    void SetIsNotLose();
    void SetJUMP();
    void SetTriggerJump();
    // Off freezes the pose where it stands; on lets it play again.
    void EnableAni(bool isEnable);

private:
    template <class F>
    void ForActive(F&& apply);
};

// One skin list over two rigs: a skin the old figure's rig holds is worn by the old figure, every
// other one by the new figure; after any change exactly one of the two shows.
class SkinManagerSquid : public engine::Behaviour {
public:
    engine::Ref<engine::WorldSkeleton> skeletonMecanim;     // the new figure
    engine::Ref<engine::WorldSkeleton> skeletonMecanimOld;  // the old figure
    std::vector<std::string> skinNames;                     // index = skin number
    int numSkinNow = 0;

    void ChangeSkin(int numChange);
    // A random skin of the list; with no names the figure keeps its skin (logged).
    void ChangeSkinRandom();
};

// One figure and its skin list.
class SkinManagerAll : public engine::Behaviour {
public:
    engine::Ref<engine::WorldSkeleton> skeletonMecanim;
    std::vector<std::string> skinNames;
    int numSkinNow = 0;

    void ChangeSkin(int numChange);
    void ChangeSkinRandom();
};

// Skin lists are checked when the data loads: a name that neither rig holds is reported (with the
// source) and false comes back.
bool CheckSkinNames(const std::vector<std::string>& names, const std::vector<std::string>& rigs,
                    const std::string& source);
