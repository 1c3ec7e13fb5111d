/*
 * Builds the skin shop's object tree in code and wires it to the components that run it.
 * BuildShopCharacter registers the page and cell templates, makes a hidden screen, then adds the
 * tabs with their grids, the page dots, the notice and the back button. The grids start empty and
 * carry just the template names, from which pages and cells are made later. Plain colours replace
 * pictures: a component holds sprite names, and the swatch beside its image maps those names to
 * colours, so both lists must use the same strings.
 */
#include "lobby/skin_shop/ShopCharacterView.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "lobby/skin_shop/ShopCharacter.h"
#include "ui/SpriteSwatch.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;

// The two sizes depend on each other: three cells of 310 with two gaps of 24 take 978 of the 1000
// width, and two rows take 724 of the 740 height. Enlarging a cell or gap soon pushes a page of
// six past the clipped view.
constexpr engine::Vector2 kViewSize{1000, 740};
constexpr engine::Vector2 kCellSize{310, 350};
constexpr engine::Color kCellNormal{0.98f, 0.96f, 0.91f, 1};
constexpr engine::Color kCellEquipped{0.72f, 0.93f, 0.78f, 1};
constexpr engine::Color kTabActive{1.f, 0.62f, 0.16f, 1};
constexpr engine::Color kTabIdle{0.45f, 0.42f, 0.6f, 1};

struct TabSpec {
    TypeEquipment category;
    const char* caption;
};
// The order here sets both the tabs from left to right and their indexes. The caption is just what
// the player reads; the category is what selects the skins.
constexpr std::array<TabSpec, 4> kTabs{{{TypeEquipment::Mask, "MASK"},
                                        {TypeEquipment::Hat, "HAT"},
                                        {TypeEquipment::DO_RE_MI, "BODY"},
                                        {TypeEquipment::CHICKEN_SCREAM, "PET"}}};

// The cells go into the page's first child, so "Cells" must stay ahead of anything else added to
// the root. The column count is fixed at three, which turns six cells into two rows and four cells
// into a row of three and a row of one.
void BuildPage(engine::GameObject& root) {
    engine::GameObject* cells = UiBuild::Stretched("Cells", root.transform());
    auto* grid = cells->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = {24, 24};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAlign::MiddleCenter;
}

// The button is returned hidden, so a new cell offers no action until the ones that fit its skin
// are switched on.
engine::Button* CellButton(const char* name, engine::Transform* cell, const char* caption,
                           engine::Vector2 anchor, engine::Vector2 size, engine::Color color) {
    engine::Button* button = UiBuild::LabelledButton(
        name, cell,
        {.caption = caption, .anchor = anchor, .size = size, .color = color, .clickSound = false});
    button->gameObject()->SetActive(false);
    return button;
}

