/*
 * Runs a shop of equipment skins: cells that unlock, equip or preview a skin, pages that hold
 * them, and tabs that pick one kind. Configure supplies the ownership store and icons, then
 * InitContents builds the pages and cells from the catalogue. A cell's click changes the store or
 * starts an ad, previews through skinChanger, then calls ReloadLayout, which runs Init on that
 * content's cells again. Cells keep no ownership themselves; Init reads it from the player data,
 * so a change must be stored before the reload.
 */
#include "lobby/skin_shop/ShopCharacter.h"

#include <fmt/format.h>

#include "core/player_data/Profile.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

namespace {
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

const std::vector<DataShop>& NoEntries() {
    static const std::vector<DataShop> none;
    return none;
}
}  // namespace

// ---------------- ItemSkinShop ----------------

void ItemSkinShop::Awake() {
    Wake();
}

void ItemSkinShop::Wake() {
    // Both Awake and Init come here, in either order; the flag keeps a click from being hooked
    // twice, which would run its action twice.
    if (woken_) return;
    woken_ = true;
    ImgBg = GetComponent<engine::Image>();
    UiBuild::OnClick(btnView, this, &ItemSkinShop::OnClickBtnView);
    for (size_t i = 0; i < listBtnBehavior.size(); ++i) {
        if (!listBtnBehavior[i]) continue;
        // The slot number is the action: listBtnBehavior must follow the order WHEEL to EQUIP that
        // OnClickBtnBehaviour and ShowButton use.
        const int id = static_cast<int>(i);
        listBtnBehavior[i]->onClick.AddListener(this, [this, id] { OnClickBtnBehaviour(id); });
    }
}

IDataSkin* ItemSkinShop::PlayerData() const {
    return shopCharacter ? shopCharacter->DataSkin() : nullptr;
}

void ItemSkinShop::ShowButton(int id, bool shown) {
    if (id >= 0 && id < static_cast<int>(listBtnBehavior.size()) && listBtnBehavior[id])
        listBtnBehavior[id]->gameObject()->SetActive(shown);
}

void ItemSkinShop::Init(const DataShop& data, ShopCharacter* shop) {
    Wake();
    dataShop = data;
    shopCharacter = shop;
    // Cells are reused by ReloadLayout, so the buttons of the earlier state are hidden first; a
    // cell that finds no store below then offers nothing.
    for (int id = WHEEL; id <= EQUIP; ++id) ShowButton(id, false);
    if (txtCoin) txtCoin->text = std::to_string(data.numberCoinUnlock);
    if (icon)
        icon->sprite =
            shop && shop->DataTextureSkin ? shop->DataTextureSkin->GetIcon(typeEquipment, data.idSkin) : "";
    if (ImgBg && !spriteBackgrounds.empty()) ImgBg->sprite = spriteBackgrounds[0];
    IDataSkin* playerData = PlayerData();
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    if (!playerData || !store) {
        engine::Log::Error("ItemSkinShop: no ownership store; the cell offers nothing");
        return;
    }
    // Owned skins show EQUIP or UNEQUIP and no way to unlock. The second background marks the
    // equipped one, and the first was put back above for the others.
    if (store->GetUnlockSkin(typeEquipment, data.idSkin)) {
        if (playerData->GetIdEquipSkin(typeEquipment) == data.idSkin) {
            ShowButton(UNEQUIP, true);
            if (ImgBg && spriteBackgrounds.size() > 1) ImgBg->sprite = spriteBackgrounds[1];
        } else {
            ShowButton(EQUIP, true);
        }
        return;
    }
    ShowButton(WHEEL, HasFlag(data.typeUnlock, TypeUnlockSkin::SPIN));
    ShowButton(COIN, HasFlag(data.typeUnlock, TypeUnlockSkin::COIN));
    ShowButton(VIDEO, HasFlag(data.typeUnlock, TypeUnlockSkin::VIDEO));
    if (txtVideo)
        txtVideo->text = fmt::format("{0}/{1}", playerData->GetVideoSkinCount(typeEquipment, data.idSkin),
                                     data.numberVideoUnlock);
}

void ItemSkinShop::OnClickBtnView() {
    PlayButtonSound();
    Apply(true);
}

void ItemSkinShop::Apply(bool isApply) {
    if (shopCharacter && shopCharacter->skinChanger)
        shopCharacter->skinChanger->Change(typeEquipment, isApply ? dataShop.idSkin : -1);
}

