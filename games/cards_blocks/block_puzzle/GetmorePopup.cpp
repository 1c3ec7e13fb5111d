/*
 * Offers extra uses of one booster and grants them through a rewarded video or coins. ShowMode
 * picks the booster and refreshes the labels before the popup appears; both ways of paying end in
 * OnVideoReward, which adds the uses and closes the popup.
 */
#include "games/cards_blocks/block_puzzle/GetmorePopup.h"

#include "engine/ui/Image.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "services/ads/TalmorAdManager.h"

void GetmorePopup::Start() {
    if (btnClose) btnClose->onClick.AddListener(this, [this] { OnCloseButton(); });
    if (btnCoin) btnCoin->onClick.AddListener(this, [this] { OnCoinButton(); });
    if (btnVideo) btnVideo->onClick.AddListener(this, [this] { OnVideoButton(); });
}

IngameButton* GetmorePopup::Booster() const {
    // Every type other than Rotate leads to the new-shape button.
    return currentType == TypeButton::Rotate ? btnRotate.get() : btnNewShape.get();
}

void GetmorePopup::UpdateUI() {
    if (txtMoreItem) txtMoreItem->text = "x" + std::to_string(moreItem);
    if (txtCoin) txtCoin->text = std::to_string(pricePerButton);
    if (btnCoin) {
        // Depends on the price alone, not on the balance: at the default 250 the button is dimmed
        // to 0.6 and not interactable, at 0 it is active.
        const bool affordable = pricePerButton < 1;
        btnCoin->SetInteractable(affordable);
        if (auto* image = btnCoin->gameObject()->GetComponent<engine::Image>())
            image->SetAlpha(affordable ? 1 : kDisabledOpacity);
    }
    const auto index = static_cast<size_t>(currentType);
    if (icon && index < iconSprites.size()) icon->SetSprite(iconSprites[index]);
}

void GetmorePopup::ShowMode(bool isShow, TypeButton typeButton) {
    // Set before Show, because enabling the popup runs UpdateUI again with this type.
    currentType = typeButton;
    UpdateUI();
    Show(isShow);
}

void GetmorePopup::Show(bool isShow) {
    gameObject()->SetActive(isShow);
}

void GetmorePopup::OnCloseButton() {
    Show(false);
}

void GetmorePopup::OnVideoButton() {
    TalmorAdManager::ShowAdsReward(
        [self = engine::Ref<GetmorePopup>(this)] {
            if (self) self->OnVideoReward();
        },
        kVideoPlacementPrefix + ToString(currentType), true);
}

void GetmorePopup::OnCoinButton() {
    CurrencyManager* coins = CurrencyManager::Instance.get();
    // A balance equal to the price is enough: 250 coins at 250 leave 0, while 249 only closes the
    // popup.
    if (coins && coins->GetCoinBalance() >= pricePerButton) {
        OnVideoReward();
        coins->AddCoinBalance(-pricePerButton);
    }
    Show(false);
}

// The uses bought are the booster's to keep: they join its stored count.
void GetmorePopup::OnVideoReward() {
    if (IngameButton* booster = Booster()) booster->AddUses(moreItem);
    Show(false);
}
