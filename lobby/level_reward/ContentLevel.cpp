/*
 * Refresh walks the levels that carry rewards in ascending order and gives each one a node of the
 * road, hiding the nodes left over. A node first draws its rewards in DisplayRewards, then
 * CalculateCurrentLevel fills the bar towards the next node and places the player's bubble. That
 * order matters, because the second call relies on the level stored by the first and overrides its
 * empty bar. Levels are counted from zero inside and shown from one.
 */
#include "lobby/level_reward/ContentLevel.h"

#include <fmt/format.h>

#include <algorithm>

#include "lobby/level_reward/LevelRewards.h"
#include "lobby/player_level/PlayerLevelController.h"

namespace {
constexpr int kHeadingSize = 30;
// These values are also positions in arrSpriteBorder, so its sprites must stand in the order last,
// first, middle.
constexpr int kBorderLast = 0, kBorderFirst = 1, kBorderMiddle = 2;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An index outside the list gives an empty string, so a game without an entry does not read past
// the end.
std::string At(const std::vector<std::string>& list, LEVEL_NAME game) {
    const int index = ToInt(game);
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string{};
}
}  // namespace

// ---------------- one node ----------------

void ItemContentLevel::DisplayRewards(int nodeLevel, bool isMoreThanLevel, int typeNodeBorder,
                                      bool isReceived, const std::vector<DataLevelReward>& arrRewards) {
    level = nodeLevel;
    // Level 4 is shown as "5".
    if (txtLevel) txtLevel->text = fmt::format("{}", nodeLevel + 1);
    if (imgNodeBorder && typeNodeBorder >= 0 && typeNodeBorder < static_cast<int>(arrSpriteBorder.size()))
        imgNodeBorder->sprite = arrSpriteBorder[typeNodeBorder];
    SetActive(imgNodeYellow, !isMoreThanLevel);
    // The bar leads to the next node, so the last one has none.
    SetActive(xpBar, typeNodeBorder != kBorderLast);
    if (xpFill) xpFill->fillAmount = 0;

    // Null for an empty list. The MINIGAME and FEATURES cases read through it, so KindOf must not
    // answer either of them for an empty list.
    const DataLevelReward* first = arrRewards.empty() ? nullptr : &arrRewards.front();
    switch (LevelRewards::KindOf(arrRewards)) {
        case TypeLevelReward::AVATAR:
            SetActive(newAvaHolder, true);
            SetActive(newGameHolder, false);
            for (size_t i = 0; i < arrItemsDisplayRewards.size(); ++i) {
                ItemDisplayReward* cell = arrItemsDisplayRewards[i].get();
                if (!cell) continue;
                // Null when the cell has no reward, the avatar data is not set or the id is not
                // found; the cell is then hidden.
                const DataAvatar* avatar =
                    i < arrRewards.size() && dataAvatar ? dataAvatar->Find(arrRewards[i].Id) : nullptr;
                cell->gameObject()->SetActive(avatar != nullptr);
                if (avatar) cell->Display(dataAvatar->GetIcon(avatar->Id), avatar->backgroundSprite);
            }
            break;
        case TypeLevelReward::MINIGAME:
            ShowAnnouncement(
                dataTexture ? At(dataTexture->spriteItem, first->typeMinigame) : std::string{},
                LevelRewards::Announcement("NEW GAME", kHeadingSize,
                                           dataTexture ? At(dataTexture->nameGame, first->typeMinigame)
                                                       : ToString(first->typeMinigame)));
            break;
        case TypeLevelReward::CARD:
            SetActive(newGameHolder, false);
            SetActive(newAvaHolder, false);
            break;
        case TypeLevelReward::FEATURES:
            ShowAnnouncement(first->featureIcon,
                             LevelRewards::Announcement("NEW FEATURE", kHeadingSize, first->featureName));
            break;
    }
    SetActive(unlockedObject, isReceived);
}

void ItemContentLevel::ShowAnnouncement(const std::string& icon, const std::string& text) {
    SetActive(newGameHolder, true);
    SetActive(newAvaHolder, false);
    if (iconNewGame) iconNewGame->sprite = icon;
    if (txtNameGame) txtNameGame->text = text;
}