void ItemSkinShop::OnClickBtnBehaviour(int id) {
    PlayButtonSound();
    IDataSkin* playerData = PlayerData();
    if (!shopCharacter || !playerData) return;
    Profile profile;
    switch (id) {
        case WHEEL:
            // The player goes to win it on the lucky wheel.
            shopCharacter->Show(false, true);
            return;
        case COIN:
            // Gold equal to the price is enough: 100 gold buys a skin at 100, while 99 brings the
            // notice and changes nothing.
            if (profile.GetGold() < dataShop.numberCoinUnlock) {
                shopCharacter->NotifyNotEnoughGold(transform());
                return;
            }
            playerData->SetUnlockSkin(typeEquipment, dataShop.idSkin);
            profile.AddGold(-dataShop.numberCoinUnlock, "shop_skin_" + ToString(typeEquipment));
            Apply(true);
            shopCharacter->ReloadLayout(typeEquipment);
            return;
        case VIDEO: {
            engine::Ref<ItemSkinShop> self(this);
            TalmorAdManager::ShowAdsReward(
                [self] {
                    if (self) self->OnRewardedVideo();
                },
                fmt::format("video_shop_{0}", ToString(typeEquipment)), true);
            return;
        }
        case UNEQUIP:
            playerData->SetIdEquipSkin(typeEquipment, -1);
            Apply(false);
            shopCharacter->ReloadLayout(typeEquipment);
            return;
        case EQUIP:
            // Stored first: ReloadLayout redraws the whole content, so the cell equipped before
            // goes back to EQUIP and this one turns to UNEQUIP.
            playerData->SetIdEquipSkin(typeEquipment, dataShop.idSkin);
            OnClickBtnView();
            shopCharacter->ReloadLayout(typeEquipment);
            return;
        default:
            engine::Log::Info("hello");
            return;
    }
}

void ItemSkinShop::OnRewardedVideo() {
    IDataSkin* playerData = PlayerData();
    if (!playerData) return;
    // With 3 videos needed and 2 stored, this one makes 3 and unlocks the skin; with 1 stored it
    // only raises the count to 2.
    const int watched = playerData->GetVideoSkinCount(typeEquipment, dataShop.idSkin) + 1;
    if (watched >= dataShop.numberVideoUnlock) playerData->SetUnlockSkin(typeEquipment, dataShop.idSkin);
    playerData->SetVideoSkinCount(typeEquipment, dataShop.idSkin, watched);
    Apply(true);
    if (shopCharacter) shopCharacter->ReloadLayout(typeEquipment);
}

// ---------------- ShopContent ----------------

void ShopContent::Start() {
    if (!scrollViewController) return;
    scrollViewController->onPageChanged.AddListener(this, [this](int page) { currentIndex = page; });
}

// isRestPosTab is true for the first build and false for a reload, so a player who buys on the
// third page stays there.
void ShopContent::InitContent(const std::vector<DataShop>& listData, bool isRestPosTab) {
    if (isRestPosTab) ResetPosition();
    maxIndex = GetPageIndex(static_cast<int>(listData.size()));
    InitializeItems(listData);
}

void ShopContent::ResetPosition() {
    // Only x is put back to 0; the scroll is stopped as well, or its momentum could carry the
    // content off the first page again.
    if (rectTransParent) rectTransParent->SetAnchoredPosition({0, rectTransParent->anchoredPosition().y});
    if (scrollViewController) scrollViewController->StopMovement();
    currentIndex = 0;
}

// Index of the last page for this many items. With pageSize 6, 6 items give 5 / 6 = 0 and 7 give 6
// / 6 = 1. For no items, -1 / 6 would round to 0 in C++, so -1 is returned by hand and CreatePages
// makes no page. A pageSize below 1 counts as 1, which avoids dividing by zero.
int ShopContent::GetPageIndex(int itemCount) const {
    const int size = std::max(1, pageSize);
    const int last = itemCount - 1;
    return last >= 0 ? last / size : -1;  // floor, also for an empty list
}

void ShopContent::InitializeItems(const std::vector<DataShop>& shopData) {
    CreateItems(static_cast<int>(shopData.size()));
    // CreateItems can stop early when a template fails, so there may be fewer cells than records;
    // both bounds are tested.
    for (size_t i = 0; i < shopData.size() && i < itemSkins.size(); ++i)
        if (itemSkins[i]) itemSkins[i]->Init(shopData[i], ShopCharacter.get());
}

