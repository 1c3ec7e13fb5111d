/*
 * Turns one draw from the prize table into a saved reward and a dressed card. Init clears what the
 * last draw left, draws a row and branches on its kind; each branch picks a concrete item, writes
 * it to the player's data or prefs and shows its picture. Stars take a longer way: GrantStars
 * records a pending grant, and either CheckAddStarAnimDone or the registered settler takes it and
 * credits it through CreditStars. Every call of Init is a new prize, so it must run once per bag
 * paid for.
 */
#include "lobby/blind_bag/UIGiftBlindBag.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/analytics/Analytics.h"
#include "ui/item_strip/UIChooseItem.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void CreditStars(int amount, bool isAnim) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data || amount <= 0) return;
    // Shared by the landing card and the settler, which differ only in whether the gain is
    // animated. The total is updated before the event reads it back, so the logged figure reflects
    // this credit.
    data->AddStar(amount, isAnim);
    data->SetTotalStampEarn(amount);
    Analytics::LogEventEarnStamp(amount, UIGiftBlindBag::kEarnPosition, data->GetTotalStampEarn());
}

// Owned and not owned ids among the candidates.
struct Split {
    // A candidate goes into exactly one of the lists, so both being empty means the table offers
    // none at all.
    std::vector<int> owned, notOwned;
};
}  // namespace

void UIGiftBlindBag::RegisterStarSettler() {
    // The settler captures no card, so it can pay a grant when no blind-bag card exists. It has to
    // be registered before the pending grants are settled, or this kind has no one to pay it.
    core::PendingGrants::RegisterSettler(
        kStarGrantKind, [](const core::PendingGrant& grant) { CreditStars(grant.amount, false); });
}

void UIGiftBlindBag::ShowNew(bool isNew) {
    SetActive(objNew, isNew);
}

void UIGiftBlindBag::Init(bool isX10) {
    // Cards are reused from bag to bag. All the groups are hidden before the draw, so a draw that
    // fails leaves no picture of the previous prize behind.
    for (auto* group : {&objAvatar, &objStar, &objFrame, &objGamePrize}) SetActive(*group, false);
    SetActive(objTurnOffAll, true);
    for (auto& fx : objFxRare) SetActive(fx, false);
    ShowNew(false);
    numStampGet = 0;
    // This drops only the card's link to an earlier star grant. If that card never landed, the
    // grant itself stays recorded for the settler.
    pendingId_.clear();
    ItemGetNow = dataBlindBag ? dataBlindBag->GetRandomItem() : std::nullopt;
    if (!ItemGetNow) {
        engine::Log::Error("UIGiftBlindBag: the prize table has nothing to draw");
        if (txtTop) txtTop->text = "";
        if (txtUnder) txtUnder->text = "";
        return;
    }
    const int rare = static_cast<int>(ItemGetNow->typeRare);
    // The rarity effect on the card belongs to the ten-bag reveal; for a single bag the opening
    // screen plays its own as the card lands. A rarity past the end of the list gets no effect.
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
    // With both lists filled, a new avatar comes about 80% of the time: 0.5 gives a new one, 0.9
    // an owned one. When one list is empty the other is used whatever the roll, so Pick is never
    // handed an empty list.
    const bool takeNew = !split.notOwned.empty() && (r <= 0.8f || split.owned.empty());
    const int id = engine::Random::Pick(takeNew ? split.notOwned : split.owned);
    data->SetAvatarUnlocked(id);
    ShowNew(takeNew);
    SetActive(objAvatar, true);
    if (imgIcon) imgIcon->sprite = dataAvatars->GetIcon(id);
    // The id was taken from this same table, which is why the result of Find is used without a
    // check.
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
    // An owned frame repeats on about one roll in five, or whenever no new one is left. A roll of
    // 0.1 with nothing owned still goes to the new branch. Since gifts is not empty, the list
    // picked from has at least one entry.
    if ((r <= 0.2f && !split.owned.empty()) || split.notOwned.empty()) {
        id = engine::Random::Pick(split.owned);
    } else {
        isNew = true;
        id = engine::Random::Pick(split.notOwned);
        if (engine::Prefs::GetInt(DataBlindBag::kFirstBlindBoxKey, 0) == 0) {
            engine::Prefs::SetInt(DataBlindBag::kFirstBlindBoxKey, 1);
            // The first bag's frame is kept for it; a table with fewer gift frames gives a random new one.
            constexpr size_t kFirstBagFrame = 4;
            // Index 4 is the fifth gift frame in table order, so the table needs five for the
            // fixed choice. If it is missing or already owned, the random pick above stands.
            if (gifts.size() > kFirstBagFrame && !data->IsFramesUnlocked(gifts[kFirstBagFrame]))
                id = gifts[kFirstBagFrame];
        }
        data->SetFramesUnlocked(id);
    }
    ShowNew(isNew);
    SetActive(objFrame, true);
    if (imgFrame) {
        imgFrame->sprite = dataFrames->GetIcon(id);
        // A sprite with no known size would collapse the image, so the image then keeps the size
        // it has.
        if (engine::UISystem::SpriteSize(imgFrame->sprite).x > 0) imgFrame->SetNativeSize();
    }
}

