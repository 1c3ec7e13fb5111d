#pragma once
// One entry of the event's reward shop.
#include <optional>
#include <string>
#include <string_view>

#include "core/player_data/ItemTypes.h"
#include "games/voice/live_event/D_Lo_TypeCurrency.h"
#include "games/voice/veroza_ruvuvov/TypeBuff.h"

namespace LiveOps {
// Member names go into the purchase's analytics event and the authored data.
enum class TypeReward : int { SKIN = 0, AVATAR = 1, AVATAR_BORDER = 2, BOOSTER = 3 };
std::string ToString(TypeReward type);
std::optional<TypeReward> ParseTypeReward(std::string_view name);
}  // namespace LiveOps

struct Currency {
    CurrencyRef typeCurrency;
    int amount = 0;
};

struct InfoRewardLiveOps {
    std::string id;  // part of the bought flag's key, beside the event's id
    LiveOps::TypeReward typeReward = LiveOps::TypeReward::SKIN;
    ::TypeSkin typeSkin = ::TypeSkin::ORIGINAL;       // SKIN
    int rewardId = 0;                                 // the avatar (AVATAR) or frame (AVATAR_BORDER) id
    ::TypeBuff typeBuff = ::TypeBuff::BUBBLE_SHIELD;  // BOOSTER
    ::Currency price;

    ::TypeSkin TypeSkin() const { return typeSkin; }
    ::TypeBuff TypeBuff() const { return typeBuff; }
    int RewardId() const { return rewardId; }
    const ::Currency& Price() const { return price; }
};