void ShopContent::CreateItems(int itemCount) {
    if (static_cast<int>(itemSkins.size()) >= itemCount) return;
    CreatePages(itemCount);
    for (int i = static_cast<int>(itemSkins.size()); i < itemCount; ++i) {
        // For i + 1 items the last page is the one that holds cell i: with pageSize 6, cell 5 gets
        // 5 / 6 = 0 and cell 6 gets 6 / 6 = 1.
        const int page = GetPageIndex(i + 1);
        engine::RectTransform* holder = page < static_cast<int>(pages.size()) ? pages[page].get() : nullptr;
        if (!holder) return;
        // The page template lays its cells out in a grid; without one they go on the page itself.
        auto* grid = holder->gameObject()->GetComponentInChildren<engine::GridLayoutGroup>(true);
        engine::GameObject* cell =
            engine::ui::InstantiateUI(itemSkinShopPrefab, grid ? grid->transform() : holder);
        ItemSkinShop* item = cell ? cell->GetComponentInChildren<ItemSkinShop>(true) : nullptr;
        if (!item) {
            engine::Log::Error("ShopContent: the cell template '{}' gives no ItemSkinShop",
                               itemSkinShopPrefab);
            // A cell without the component is removed and the loop ends, so that itemSkins[i]
            // stays the cell of record i.
            if (cell) engine::DestroyImmediate(cell);
            return;
        }
        cell->name = "Item_" + std::to_string(i);
        item->typeEquipment = typeEquipment;
        itemSkins.push_back(item);
    }
}

float ShopContent::PageWidth() const {
    if (scrollViewController) {
        engine::RectTransform* view = scrollViewController->viewport
                                          ? scrollViewController->viewport.get()
                                          : engine::ui::GetRectTransform(scrollViewController->gameObject());
        if (view) return view->rect().width;
    }
    return 0;
}

void ShopContent::CreatePages(int itemCount) {
    if (!rectTransParent) return;
    const int last = GetPageIndex(itemCount);
    const float width = PageWidth();
    // Page numbers start at 1, indexes at 0. With 1 page built and 13 items at 6 a page, last is
    // 12 / 6 = 2, so numbers 2 and 3 are added.
    for (int number = static_cast<int>(pages.size()) + 1; number <= last + 1; ++number) {
        engine::GameObject* page = engine::ui::InstantiateUI(pagePrefab, rectTransParent.get());
        engine::RectTransform* rect = page ? engine::ui::GetRectTransform(page) : nullptr;
        if (!rect) {
            engine::Log::Error("ShopContent: the page template '{}' gives no UI object", pagePrefab);
            if (page) engine::DestroyImmediate(page);
            return;
        }
        page->name = "Page_" + std::to_string(number);
        // Pages stand side by side, one view wide, from the content's left edge.
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({width, 0});
        rect->SetAnchoredPosition({width * static_cast<float>(number - 1), 0});
        pages.push_back(rect);
    }
    // In a view 1000 wide, page 3 starts at 2000 and the content becomes 3000 wide, so the scroll
    // ends with the last page.
    rectTransParent->SetSizeDelta({width * static_cast<float>(pages.size()), rectTransParent->sizeDelta().y});
}

void ShopContent::Change(int id) {
    if (ShopCharacter && ShopCharacter->skinChanger) ShopCharacter->skinChanger->Change(typeEquipment, id);
}

// ---------------- ShopTab, PageIndicator ----------------

void ShopTab::Start() {
    if (!btnTab) return;
    engine::Ref<ShopTab> self(this);
    btnTab->onClick.AddListener([self] {
        if (!self) return;
        // The tab's place among its siblings is used as its index in tabs and contents, so the
        // three orders must agree, and no other object may stand before the tabs under their
        // parent.
        if (self->shopController)
            self->shopController->ActiveContentTab(self->transform()->GetSiblingIndex());
        PlayButtonSound();
    });
}

void ShopTab::SetState(bool isActive) {
    IsActive = isActive;
    if (imgButton && listSprStateTabs.size() > 1) imgButton->sprite = listSprStateTabs[isActive ? 0 : 1];
}

void PageIndicator::Setup(bool isCurrent) {
    if (imgIcon && listSprTab.size() > 1) imgIcon->sprite = listSprTab[isCurrent ? 0 : 1];
}

// ---------------- ShopCharacter ----------------

void ShopCharacter::Start() {
    UiBuild::OnClick(btnBack, this, &ShopCharacter::OnBackPressed);
}

// dataSkin_ is a plain pointer. It is handed out only while dataSkinOwner_, the same store seen as
// a scene object, still holds; otherwise callers get null and must test for it.
IDataSkin* ShopCharacter::DataSkin() const {
    return dataSkinOwner_ ? dataSkin_ : nullptr;
}