void UIGiftBlindBag::GrantStars() {
    // The upper bound is left out, as the index draw in GrantTheme also relies on, so the prize is
    // 4, 5 or 6 stars.
    numStampGet = engine::Random::Range(4, 7);
    static int serial = 0;
    // Ten cards can be drawn within the same second, so the time alone would give them one id
    // between them. The serial keeps them apart within a run, and the time does so between runs.
    pendingId_ = fmt::format("blind_bag_{}_{}", engine::Clock::NowUnix(), ++serial);
    core::PendingGrants::Record({pendingId_, kStarGrantKind, numStampGet, ""});
    SetActive(objStar, true);
    if (txtNumStamp) txtNumStamp->text = fmt::format("x{}", numStampGet);
}

void UIGiftBlindBag::ShowIcon(const std::string& sprite, bool isNativeSize) {
    if (!iconGamePrize) return;
    iconGamePrize->gameObject()->SetActive(!sprite.empty());
    iconGamePrize->sprite = sprite;
    if (isNativeSize && engine::UISystem::SpriteSize(sprite).x > 0) iconGamePrize->SetNativeSize();
}

// The mini-games' prizes write what those games read; rows of a game not in the build are never drawn.
void UIGiftBlindBag::GrantGamePrize(LobbyDecoration::TypeReward kind) {
    using LobbyDecoration::TypeReward;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    SetActive(objGamePrize, true);
    // The last prize's picture is cleared up front, because some kinds, such as the boosters and
    // the hints, set none and show only their name.
    ShowIcon("", false);
    if (txtGamePrize) txtGamePrize->text = ItemGetNow ? ItemGetNow->nameItem : std::string{};
    if (!data || !dataBlindBag) return;
    switch (kind) {
        case TypeReward::CHICKEN_BOOSTER_1:
            data->SetNumberBoosterBubble(2);
            break;
        case TypeReward::CHICKEN_BOOSTER_2:
            data->SetNumberBoosterLifeBoay(2);
            break;
        case TypeReward::CHICKEN_SKIN:
            GrantChickenSkin();
            break;
        case TypeReward::DOREMI_THEME:
            GrantTheme(dataBlindBag->spriteThemeDoReMi, dataBlindBag->skinDoReMiGift, true);
            break;
        case TypeReward::ANIMAL_SOUND_MODE:
            GrantTheme(dataBlindBag->spriteAnimalSound, dataBlindBag->skinAnimalSoundGift, false);
            break;
        case TypeReward::DOREMI_MODE_KARA:
            GrantKaraoke();
            break;
        case TypeReward::BREAK_CANDY_THEME:
            GrantCandyItem();
            break;
        case TypeReward::MUSIC_BOX_SKIN:
            GrantMusicBoxSkin();
            break;
        case TypeReward::KLONDLIKE_BG:
            if (dataSolitaire) GrantSolitaireItem(dataSolitaire->spritesBGBtn, dataSolitaire->TextBtnLockBG);
            break;
        case TypeReward::KLONDLIKE_CARD_BACK:
            if (dataSolitaire)
                GrantSolitaireItem(dataSolitaire->spritesCardBack, dataSolitaire->TextBtnLockCardBack);
            break;
        case TypeReward::KLONDLIKE_CARD_FACE:
            if (dataSolitaire)
                GrantSolitaireItem(dataSolitaire->spritesCardFaceIcon, dataSolitaire->TextBtnLockCardFace);
            break;
        case TypeReward::KLONDLIKE_HINT:
            // Reading with the default matters for a player whose count was never stored: the five
            // hints come on top of the starting ones instead of replacing them. A stored 3 becomes
            // 8.
            engine::Prefs::SetInt(
                DataSolitaire::kHintKey,
                engine::Prefs::GetInt(DataSolitaire::kHintKey, DataSolitaire::kDefaultHints) + 5);
            break;
        default:
            break;
    }
}

void UIGiftBlindBag::GrantTheme(const std::vector<std::string>& sprites, const std::vector<int>& themes,
                                bool isDoReMi) {
    if (themes.empty()) {
        engine::Log::Error("UIGiftBlindBag: no theme to give");
        return;
    }
    // One index serves both lists, so sprites and themes must stay in the same order. The counter
    // is keyed by the theme's number, not by the index: with themes {3, 5} and i = 1, theme 5
    // gains one gift. A missing sprite costs only the picture.
    const int i = engine::Random::Range(0, static_cast<int>(themes.size()));
    if (i < static_cast<int>(sprites.size())) ShowIcon(sprites[i], false);
    const int n = themes[i];
    if (isDoReMi)
        DataBlindBag::SetGiftThemeDoReMi(n, DataBlindBag::GetGiftThemeDoReMi(n) + 1);
    else
        DataBlindBag::SetGiftThemeAS(n, DataBlindBag::GetGiftThemeAS(n) + 1);
}