void BuildCell(engine::GameObject& root) {
    // The ItemSkinShop sits on this child and not on the template's root, so code that makes a
    // cell has to search below the root for it.
    engine::GameObject* cell = UiBuild::Stretched("Cell", root.transform());
    engine::Image* background = UiBuild::AddImage(cell, kCellNormal, engine::Image::Shape::RoundedRectangle);
    AddSpriteSwatch(background)->colours = {{"cell_normal", kCellNormal}, {"cell_equipped", kCellEquipped}};
    auto* item = cell->AddComponent<ItemSkinShop>();
    item->spriteBackgrounds = {"cell_normal", "cell_equipped"};
    engine::Transform* at = cell->transform();

    // The icon is also the preview button: its image and the Button share this object, so a tap on
    // the picture counts as a tap on btnView.
    engine::GameObject* iconObject =
        UiBuild::Placed("btnView", at, {.anchor = {0.5f, 0.62f}, .size = {190, 190}});
    item->icon = UiBuild::AddImage(iconObject, Colors::kPaper, engine::Image::Shape::RoundedRectangle);
    engine::Text* caption = UiBuild::Label("txtIcon", iconObject->transform(),
                                           {.text = "",
                                            .anchor = {0.5f, 0.5f},
                                            .size = {180, 70},
                                            .fontSize = Theme::TextSize::kIconCaptionLarge,
                                            .color = Colors::kInk,
                                            .bold = true});
    AddSpriteSwatch(item->icon.get(), caption);
    item->btnView = iconObject->AddComponent<engine::Button>();

    // One slot for each Behaviour value, 0 to 4. The slots below are written by enum value, so a
    // new behaviour needs a larger size here or its write lands past the end.
    item->listBtnBehavior.resize(5);
    item->listBtnBehavior[ItemSkinShop::WHEEL] =
        CellButton("btnWheel", at, "WHEEL", {0.5f, 0.14f}, {270, 80}, Theme::kAccentDark);
    // Coin and video can be offered together: their centres are 0.48 of the 310 width apart, about
    // 149, which leaves some 9 between buttons 140 wide. The three buttons 270 wide share the
    // middle of the same strip, so one of them can't be shown along with another or with this
    // pair.
    engine::Button* coin = CellButton("btnCoin", at, "", {0.26f, 0.14f}, {140, 80}, Theme::kGold);
    // The true argument takes in inactive objects, which is needed because CellButton has already
    // hidden the button. The result is used at once, so even an empty caption must produce a Text.
    item->txtCoin = coin->gameObject()->GetComponentInChildren<engine::Text>(true);
    item->txtCoin->color = Colors::kInk;
    item->listBtnBehavior[ItemSkinShop::COIN] = coin;
    engine::Button* video = CellButton("btnVideo", at, "", {0.74f, 0.14f}, {140, 80}, Theme::kVideoButton);
    item->txtVideo = video->gameObject()->GetComponentInChildren<engine::Text>(true);
    item->listBtnBehavior[ItemSkinShop::VIDEO] = video;
    item->listBtnBehavior[ItemSkinShop::UNEQUIP] =
        CellButton("btnUnequip", at, "TAKE OFF", {0.5f, 0.14f}, {270, 80}, Theme::kSoldOut);
    item->listBtnBehavior[ItemSkinShop::EQUIP] =
        CellButton("btnEquip", at, "EQUIP", {0.5f, 0.14f}, {270, 80}, Colors::kMint);
}

void RegisterTemplates() {
    // Templates are registered under global names, so the check lets a second shop be built
    // without registering them again.
    if (!engine::Templates::Has(kShopPageTemplate)) engine::Templates::Register(kShopPageTemplate, BuildPage);
    if (!engine::Templates::Has(kShopCellTemplate)) engine::Templates::Register(kShopCellTemplate, BuildCell);
}

ShopContent* BuildContent(engine::Transform* root, TypeEquipment category, int index) {
    engine::GameObject* view = UiBuild::Placed("Content_" + std::to_string(index), root,
                                               {.anchor = {0.5f, 0.29f}, .size = kViewSize});
    view->AddComponent<engine::RectMask2D>();
    UiBuild::AddImage(view, Theme::kTopBarCard, engine::Image::Shape::RoundedRectangle);
    auto* scroll = view->AddComponent<engine::PageScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    engine::GameObject* content = engine::ui::CreateUIObject("Pages", view->transform());
    engine::RectTransform* contentRect = engine::ui::GetRectTransform(content);
    // The content is pinned to the left edge and stretched to the view's height. With the pivot
    // also on the left, widening it from 1000 to 3000 for three pages adds room on the right and
    // leaves the first page in place.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({kViewSize.x, 0});
    scroll->content = contentRect;
    auto* grid = view->AddComponent<ShopContent>();
    grid->typeEquipment = category;
    grid->pagePrefab = kShopPageTemplate;
    grid->itemSkinShopPrefab = kShopCellTemplate;
    grid->rectTransParent = contentRect;
    grid->scrollViewController = scroll;
    // The grids all lie at the same spot, so each starts hidden and waits for its tab to be
    // chosen.
    view->SetActive(false);
    return grid;
}

