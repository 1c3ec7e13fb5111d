/*
 * Fills a strip's slots from per-item arrays and turns a tap into a choice held by GameManager.
 * UIChooseItem::Init fills the slots and adds the game's callback. A tap then stores the choice,
 * refills the slots and calls back last, so the game already finds the new choice. An item that
 * still needs a video takes these steps from the reward callback instead. The strip's serial rises
 * with each choice and video request, which is how a reward can tell that it came late.
 * BuildUIChooseItem makes the objects but leaves the arrays to be filled before Init.
 */
#include "ui/item_strip/UIChooseItem.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

namespace {
// Gives null for a negative index or one past the end. The pointer leads into the list, so it
// holds only until the list changes.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)]
                                                                  : nullptr;
}
}  // namespace

void ItemChoose::Awake() {
    UiBuild::OnClick(btnChoose, this, &ItemChoose::OnClickBtnChoose);
}

// video is what the item still needs, not its authored flag: ResetUI passes GetIsVideo, which
// turns false once the video was watched.
void ItemChoose::Init(int numBtn, const std::string& imgBtn, bool video, UIChooseItem* strip, int numNow) {
    isVideo = video;
    uIChooseItem = strip;
    if (iconBG && strip) {
        bool chosen = numBtn == numNow;
        const std::string* background = At(strip->spriteBG, chosen ? 1 : 0);
        iconBG->sprite = background ? *background : std::string();
        iconBG->color = chosen ? colorChosen : colorNotChosen;
    }
    if (iconBtn) {
        iconBtn->sprite = imgBtn;
        iconBtn->SetNativeSize();
    }
    numChoose = numBtn;
    if (objVideo) objVideo->SetActive(isVideo);
}

void ItemChoose::OnClickBtnChoose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();  // at once, video or not
    if (!uIChooseItem) return;
    UIChooseItem* strip = uIChooseItem.get();
    if (!isVideo) {
        strip->SetChoice(numChoose);
        strip->ResetUI();
        ActionTouchBtn.Invoke();
        return;
    }
    // The reward may come after the strip or this slot is gone, or after a later choice: what was
    // watched for is stored all the same, but it is chosen only while its strip is there and nothing
    // was chosen since the video was asked for (on the strip or by the game).
    engine::Ref<ItemChoose> self(this);
    engine::Ref<UIChooseItem> stripRef(strip);
    // Copied now, because the callback has to store the watched item even when there is no strip
    // left to ask.
    std::string prefix = strip->stringDataVideo;
    int item = numChoose;
    // Taking a new serial also makes an earlier open request late. From serial 4, a first video
    // takes 5 and a second 6; the first reward then finds 6 instead of 5 and only stores its item.
    const int serial = strip->NextChoiceSerial();
    // A game can write the controller's number directly, which does not raise the serial.
    // Comparing the choice too catches such a change when the value differs.
    const int choiceThen = strip->CurrentChoice();
    TalmorAdManager::ShowAdsReward(
        [self, stripRef, prefix, item, serial, choiceThen] {
            UIChooseItem::StoreVideoWatched(prefix, item);
            if (!stripRef) return;
            const bool isLate = stripRef->ChoiceSerial() != serial || stripRef->CurrentChoice() != choiceThen;
            if (!isLate) stripRef->SetChoice(item);
            // Runs for a late reward too, so the item's video badge goes away once the watched
            // mark is stored.
            stripRef->ResetUI();
            if (self && !isLate) self->ActionTouchBtn.Invoke();
        },
        prefix);
}

void UIChooseItem::Init(std::function<void()> ActionOnClickBtn) {
    ResetUI();
    for (auto& slot : itemChoose)
        if (slot) slot->ActionTouchBtn.AddListener(ActionOnClickBtn);
}

void UIChooseItem::ResetUI() {
    int n = static_cast<int>(itemChoose.size());
    int current = CurrentChoice();
    for (int j = 0; j < n; ++j) {
        ItemChoose* slot = itemChoose[static_cast<size_t>(j)].get();
        // An empty slot still counts in n, so the others keep their item numbers.
        if (!slot) continue;
        // A column is numbered from the bottom: of 4 slots, the top one (j = 0) holds item 4 - 1 -
        // 0 = 3 and the last one item 0.
        int item = isVertical ? n - 1 - j : j;
        const std::string* icon = At(spriteItem, item);
        if (!icon) engine::Log::Warn("UIChooseItem '{}': no icon for item {}", gameObject()->name, item);
        slot->Init(item, icon ? *icon : std::string(), GetIsVideo(item), this, current);
    }
}