void UIGiftBlindBag::GrantChickenSkin() {
    // Used unchecked below: GrantGamePrize, the only caller, has already returned if there is no
    // player data.
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!dataChicken || dataChicken->arrAvailableToRandomSkin.empty()) {
        engine::Log::Error("UIGiftBlindBag: no platformer skin to give");
        return;
    }
    const TypeSkin skin = engine::Random::Pick(dataChicken->arrAvailableToRandomSkin);
    data->SetNumberTrialSkinVerozaRuvuvov(skin, 1);
    ShowIcon(dataChicken->GetIcon(skin), true);
}

void UIGiftBlindBag::GrantCandyItem() {
    if (!dataChooseBreakCandy || dataChooseBreakCandy->stringDataVideo.empty()) {
        engine::Log::Error("UIGiftBlindBag: no candy item to give");
        return;
    }
    std::vector<int> videoItems;
    for (size_t i = 0; i < dataChooseBreakCandy->isVideo.size(); ++i)
        if (dataChooseBreakCandy->isVideo[i]) videoItems.push_back(static_cast<int>(i));
    // Only items marked as video ones take part: flags {false, true, false, true} leave 1 and 3 to
    // pick from. With none marked, item 0 is given.
    const int item = videoItems.empty() ? 0 : engine::Random::Pick(videoItems);
    if (item < static_cast<int>(dataChooseBreakCandy->spriteItem.size()))
        ShowIcon(dataChooseBreakCandy->spriteItem[item], false);
    UIChooseItem::StoreVideoWatched(dataChooseBreakCandy->stringDataVideo, item);
}

void UIGiftBlindBag::GrantMusicBoxSkin() {
    if (!dataMusicBox || dataMusicBox->MusicBoxGeneralAll.empty()) {
        engine::Log::Error("UIGiftBlindBag: no music-box theme to give from");
        return;
    }
    ShowIcon("", false);
    const bool isNew = dataMusicBox->GetRandomLockNew(iconGamePrize.get());
    // The sprite was emptied before GetRandomLockNew received the icon, so a sprite found here
    // comes from that call; without one the icon stays hidden.
    if (iconGamePrize) iconGamePrize->gameObject()->SetActive(!iconGamePrize->sprite.empty());
    ShowNew(isNew);
}

// Mostly the karaoke mode; once it is owned, nine times in ten a music-box skin instead (when the
// music box is in the build).
void UIGiftBlindBag::GrantKaraoke() {
    const float v = engine::Random::Value();
    GameManager* controller = GameManager::Instance.get();
    const bool hasMusicBox = controller && controller->IsLevelRegistered(ToInt(LEVEL_NAME::LVL_MUSIC_BOX));
    if (v < 0.1f || engine::Prefs::GetInt("VideoKaraoke", 0) == 0 || !hasMusicBox) {
        engine::Prefs::SetInt("VideoKaraoke", 1);
        return;
    }
    // Init has already written the karaoke row's names on the card, so they are replaced to match
    // the skin given instead.
    if (txtTop) txtTop->text = "MUSIC BEATS";
    if (txtUnder) txtUnder->text = "SKIN";
    if (txtGamePrize) txtGamePrize->text = "MUSIC BEATS";
    GrantMusicBoxSkin();
}

void UIGiftBlindBag::GrantSolitaireItem(const std::vector<std::string>& sprites, const std::string& prefix) {
    if (sprites.size() < 2) {
        engine::Log::Error("UIGiftBlindBag: no solitaire item past the free one");
        return;
    }
    // Entry 0 is the free item, so the draw starts at 1. The index goes straight into the key: a
    // prefix "P" and i = 3 make "P3". Drawing an item already held writes nothing and shows its
    // picture without the badge.
    const int i = engine::Random::Range(1, static_cast<int>(sprites.size()));
    const std::string key = prefix + std::to_string(i);
    const bool isNew = engine::Prefs::GetInt(key, 0) != 1;
    if (isNew) engine::Prefs::SetInt(key, 1);
    ShowNew(isNew);
    ShowIcon(sprites[i], false);
}

void UIGiftBlindBag::CheckAddStarAnimDone() {
    // The screen calls this for every card that lands, so other kinds and cards already paid are
    // turned away here. The amount credited comes from the stored grant, not from numStampGet.
    if (!ItemGetNow || ItemGetNow->typeReward != LobbyDecoration::TypeReward::STAR || pendingId_.empty())
        return;
    // Taken once: a second landing, or a settle at start that came first, gives nothing more.
    if (auto grant = core::PendingGrants::Take(pendingId_)) CreditStars(grant->amount, true);
    pendingId_.clear();
}
