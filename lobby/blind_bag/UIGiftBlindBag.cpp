#include "lobby/blind_bag/UIGiftBlindBag.h"

#include <fmt/format.h>

#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/analytics/Analytics.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void CreditStars(int amount, bool isAnim) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data || amount <= 0) return;
    data->AddStar(amount, isAnim);
    data->SetTotalStampEarn(amount);
    Analytics::LogEventEarnStamp(amount, UIGiftBlindBag::kEarnPosition, data->GetTotalStampEarn());
}

// Owned and not owned ids among the candidates.
struct Split {
    std::vector<int> owned, notOwned;
};
}  // namespace

void UIGiftBlindBag::RegisterStarSettler() {
    core::PendingGrants::RegisterSettler(
        kStarGrantKind, [](const core::PendingGrant& grant) { CreditStars(grant.amount, false); });
}

void UIGiftBlindBag::ShowNew(bool isNew) {
    SetActive(objNew, isNew);
}

void UIGiftBlindBag::Init(bool isX10) {
    for (auto* group : {&objAvatar, &objStar, &objFrame, &objGamePrize}) SetActive(*group, false);
    SetActive(objTurnOffAll, true);
    for (auto& fx : objFxRare) SetActive(fx, false);
    ShowNew(false);
    numStampGet = 0;
    pendingId_.clear();
    ItemGetNow = dataBlindBag ? dataBlindBag->GetRandomItem() : std::nullopt;
    if (!ItemGetNow) {
        engine::Log::Error("UIGiftBlindBag: the prize table has nothing to draw");
        if (txtTop) txtTop->text = "";
        if (txtUnder) txtUnder->text = "";
        return;
    }
    const int rare = static_cast<int>(ItemGetNow->typeRare);
    if (isX10 && rare < static_cast<int>(objFxRare.size())) SetActive(objFxRare[rare], true);
    if (txtTop) txtTop->text = ItemGetNow->nameItem;
    if (txtUnder) txtUnder->text = ItemGetNow->nameUnder;
    switch (ItemGetNow->typeReward) {
        case LobbyDecoration::TypeReward::AVATAR:
            GrantAvatar();
            break;
        case LobbyDecoration::TypeReward::STAR:
            GrantStars();
            break;
        case LobbyDecoration::TypeReward::FRAME:
            GrantFrame();
            break;
        default:
            GrantGamePrize(ItemGetNow->typeReward);
            break;
    }
}

void UIGiftBlindBag::GrantAvatar() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data || !dataAvatars) return;
    Split split;
    for (const DataAvatar& avatar : dataAvatars->arrDataAvatars)
        if (avatar.typeUnlock == TypeAvatarUnlock::STAR)
            (data->IsAvatarUnlocked(avatar.Id) ? split.owned : split.notOwned).push_back(avatar.Id);
    if (split.owned.empty() && split.notOwned.empty()) {
        engine::Log::Error("UIGiftBlindBag: no star avatar to give");
        return;
    }
    const float r = engine::Random::Value();
    const bool takeNew = !split.notOwned.empty() && (r <= 0.8f || split.owned.empty());
    const int id = engine::Random::Pick(takeNew ? split.notOwned : split.owned);
    data->SetAvatarUnlocked(id);
    ShowNew(takeNew);
    SetActive(objAvatar, true);
    if (imgIcon) imgIcon->sprite = dataAvatars->GetIcon(id);
    if (imgBg) imgBg->sprite = dataAvatars->Find(id)->backgroundSprite;
}