bool UIChooseItem::GetIsVideo(int num) const {
    if (stringDataVideo.empty()) return false;
    // The stored mark is tested before the authored flag, so a watched item is free and gives no
    // warning even when isVideo is too short.
    if (engine::Prefs::GetInt(stringDataVideo + std::to_string(num), 0) != 0) return false;
    if (num < 0 || static_cast<size_t>(num) >= isVideo.size()) {
        engine::Log::Warn("UIChooseItem '{}': item {} has no video flag; it needs none", gameObject()->name,
                          num);
        return false;
    }
    return isVideo[static_cast<size_t>(num)];
}

int UIChooseItem::CurrentChoice() const {
    GameManager* game = GameManager::Instance.get();
    // Without a controller item 0 reads as chosen, and SetChoice has nowhere to store another.
    if (!game) return 0;
    return isVertical ? game->numChooseVertical : game->numChooseHorizontal;
}

void UIChooseItem::SetChoice(int item) {
    // Raised even when the same item is chosen again, so a video request still open counts as
    // late.
    ++choiceSerial_;
    if (GameManager* game = GameManager::Instance.get())
        (isVertical ? game->numChooseVertical : game->numChooseHorizontal) = item;
}

void UIChooseItem::StoreVideoWatched(const std::string& stringDataVideo, int item) {
    // GetIsVideo builds the same key; a change to its form must be made in both places.
    engine::Prefs::SetInt(stringDataVideo + std::to_string(item), 1);
}

UIChooseItem* BuildUIChooseItem(engine::Transform* parent, int slots, bool vertical, engine::Vector2 anchor) {
    constexpr float kSlot = 170, kGap = 20;
    // Gaps lie only between slots: 3 slots take 3 * 170 + 2 * 20 = 550.
    float length = slots * kSlot + (slots - 1) * kGap;
    engine::Vector2 size = vertical ? engine::Vector2{kSlot, length} : engine::Vector2{length, kSlot};
    engine::GameObject* root = UiBuild::Placed(vertical ? "UIChooseItemVertical" : "UIChooseItemHorizontal",
                                               parent, {.anchor = anchor, .size = size});
    auto* strip = root->AddComponent<UIChooseItem>();
    strip->isVertical = vertical;
    for (int j = 0; j < slots; ++j) {
        // Slots run from the top of a column, from the left of a row.
        float along = (j + 0.5f) * (kSlot + kGap) - kGap / 2;
        // Of those 550, the slot centres lie at 85, 275 and 465, turned into fractions for the
        // anchor. A column subtracts from 1 because anchors count upwards from the bottom.
        engine::Vector2 at =
            vertical ? engine::Vector2{0.5f, 1 - along / length} : engine::Vector2{along / length, 0.5f};
        engine::Image* bg =
            UiBuild::Panel("ItemChoose" + std::to_string(j), root->transform(),
                           {.anchor = at, .size = {kSlot, kSlot}, .color = UiBuild::Colors::kPaper});
        auto* slot = bg->gameObject()->AddComponent<ItemChoose>();
        slot->iconBG = bg;
        slot->btnChoose = bg->gameObject()->AddComponent<engine::Button>();
        engine::Image* icon = UiBuild::Panel("iconBtn", bg->transform(),
                                             {.size = {110, 110}, .color = UiBuild::Colors::kPanel});
        // The icon and the badge let presses through, so a tap on them still reaches the slot's
        // button.
        icon->raycastTarget = false;
        slot->iconBtn = icon;
        engine::Image* badge =
            UiBuild::Panel("objVideo", bg->transform(),
                           {.anchor = {0.82f, 0.82f}, .size = {64, 48}, .color = UiBuild::Colors::kError});
        badge->raycastTarget = false;
        UiBuild::AddLabel(badge->gameObject(), {.text = "AD",
                                                .fontSize = Theme::TextSize::kBadgeSmall,
                                                .color = UiBuild::Colors::kPaper,
                                                .bold = true})
            ->raycastTarget = false;
        slot->objVideo = badge->gameObject();
        strip->itemChoose.emplace_back(slot);
    }
    return strip;
}
