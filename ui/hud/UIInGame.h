#pragma once
// The win emoji a mini-game shows the moment it is won, before its win screen: a short vibration,
// confetti, one of three reaction pictures with its voice. Without the pictures an art-free face with a
// word of praise stands in for each.
#include <array>
#include <string>

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class UiConfetti;

class UIInGame : public UICanvas {
public:
    static constexpr int kVibrateMilliseconds = 40;
    static constexpr int kReactionCount = 3;

    engine::Ref<engine::TweenAnimation> aniEmoji;  // its object is the emoji: shown and hidden with it
    engine::Ref<engine::TweenAnimation> aniFade;
    engine::Ref<engine::Image> imgCamThan;
    engine::Ref<UiConfetti> psConfetti1, psConfetti2;
    std::array<std::string, kReactionCount> spriteCamThan{"emoji_win_0", "emoji_win_1", "emoji_win_2"};
    engine::Ref<engine::GameObject> objFaceStandIn;  // drawn while the reaction has no picture
    engine::Ref<engine::Text> txtPraise;
    std::array<std::string, kReactionCount> praiseStandIn{"GREAT!", "AMAZING!", "SO COOL!"};
    int reaction = -1;  // the reaction shown last

    void TurnOnEmoji();
    void PlayFxConfetti1();
    void FadeImg();
    void HideEmoji();
};