void UIGiftBlindBag::GrantFrame() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data || !dataFrames) return;
    std::vector<int> gifts;
    Split split;
    for (const DataFrame& frame : dataFrames->arrDataFrames)
        if (frame.typeUnlock == TypeFrameUnlock::GIFT) {
            gifts.push_back(frame.Id);
            (data->IsFramesUnlocked(frame.Id) ? split.owned : split.notOwned).push_back(frame.Id);
        }
    if (gifts.empty()) {
        engine::Log::Error("UIGiftBlindBag: no gift frame to give");
        return;
    }
    const float r = engine::Random::Value();
    int id = 0;
    bool isNew = false;
    if ((r <= 0.2f && !split.owned.empty()) || split.notOwned.empty()) {
        id = engine::Random::Pick(split.owned);
    } else {
        isNew = true;
        id = engine::Random::Pick(split.notOwned);
        if (engine::Prefs::GetInt(DataBlindBag::kFirstBlindBoxKey, 0) == 0) {
            engine::Prefs::SetInt(DataBlindBag::kFirstBlindBoxKey, 1);
            // The first bag's frame is kept for it; a table with fewer gift frames gives a random new one.
            constexpr size_t kFirstBagFrame = 4;
            if (gifts.size() > kFirstBagFrame && !data->IsFramesUnlocked(gifts[kFirstBagFrame]))
                id = gifts[kFirstBagFrame];
        }
        data->SetFramesUnlocked(id);
    }
    ShowNew(isNew);
    SetActive(objFrame, true);
    if (imgFrame) {
        imgFrame->sprite = dataFrames->GetIcon(id);
        if (engine::UISystem::SpriteSize(imgFrame->sprite).x > 0) imgFrame->SetNativeSize();
    }
}

void UIGiftBlindBag::GrantStars() {
    numStampGet = engine::Random::Range(4, 7);
    static int serial = 0;
    pendingId_ = fmt::format("blind_bag_{}_{}", engine::Clock::NowUnix(), ++serial);
    core::PendingGrants::Record({pendingId_, kStarGrantKind, numStampGet, ""});
    SetActive(objStar, true);
    if (txtNumStamp) txtNumStamp->text = fmt::format("x{}", numStampGet);
}

// The mini-games' prizes write what those games read; rows of a game not in the build are never drawn.
void UIGiftBlindBag::GrantGamePrize(LobbyDecoration::TypeReward kind) {
    using LobbyDecoration::TypeReward;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    SetActive(objGamePrize, true);
    if (txtGamePrize) txtGamePrize->text = ItemGetNow ? ItemGetNow->nameItem : std::string{};
    if (!data || !dataBlindBag) return;
    switch (kind) {
        case TypeReward::CHICKEN_BOOSTER_1:
            data->SetNumberBoosterBubble(2);
            break;
        case TypeReward::CHICKEN_BOOSTER_2:
            data->SetNumberBoosterLifeBoay(2);
            break;
        case TypeReward::KLONDLIKE_HINT:
            engine::Prefs::SetInt("HintSoli", engine::Prefs::GetInt("HintSoli", 10) + 5);
            break;
        case TypeReward::DOREMI_THEME:
            if (!dataBlindBag->skinDoReMiGift.empty()) {
                const int n = engine::Random::Pick(dataBlindBag->skinDoReMiGift);
                DataBlindBag::SetGiftThemeDoReMi(n, DataBlindBag::GetGiftThemeDoReMi(n) + 1);
            }
            break;
        case TypeReward::ANIMAL_SOUND_MODE:
            if (!dataBlindBag->skinAnimalSoundGift.empty()) {
                const int n = engine::Random::Pick(dataBlindBag->skinAnimalSoundGift);
                DataBlindBag::SetGiftThemeAS(n, DataBlindBag::GetGiftThemeAS(n) + 1);
            }
            break;
        case TypeReward::DOREMI_MODE_KARA:
            engine::Prefs::SetInt("VideoKaraoke", 1);
            break;
        default:
            // Skins, items and cosmetics of games still to come: their tables arrive with those games.
            engine::Log::Error("UIGiftBlindBag: {} cannot be given in this build",
                               LobbyDecoration::ToString(kind));
            break;
    }
}

void UIGiftBlindBag::CheckAddStarAnimDone() {
    if (!ItemGetNow || ItemGetNow->typeReward != LobbyDecoration::TypeReward::STAR || pendingId_.empty())
        return;
    // Taken once: a second landing, or a settle at start that came first, gives nothing more.
    if (auto grant = core::PendingGrants::Take(pendingId_)) CreditStars(grant->amount, true);
    pendingId_.clear();
}
