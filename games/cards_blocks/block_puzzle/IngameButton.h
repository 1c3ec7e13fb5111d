#pragma once
// A booster button: the uses left (one free use of each booster a day), then a rewarded video per
// use. Its event is bound by the scene to the booster's work on the trays.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

enum class TypeButton { Rotate = 0, NewShape = 1 };
std::string ToString(TypeButton type);

class IngameButton : public engine::Behaviour {
public:
    static inline const std::string kVideoPlacement = "video_dezuze_booster";

    TypeButton type = TypeButton::Rotate;
    engine::Ref<engine::GameObject> iconMore;   // no use left: a video gives one
    engine::Ref<engine::GameObject> iconCount;  // the badge with the uses left
    engine::Ref<engine::Text> txtCount;
    engine::Event<> event;
    int useCount = 0;
    std::string key;

    // The stored key of a booster's uses.
    static std::string KeyOf(TypeButton type);

    void Start() override;
    void UpdateUI();
    void OnButtonPressed();
    void SendReward();
    void SetUseCount(int count);
    // More uses bought: stored at once.
    void AddUses(int count);
};
