/*
 * Drives three lobby pieces. Choosing a tab stores it and redraws the row, which starts a scale
 * and a move on the chosen button. Once started, the carousel keeps itself going: a finished move
 * calls Arrived, which takes the front icon to the back of the list and starts the next move. The
 * tile set hands its tiles their slot numbers.
 */
#include "ui/framework/LobbyPieces.h"

#include "engine/tween/TransformTweens.h"
#include "ui/lobby_list/ItemChooseLevel.h"

// ---------------- tabs ----------------

void TabUIManager::Start() {
    // bound_ keeps a repeated Start from adding second listeners, while the redraw below still
    // runs.
    if (!bound_) {
        bound_ = true;
        for (size_t i = 0; i < btnTabs.size(); ++i) {
            if (!btnTabs[i]) continue;
            engine::Ref<TabUIManager> self(this);
            const auto type = static_cast<TypeUI>(i);
            btnTabs[i]->onClick.AddListener([self, type] {
                if (self) self->ChangeTab(type);
            });
        }
    }
    Redraw();
}

void TabUIManager::ChangeTab(TypeUI type) {
    currenUI = type;
    Redraw();
}

void TabUIManager::Redraw() {
    for (auto& tab : btnTabs)
        if (tab) tab->transform()->SetLocalScale({1, 1, 1});
    const auto index = static_cast<size_t>(currenUI);
    // Also stops a negative value, which the cast to size_t turns into a huge index.
    if (index >= btnTabs.size() || !btnTabs[index]) return;
    engine::Transform* chosen = btnTabs[index]->transform();
    engine::Tweens::Kill(chosen);
    engine::DOScale(chosen, kChosenScale, kSeconds);
    const engine::Vector3 at = chosen->position();
    engine::DOMove(chosen, {at.x, chosenWorldY, at.z}, kSeconds);
}

// ---------------- the carousel ----------------

void IconMainMenu::Setup(const std::string& sprite) {
    if (!icon) return;
    icon->sprite = sprite;
    icon->SetNativeSize();
}

// Deals the pictures in a ring: with three of them the indexes run 0, 1, 2, 0. An index outside
// the list starts again at 0.
std::string MoveIconMainMenu::NextPicture() {
    if (listSpriteIcons.empty()) return {};
    if (indexIcon < 0 || indexIcon >= static_cast<int>(listSpriteIcons.size())) indexIcon = 0;
    std::string picture = listSpriteIcons[static_cast<size_t>(indexIcon)];
    if (++indexIcon >= static_cast<int>(listSpriteIcons.size())) indexIcon = 0;
    return picture;
}

void MoveIconMainMenu::Start() {
    if (!rectParent || listIcons.size() < 2 || !listIcons[0] || !listIcons[1]) return;
    // The sign sets the direction: first icons at x = -200 and 0 give -200, so the row steps left.
    offSetX = listIcons[0]->transform()->localPosition().x - listIcons[1]->transform()->localPosition().x;
    posX = rectParent->localPosition().x + offSetX;
    MoveTo(posX, kDelay);
    for (auto& icon : listIcons)
        if (icon) icon->Setup(NextPicture());
}

void MoveIconMainMenu::MoveTo(float target, float delay) {
    engine::Ref<MoveIconMainMenu> self(this);
    const engine::Vector3 from = rectParent->localPosition();
    engine::DOLocalMove(rectParent.get(), {target, from.y, from.z}, kMoveSeconds)
        .SetDelay(delay)
        .OnComplete([self] {
            if (self) self->Arrived();
        });
    // This runs before the list turns: the icon growing at index 3 is at index 2 after Arrived, so
    // the next step shrinks it.
    if (listIcons.size() > 3 && listIcons[2] && listIcons[3]) {
        engine::DOScale(listIcons[2]->transform(), kSmallScale, kMoveSeconds).SetDelay(delay);
        engine::DOScale(listIcons[3]->transform(), 1.f, kMoveSeconds).SetDelay(delay);
    }
}

void MoveIconMainMenu::Arrived() {
    if (!rectParent || listIcons.empty()) return;
    posX = rectParent->localPosition().x + offSetX;
    engine::Ref<IconMainMenu> first = listIcons.front();
    listIcons.erase(listIcons.begin());
    if (first && !listIcons.empty() && listIcons.back()) {
        const engine::Vector3 last = listIcons.back()->transform()->localPosition();
        // Subtracting the step puts the icon one place past the last: with a step of -200 and the
        // last at 600, it goes to 800.
        first->transform()->SetLocalPosition({last.x - offSetX, last.y, last.z});
    }
    listIcons.push_back(first);
    if (first) first->Setup(NextPicture());
    MoveTo(posX, kDelay);
}

// ---------------- fixed tiles ----------------

void UIChooseLevelOnly::Init() {
    // An empty slot still uses up its number: with slot 1 empty, the next tile gets 2.
    for (size_t i = 0; i < itemChoose.size(); ++i)
        if (itemChoose[i]) itemChoose[i]->Init(static_cast<int>(i));
}
