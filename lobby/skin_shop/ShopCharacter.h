#pragma once
// The framework's skin shop: one tab per skin category, each a horizontally paged grid of six skins a
// page. A skin not owned is bought with gold, won by videos or sent for on the lucky wheel; an owned
// skin is equipped or taken off; a tap on a skin previews it on the character through its skin changer.
// The shop's owner gives it the ownership store and the skin art (Configure), then opens it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "core/level/SkinChanger.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class ShopCharacter;

// One cell of a grid: a skin with the ways to get it, or to wear it.
class ItemSkinShop : public engine::Behaviour {
public:
    enum Behaviour : int { WHEEL = 0, COIN = 1, VIDEO = 2, UNEQUIP = 3, EQUIP = 4 };

    TypeEquipment typeEquipment = TypeEquipment::Mask;
    engine::Ref<engine::Image> icon;
    std::vector<engine::Ref<engine::Button>> listBtnBehavior;  // by Behaviour
    engine::Ref<engine::Button> btnView;
    engine::Ref<engine::Text> txtVideo, txtCoin;
    std::vector<std::string> spriteBackgrounds;  // 0 normal, 1 equipped
    engine::Ref<engine::Image> ImgBg;
    DataShop dataShop;
    engine::Ref<ShopCharacter> shopCharacter;

    void Awake() override;
    void Init(const DataShop& data, ShopCharacter* shop);
    void OnClickBtnView();
    void Apply(bool isApply);
    void OnClickBtnBehaviour(int id);

private:
    void Wake();
    IDataSkin* PlayerData() const;
    void OnRewardedVideo();
    void ShowButton(int id, bool shown);
    bool woken_ = false;
};

// One tab's grid. Pages and cells are made as the catalogue needs them and kept while the game runs.
class ShopContent : public engine::Behaviour {
public:
    int pageSize = 6;
    TypeEquipment typeEquipment = TypeEquipment::Mask;   // the category its cells show
    std::string pagePrefab;                              // page template; its first child holds the cells
    std::string itemSkinShopPrefab;                      // cell template, with an ItemSkinShop
    engine::Ref<engine::RectTransform> rectTransParent;  // the scrolled content
    engine::Ref<engine::PageScrollRect> scrollViewController;
    std::vector<engine::Ref<engine::RectTransform>> pages;
    std::vector<engine::Ref<ItemSkinShop>> itemSkins;
    int currentIndex = 0;
    int maxIndex = 0;
    engine::Ref<::ShopCharacter> ShopCharacter;  // the owner

    void Start() override;
    void InitContent(const std::vector<DataShop>& listData, bool isRestPosTab);
    int GetPageIndex(int itemCount) const;
    int GetTotalPage(int itemCount) const { return GetPageIndex(itemCount) + 1; }
    void InitializeItems(const std::vector<DataShop>& shopData);
    void CreateItems(int itemCount);
    void CreatePages(int itemCount);
    void ResetPosition();
    void Change(int id);  // nothing calls it

private:
    float PageWidth() const;
};

class ShopTab : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnTab;
    std::vector<std::string> listSprStateTabs;  // 0 active, 1 inactive
    engine::Ref<engine::Image> imgButton;
    engine::Ref<ShopCharacter> shopController;
    bool IsActive = false;

    void Start() override;
    void Init(ShopCharacter* controller) { shopController = controller; }  // nothing calls it
    void SetState(bool isActive);
};

class PageIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgIcon;
    std::vector<std::string> listSprTab;  // 0 current, 1 other

    void Setup(bool isCurrent);
};

class ShopCharacter : public UICanvas {
public:
    static constexpr float kNoticeRise = 50;  // local y the notice rises to
    static constexpr float kNoticeRiseSeconds = 1.5f;
    static constexpr float kNoticeFadeDelay = 0.75f;
    static constexpr float kNoticeFadeSeconds = 0.75f;

    std::vector<engine::Ref<ShopContent>> contents;  // one per tab, in tab order
    std::vector<engine::Ref<ShopTab>> tabs;
    std::vector<engine::Ref<PageIndicator>> listObjTabBottom;
    engine::Ref<SkinChanger> skinChanger;
    std::shared_ptr<DataShopSkin> dataShopSkin;
    engine::Ref<engine::CanvasGroup> notEnoughGold;
    std::map<TypeEquipment, engine::Ref<ShopContent>> shopContentsDictionary;
    std::shared_ptr<::DataTextureSkin> DataTextureSkin;
    engine::Ref<engine::Button> btnBack;

    // The ownership store: null once the object that implements it is gone.
    IDataSkin* DataSkin() const;

    void Start() override;
    void Configure(IDataSkin* dataSkin, std::shared_ptr<::DataTextureSkin> dataTextureSkin);
    void InitContents();
    void Show(bool isShown, bool isHideMain) override;
    void Init();
    void ActiveContentTab(int idTab);
    void ReloadLayout(TypeEquipment typeEquipment);
    void NotifyNotEnoughGold(engine::Transform* anchor);
    void SetupTabBottom(int currentTab, int countTab);  // nothing calls it
    void OnBackPressed() override;

private:
    const std::vector<DataShop>& Catalogue(TypeEquipment typeEquipment) const;
    IDataSkin* dataSkin_ = nullptr;
    engine::Ref<engine::Behaviour> dataSkinOwner_;
};