// Three states, tested in this order: the player has reached the next node (full bar), has not
// passed this one (empty bar), or stands between the two, where alone the bubble shows.
void ItemContentLevel::CalculateCurrentLevel(bool isAboveLevel, bool isUnderLevel, int playerLevel,
                                             int levelDif) {
    auto showBubble = [this](bool isShown) {
        if (currentLevelBubble) currentLevelBubble->gameObject()->SetActive(isShown);
    };
    if (isAboveLevel) {
        if (xpFill) xpFill->fillAmount = 1;
        showBubble(false);
        return;
    }
    if (isUnderLevel) {
        if (xpFill) xpFill->fillAmount = 0;
        showBubble(false);
        return;
    }
    if (levelDif <= 0) {
        // Past the last rewarded level there is no next node to stand between.
        showBubble(false);
        SetActive(xpBar, false);
        return;
    }
    // The share of the way to the next node. From level 4 to 9 with the player at 6 it is 2 / 5 =
    // 0.4, so the bar is 40% full and the bubble, labelled "7", sits 40% of the way between the
    // two points. The check above keeps the divisor positive.
    const float f = static_cast<float>(playerLevel - level) / static_cast<float>(levelDif);
    if (xpFill) xpFill->fillAmount = f;
    showBubble(true);
    if (currentLevel) currentLevel->text = fmt::format("{}", playerLevel + 1);
    if (currentLevelBubble && barStartPoint && barEndPoint) {
        const float startY = barStartPoint->anchoredPosition().y;
        const float endY = barEndPoint->anchoredPosition().y;
        const engine::Vector2 at = currentLevelBubble->anchoredPosition();
        currentLevelBubble->SetAnchoredPosition({at.x, startY + (endY - startY) * f});
    }
}

// ---------------- the road ----------------

int ContentLevel::GetTypeBorder(int index, int firstIndex, int lastIndex) {
    // Tested first, so a single node, which is both first and last, gets the first border.
    if (index == firstIndex) return kBorderFirst;
    if (index == lastIndex) return kBorderLast;
    return kBorderMiddle;
}

void ContentLevel::Refresh() {
    PlayerLevelController* service = PlayerLevelController::Instance.get();
    // The data set on this object wins over the service's. With neither, no keys are collected and
    // all nodes are hidden, so data is not read in the loop below.
    const D_PlayerLevel* data = dataPlayerLevel ? dataPlayerLevel.get()
                                : service       ? &service->DataPlayerLevel()
                                                : nullptr;
    const int cur = service ? service->currentLevel : PlayerLevelDataManager::GetLevel();
    std::vector<int> keys;
    if (data)
        for (const auto& [rewardLevel, rewards] : data->dictRewardLevelBased)
            if (!rewards.empty()) keys.push_back(rewardLevel);  // a map's keys come in ascending order

    const int slots = static_cast<int>(arrItems.size());
    // Levels beyond the available nodes are not drawn. The border and the next level below still
    // go by the full list, so the last drawn node of a longer road keeps its bar.
    const int used = std::min(slots, static_cast<int>(keys.size()));
    for (int i = 0; i < slots; ++i) {
        ItemContentLevel* node = arrItems[i].get();
        if (!node) continue;
        node->gameObject()->SetActive(i < used);
        if (i >= used) continue;
        const int L = keys[i];
        // A game still to come is not announced on the road either.
        const auto rewards = LevelRewards::Available(data->GetLevelRewards(L));
        const bool isFeature = LevelRewards::KindOf(rewards) == TypeLevelReward::FEATURES;
        // A feature counts as received once its level is reached; other rewards need their own
        // received mark.
        const bool received = isFeature ? cur >= L : PlayerLevelDataManager::IsRewardReceived(L);
        node->DisplayRewards(L, L > cur, GetTypeBorder(i, 0, static_cast<int>(keys.size()) - 1), received,
                             rewards);
        const bool hasNext = i + 1 < static_cast<int>(keys.size());
        // A node at exactly the player's level counts as not yet passed, so its bar is empty. The
        // last node has no next level and passes a distance of 0, which hides its bar once the
        // player is beyond it.
        if (hasNext)
            node->CalculateCurrentLevel(cur >= keys[i + 1], L >= cur, cur, keys[i + 1] - L);
        else
            node->CalculateCurrentLevel(false, L >= cur, cur, 0);
    }
    if (scrollbar) scrollbar->SetValue(0);
}
