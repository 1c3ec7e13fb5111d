#pragma once
// The framework's gold bar. It lives in the namespace GoldEconomy, apart from the lobby's top bar
// (LobbyDecoration::UiTop, the star and experience bar the app shows): this one shows the gold wallet
// and counts it to each new balance over 0.3 s, popping its coin.
#include <vector>

#include "core/player_data/PlayerDataTypes.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GoldEconomy {

class UiTop : public engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kPopScale = 1.4f, kPopSeconds = 0.1f, kPopBackSeconds = 0.05f;

    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Transform> transCoin;
    std::vector<engine::Ref<engine::Image>> listImgKeys;  // authored, not used
    engine::Ref<engine::GameObject> objKey;               // authored, not used
    engine::Tween tweenCoin;
    int tmpCoin = 0;  // the number shown

    void Start() override;
    void OnDestroy() override;
    void UpdateUIHaveAnim(TypeItem type);
    // Writes the balance at once.
    void UpdateUiGold(TypeItem type);
    void UpdateLayoutKey(bool /*isAni*/) {}
    void OnClickBtnSetting() {}

private:
    void ShowNumber(int number);
    int subscription_ = -1;
};

}  // namespace GoldEconomy