void ShopCharacter::Configure(IDataSkin* dataSkin, std::shared_ptr<::DataTextureSkin> dataTextureSkin) {
    dataSkin_ = dataSkin;
    dataSkinOwner_ = dynamic_cast<engine::Behaviour*>(dataSkin);
    if (dataSkin && !dataSkinOwner_)
        engine::Log::Error("ShopCharacter: the ownership store is no scene object");
    DataTextureSkin = std::move(dataTextureSkin);
    InitContents();
}

const std::vector<DataShop>& ShopCharacter::Catalogue(TypeEquipment typeEquipment) const {
    if (!dataShopSkin) {
        engine::Log::Error("ShopCharacter: no catalogue");
        return NoEntries();
    }
    return dataShopSkin->GetDataShop(typeEquipment);
}

void ShopCharacter::InitContents() {
    for (auto& content : contents) {
        if (!content) continue;
        // Set before InitContent, which hands this pointer to each cell; without it the cells find
        // no store and offer nothing.
        content->ShopCharacter = this;
        content->InitContent(Catalogue(content->typeEquipment), true);
        // One content per type: a second of the same type would replace the first here, and
        // ReloadLayout would no longer reach the first.
        shopContentsDictionary[content->typeEquipment] = content;
    }
    for (auto& tab : tabs)
        if (tab) tab->shopController = this;
    ActiveContentTab(0);
}

void ShopCharacter::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    if (isShown) Init();
}

void ShopCharacter::Init() {
    // When tab 0 is already open this returns at once, so its scroll position is kept between
    // openings.
    ActiveContentTab(0);
    if (skinChanger) skinChanger->Init();
}

void ShopCharacter::ActiveContentTab(int idTab) {
    if (idTab < 0 || idTab >= static_cast<int>(tabs.size()) || idTab >= static_cast<int>(contents.size())) {
        engine::Log::Error("ShopCharacter: no tab {}", idTab);
        return;
    }
    if (tabs[idTab] && tabs[idTab]->IsActive) return;
    for (auto& content : contents)
        if (content) content->gameObject()->SetActive(false);
    for (auto& tab : tabs)
        if (tab) tab->SetState(false);
    if (contents[idTab]) {
        contents[idTab]->gameObject()->SetActive(true);
        contents[idTab]->ResetPosition();
    }
    if (tabs[idTab]) tabs[idTab]->SetState(true);
}

void ShopCharacter::ReloadLayout(TypeEquipment typeEquipment) {
    auto found = shopContentsDictionary.find(typeEquipment);
    if (found == shopContentsDictionary.end() || !found->second) return;
    found->second->InitContent(Catalogue(typeEquipment), false);
}

// One notice serves all cells: it is moved under the cell that was clicked, made the last sibling
// so it draws over the cell's other children, and centred there.
void ShopCharacter::NotifyNotEnoughGold(engine::Transform* anchor) {
    if (!notEnoughGold || !anchor) return;
    engine::Transform* notice = notEnoughGold->transform();
    notice->SetParent(anchor, false);
    notice->SetAsLastSibling();
    engine::RectTransform* rect = engine::ui::GetRectTransform(notEnoughGold->gameObject());
    if (rect) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
    notEnoughGold->gameObject()->SetActive(true);
    engine::CanvasGroup* group = notEnoughGold.get();
    group->alpha = 1;
    // A fade still running from an earlier click would go on pulling alpha down, so it is killed
    // before the new one starts from 1.
    engine::Tweens::Kill(group);
    engine::Tweens::To<float>(
        group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 0,
        kNoticeFadeSeconds)
        .SetDelay(kNoticeFadeDelay)
        .SetEase(engine::Ease::OutQuad);
    if (!rect) return;
    engine::Tweens::Kill(rect);
    engine::Tweens::To<float>(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        kNoticeRise, kNoticeRiseSeconds)
        .SetEase(engine::Ease::OutSine);
}

// With 5 dots, countTab 3 and currentTab 1, dots 0 to 2 show, dot 1 as current, and dots 3 and 4
// stay hidden. A countTab above the number of dots is cut to it.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
    for (auto& dot : listObjTabBottom)
        if (dot) dot->gameObject()->SetActive(false);
    for (int i = 0; i < countTab && i < static_cast<int>(listObjTabBottom.size()); ++i) {
        if (!listObjTabBottom[i]) continue;
        listObjTabBottom[i]->gameObject()->SetActive(true);
        listObjTabBottom[i]->Setup(i == currentTab);
    }
}

void ShopCharacter::OnBackPressed() {
    UICanvas::OnBackPressed();
    PlayButtonSound();
}