void BuildTabs(ShopCharacter* shop, engine::Transform* root) {
    engine::GameObject* row = UiBuild::Placed("Tabs", root, {.anchor = {0.5f, 0.535f}, .size = {1000, 100}});
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // Each tab is centred in an equal share of the row: four tabs give 0.125, 0.375, 0.625 and
        // 0.875, or 250 apart, leaving 20 between buttons 230 wide. A fifth would bring them to
        // 200 apart and make them overlap.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kTabs.size());
        engine::Button* button =
            UiBuild::LabelledButton(std::string("Tab_") + kTabs[i].caption, row->transform(),
                                    {.caption = kTabs[i].caption,
                                     .anchor = {x, 0.5f},
                                     .size = {230, 96},
                                     .color = kTabIdle,
                                     .clickSound = false});
        auto* tab = button->gameObject()->AddComponent<ShopTab>();
        tab->btnTab = button;
        tab->imgButton = button->GetComponent<engine::Image>();
        tab->listSprStateTabs = {"tab_active", "tab_idle"};
        AddSpriteSwatch(tab->imgButton.get())->colours = {{"tab_active", kTabActive}, {"tab_idle", kTabIdle}};
        // Tab and grid are added in the same pass, so one index finds both; adding to one list
        // alone would open the wrong category.
        shop->tabs.push_back(tab);
        shop->contents.push_back(BuildContent(root, kTabs[i].category, static_cast<int>(i)));
    }
}

void BuildNotice(ShopCharacter* shop, engine::Transform* root) {
    engine::Image* notice = UiBuild::Panel(
        "NotEnoughGold", root, {.anchor = {0.5f, 0.5f}, .size = {300, 90}, .color = Theme::kError});
    // The notice stays active at alpha 0, and being transparent doesn't by itself stop it from
    // catching taps. Panel, label and group therefore all let them through to the cells behind.
    notice->raycastTarget = false;
    UiBuild::Label("Text", notice->transform(),
                   {.text = "NOT ENOUGH GOLD",
                    .anchor = {0.5f, 0.5f},
                    .size = {290, 80},
                    .fontSize = Theme::TextSize::kTag,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;
    auto* group = notice->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    shop->notEnoughGold = group;
}

void BuildPageDots(ShopCharacter* shop, engine::Transform* root) {
    for (int i = 0; i < 3; ++i) {
        engine::Image* dot = UiBuild::Panel("PageDot_" + std::to_string(i), root,
                                            {.anchor = {0.45f + 0.05f * static_cast<float>(i), 0.085f},
                                             .size = {30, 30},
                                             .offset = {},
                                             .color = Colors::kPaper,
                                             .shape = engine::Image::Shape::Circle});
        auto* indicator = dot->gameObject()->AddComponent<PageIndicator>();
        indicator->imgIcon = dot;
        indicator->listSprTab = {"dot_current", "dot_other"};
        dot->gameObject()->SetActive(false);
        shop->listObjTabBottom.push_back(indicator);
    }
}
}  // namespace

// The shop comes back hidden, with its catalogue but without an ownership store, skin art or skin
// changer, none of which is set here.
BuiltShopCharacter BuildShopCharacter(engine::Transform* parent, std::shared_ptr<DataShopSkin> catalogue) {
    RegisterTemplates();
    engine::GameObject* screenObject = UiBuild::Stretched("ShopCharacter", parent);
    // Switched off before any component is added, so the screen isn't on display while half wired.
    screenObject->SetActive(false);
    UiBuild::Backdrop("Background", screenObject->transform(), Theme::kNight);
    auto* shop = screenObject->AddComponent<ShopCharacter>();
    shop->dataShopSkin = std::move(catalogue);
    engine::Transform* root = screenObject->transform();
    UiBuild::Label("txtTitle", root,
                   {.text = "SKIN SHOP",
                    .anchor = {0.5f, 0.87f},
                    .size = {700, 110},
                    .fontSize = Theme::TextSize::kCardTitle,
                    .color = Theme::kGold,
                    .bold = true});
    engine::GameObject* stage =
        UiBuild::Placed("CharacterStage", root, {.anchor = {0.5f, 0.695f}, .size = {600, 440}});
    UiBuild::AddImage(stage, Theme::kTopBarCard, engine::Image::Shape::RoundedRectangle)->raycastTarget =
        false;
    BuildTabs(shop, root);
    BuildPageDots(shop, root);
    BuildNotice(shop, root);
    shop->btnBack = UiBuild::LabelledButton("btnBack", root,
                                            {.caption = "BACK",
                                             .anchor = {0.12f, 0.95f},
                                             .size = {200, 100},
                                             .color = Colors::kAccent,
                                             .clickSound = false});
    return {shop, stage->transform()};
}
