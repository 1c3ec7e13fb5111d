// The skin shop on the real master scene's UI root with the simulated ads: grids of six a page, the
// ways to get a skin, equipping, previews through the skin changer, and the not-enough-gold notice.
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/ui/LayoutGroup.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/skin_shop/ShopCharacter.h"
#include "lobby/skin_shop/ShopCharacterView.h"

namespace {

// Records what the shop asks the character to show.
class RecordingSkinChanger : public SkinChanger {
public:
    int inits = 0;
    // Kept in call order, so back() is what the character shows now. An id of -1 is recorded when
    // a skin is taken off.
    std::vector<std::pair<TypeEquipment, int>> changes;
    void Init() override { ++inits; }
    void Change(TypeEquipment type, int id) override { changes.emplace_back(type, id); }
};

// The unlock ways are flags that can be joined with |, so one entry may ask for both videos and
// coins. The last member is left at 0.
DataShop Entry(int id, TypeUnlockSkin unlock, int videos = 0, int coins = 0) {
    return {id, unlock, videos, coins, 0};
}

// LaunchShop builds a shop from the test's own entries and puts a recording changer in place of
// the character, so a test can tap a cell and then compare the saved data, the cell's buttons and
// the recorded previews. Cell(i) takes a position in the mask grid, not a skin id; the two often
// differ on purpose.
class ShopCharacterTest : public LobbyPopupTest {
protected:
    // The shop with a catalogue of the test's own, configured as its owner does.
    void LaunchShop(std::vector<DataShop> masks,
                    std::vector<DataShop> hats = {Entry(0, TypeUnlockSkin::COIN, 0, 10)}) {
        Launch({}, false);
        auto catalogue = std::make_shared<DataShopSkin>();
        // Every category the shop asks for gets at least a default list, because Configure logs an
        // error for one that is absent.
        catalogue->dataShop[TypeEquipment::Mask] = std::move(masks);
        catalogue->dataShop[TypeEquipment::Hat] = std::move(hats);
        catalogue->dataShop[TypeEquipment::DO_RE_MI] = {Entry(0, TypeUnlockSkin::COIN, 0, 10)};
        catalogue->dataShop[TypeEquipment::CHICKEN_SCREAM] = {Entry(0, TypeUnlockSkin::COIN, 0, 10)};
        BuiltShopCharacter built = BuildShopCharacter(Ui()->transform(), catalogue);
        shop = built.shop;
        changer = engine::ui::CreateUIObject("Character", built.characterStage)
                      ->AddComponent<RecordingSkinChanger>();
        // The recorder goes in before the shop is shown, since showing calls Init and that first
        // call has to be counted.
        shop->skinChanger = changer;
        shop->Configure(Data(), Data()->DataTextureSkin);
        shop->Show(true, true);
        Seconds(0.3);
    }
    // Grid 0 holds the masks and grid 1 the hats, in the same order as the tabs.
    ShopContent* Masks() const { return shop->contents.at(0).get(); }
    ItemSkinShop* Cell(int i) const { return Masks()->itemSkins.at(i).get(); }
    static bool Shown(ItemSkinShop* cell, int button) {
        return cell->listBtnBehavior.at(button)->gameObject()->activeSelf();
    }
    // Walks the five buttons by index, so the result is ascending and an expected list has to be
    // written in that order too.
    static std::vector<int> ButtonsShown(ItemSkinShop* cell) {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (Shown(cell, i)) shown.push_back(i);
        return shown;
    }

    // Both pointers stay null until LaunchShop runs, and the test does not own what they point to.
    ShopCharacter* shop = nullptr;
    RecordingSkinChanger* changer = nullptr;
};

TEST_F(ShopCharacterTest, ThirteenEntriesMakeThreePagesOfSixWithCellsInOrder) {
    // All 13 entries share id 0, so pages and cells have to follow from the number of entries and
    // not from distinct ids.
    LaunchShop(std::vector<DataShop>(13, Entry(0, TypeUnlockSkin::COIN, 0, 50)));
    ShopContent* grid = Masks();
    // maxIndex is the zero-based index of the last page, one less than the page count on the next
    // line.
    EXPECT_EQ(grid->maxIndex, 2);
    EXPECT_EQ(grid->GetTotalPage(13), 3);
    ASSERT_EQ(grid->pages.size(), 3u);
    ASSERT_EQ(grid->itemSkins.size(), 13u);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(grid->pages[page]->gameObject()->name, "Page_" + std::to_string(page + 1));
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        // A cell sits two levels below its "Item_n" holder, and the holder's parent is the page's
        // grid. With i / 6, cells 0 to 5 belong to page 0, 6 to 11 to page 1, and cell 12 to page
        // 2.
        engine::GameObject* holder = grid->itemSkins[i]->transform()->parent()->parent()->gameObject();
        EXPECT_EQ(holder->name, "Item_" + std::to_string(i));
        auto* grid6 = holder->transform()->parent()->gameObject()->GetComponent<engine::GridLayoutGroup>();
        ASSERT_NE(grid6, nullptr);
        EXPECT_TRUE(grid6->transform()->IsChildOf(grid->pages[i / 6].get())) << "six a page";
    }
    // A shorter refill keeps every page and cell.
    shop->ReloadLayout(TypeEquipment::Mask);
    // With one entry only maxIndex drops, to 0. The sizes of pages and itemSkins therefore tell
    // how many were ever built, not how many entries are in use.
    grid->InitContent({Entry(0, TypeUnlockSkin::COIN, 0, 50)}, false);
    EXPECT_EQ(grid->pages.size(), 3u);
    EXPECT_EQ(grid->itemSkins.size(), 13u);
    EXPECT_EQ(grid->maxIndex, 0);
}

TEST_F(ShopCharacterTest, PageIndexesOfCounts) {
    LaunchShop({});
    // The edges are at full pages: 6 entries still end on page 0 and the seventh opens page 1. An
    // empty list gives -1, which integer division of (0 - 1) / 6 would turn into 0.
    const std::vector<std::pair<int, int>> cases{{0, -1}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}};
    for (auto [count, page] : cases) EXPECT_EQ(Masks()->GetPageIndex(count), page) << count;
}

TEST_F(ShopCharacterTest, EachWayOfUnlockingShowsItsButtons) {
    // The first entry joins two ways and must show both buttons; the third has none and must show
    // nothing at all.
    LaunchShop({Entry(0, TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO, 3, 500),
                Entry(1, TypeUnlockSkin::SPIN), Entry(2, TypeUnlockSkin::NONE),
                Entry(3, TypeUnlockSkin::VIDEO, 2)});
    EXPECT_EQ(ButtonsShown(Cell(0)), (std::vector<int>{ItemSkinShop::COIN, ItemSkinShop::VIDEO}));
    EXPECT_EQ(Cell(0)->txtCoin->text, "500");
    // Videos watched so far over videos needed.
    EXPECT_EQ(Cell(0)->txtVideo->text, "0/3");
    EXPECT_EQ(ButtonsShown(Cell(1)), (std::vector<int>{ItemSkinShop::WHEEL}));
    EXPECT_TRUE(ButtonsShown(Cell(2)).empty());
    EXPECT_EQ(ButtonsShown(Cell(3)), (std::vector<int>{ItemSkinShop::VIDEO}));
    EXPECT_EQ(Cell(0)->icon->sprite, "icon_mask_0");
}

TEST_F(ShopCharacterTest, TheThirdOfThreeVideosMakesTheSkinOwnedPreviewedAndEquippable) {
    // Skin 2 sits in cell 1, so code that mixed up position and id would count videos for the
    // wrong skin.
    LaunchShop({Entry(0, TypeUnlockSkin::COIN, 0, 10), Entry(2, TypeUnlockSkin::VIDEO, 3)});
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        Tap(Cell(1)->listBtnBehavior[ItemSkinShop::VIDEO].get());
        WatchVideo(true);
        EXPECT_EQ(Data()->GetVideoSkinCount(TypeEquipment::Mask, 2), video);
        EXPECT_EQ(Data()->GetUnlockSkin(TypeEquipment::Mask, 2), video == 3);
        // The progress label is checked while videos are still owed; after the third the video
        // button gives way to EQUIP.
        if (video < 3) {
            EXPECT_EQ(Cell(1)->txtVideo->text, std::to_string(video) + "/3");
        }
    }
    EXPECT_EQ(RewardRequests("video_shop_Mask"), 3);
    EXPECT_EQ(ButtonsShown(Cell(1)), (std::vector<int>{ItemSkinShop::EQUIP}));
    // Calling back() on an empty vector is undefined, so the test stops here if no preview was
    // recorded.
    ASSERT_FALSE(changer->changes.empty());
    EXPECT_EQ(changer->changes.back(), std::make_pair(TypeEquipment::Mask, 2));
}

TEST_F(ShopCharacterTest, AVideoClosedEarlyCountsNothing) {
    LaunchShop({Entry(2, TypeUnlockSkin::VIDEO, 3)});
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::VIDEO].get());
    WatchVideo(false);
    EXPECT_EQ(Data()->GetVideoSkinCount(TypeEquipment::Mask, 2), 0);
    EXPECT_EQ(Cell(0)->txtVideo->text, "0/3");
}

TEST_F(ShopCharacterTest, ExactGoldBuysTheSkinAndLeavesNothing) {
    LaunchShop({Entry(1, TypeUnlockSkin::COIN, 0, 300)});
    // The balance equals the price, so a comparison that demanded more than 300 would refuse the
    // purchase.
    Data()->SetGold(300);
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::COIN].get());
    EXPECT_EQ(Data()->GetGold(), 0);
    EXPECT_TRUE(Data()->GetUnlockSkin(TypeEquipment::Mask, 1));
    EXPECT_EQ(ButtonsShown(Cell(0)), (std::vector<int>{ItemSkinShop::EQUIP}));
    EXPECT_EQ(changer->changes.back(), std::make_pair(TypeEquipment::Mask, 1)) << "previewed";
    EXPECT_EQ(shop->notEnoughGold->alpha, 0);
}

TEST_F(ShopCharacterTest, TooLittleGoldRaisesTheNoticeAndBuysNothing) {
    LaunchShop({Entry(1, TypeUnlockSkin::COIN, 0, 300)});
    // One coin short of the price, the closest balance that must be refused.
    Data()->SetGold(299);
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::COIN].get());
    EXPECT_EQ(Data()->GetGold(), 299);
    EXPECT_FALSE(Data()->GetUnlockSkin(TypeEquipment::Mask, 1));
    engine::CanvasGroup* notice = shop->notEnoughGold.get();
    // The shop has a single notice, which is moved under the cell that was pressed, so its height
    // below is measured from that cell.
    EXPECT_TRUE(notice->transform()->IsChildOf(Cell(0)->transform()));
    EXPECT_FLOAT_EQ(notice->alpha, 1);
    auto* rect = engine::ui::GetRectTransform(notice->gameObject());
    // At 0.7 s the notice is already rising but not yet fading. The further 0.85 s brings it to
    // 1.55 s, when it has faded out and stopped at 50.
    Seconds(0.7);
    EXPECT_FLOAT_EQ(notice->alpha, 1) << "it stays fully shown for 0.75 s";
    EXPECT_GT(rect->anchoredPosition().y, 0);
    EXPECT_LT(rect->anchoredPosition().y, 50);
    Seconds(0.85);
    EXPECT_FLOAT_EQ(notice->alpha, 0);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
    // A second press starts it again from the cell.
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::COIN].get());
    // The notice is fully visible again and back near 0 instead of going on from 50, so a repeated
    // press restarts both the fade and the rise.
    EXPECT_FLOAT_EQ(notice->alpha, 1);
    EXPECT_LT(rect->anchoredPosition().y, 5);
}

TEST_F(ShopCharacterTest, EquipAndTakeOffChangeTheEquippedSkinAndTheCell) {
    LaunchShop({Entry(1, TypeUnlockSkin::COIN, 0, 300), Entry(2, TypeUnlockSkin::COIN, 0, 300)});
    Data()->SetUnlockSkin(TypeEquipment::Mask, 1);
    Data()->SetUnlockSkin(TypeEquipment::Mask, 2);
    // The skins were unlocked directly in the data after the cells had been filled, so the grid is
    // reloaded to bring up their EQUIP buttons.
    shop->ReloadLayout(TypeEquipment::Mask);
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::EQUIP].get());
    EXPECT_EQ(Data()->GetIdEquipSkin(TypeEquipment::Mask), 1);
    EXPECT_EQ(ButtonsShown(Cell(0)), (std::vector<int>{ItemSkinShop::UNEQUIP}));
    EXPECT_EQ(Cell(0)->ImgBg->sprite, "cell_equipped");
    EXPECT_EQ(ButtonsShown(Cell(1)), (std::vector<int>{ItemSkinShop::EQUIP}));
    // Equipping from one cell has to refresh the other as well: cell 0 goes from UNEQUIP back to
    // EQUIP and loses its equipped background.
    Tap(Cell(1)->listBtnBehavior[ItemSkinShop::EQUIP].get());
    EXPECT_EQ(Data()->GetIdEquipSkin(TypeEquipment::Mask), 2);
    EXPECT_EQ(ButtonsShown(Cell(0)), (std::vector<int>{ItemSkinShop::EQUIP})) << "only one worn at a time";
    EXPECT_EQ(Cell(0)->ImgBg->sprite, "cell_normal");
    Tap(Cell(1)->listBtnBehavior[ItemSkinShop::UNEQUIP].get());
    // -1 means that nothing is worn, and the changer is given the same value so the character
    // drops the mask.
    EXPECT_EQ(Data()->GetIdEquipSkin(TypeEquipment::Mask), -1);
    EXPECT_EQ(changer->changes.back(), std::make_pair(TypeEquipment::Mask, -1));
}

TEST_F(ShopCharacterTest, ATapOnASkinPreviewsItAndOpeningResetsTheCharacter) {
    LaunchShop({Entry(4, TypeUnlockSkin::SPIN)});
    EXPECT_EQ(changer->inits, 1);
    // The skin is still locked behind the wheel, yet it can be previewed; the changer receives its
    // id 4, not its cell position 0.
    Tap(Cell(0)->btnView.get());
    EXPECT_EQ(changer->changes.back(), std::make_pair(TypeEquipment::Mask, 4));
    EXPECT_EQ(Clicks(), 1);
    Tap(Cell(0)->listBtnBehavior[ItemSkinShop::WHEEL].get());
    Seconds(0.5);
    EXPECT_FALSE(shop->IsShow()) << "off to the lucky wheel";
    shop->Show(true, true);
    // Init runs once per opening: one from LaunchShop and one from this second Show.
    EXPECT_EQ(changer->inits, 2);
}

TEST_F(ShopCharacterTest, AStrayButtonIdOnlyLogs) {
    LaunchShop({Entry(1, TypeUnlockSkin::COIN, 0, 300)});
    Data()->SetGold(1000);
    // The buttons run from 0 to 4, so 7 can only come from a direct call. With 1000 gold the skin
    // at 300 is affordable, so a purchase made by mistake would show in the balance.
    Cell(0)->OnClickBtnBehaviour(7);
    EXPECT_TRUE(Logged("hello"));
    EXPECT_EQ(Data()->GetGold(), 1000);
}

TEST_F(ShopCharacterTest, TheActiveTabTappedAgainKeepsItsScroll) {
    LaunchShop(std::vector<DataShop>(13, Entry(0, TypeUnlockSkin::COIN, 0, 50)));
    ShopContent* grid = Masks();
    grid->scrollViewController->GoToPage(1, false);
    Frames(2);
    EXPECT_EQ(grid->currentIndex, 1);
    const float x = grid->rectTransParent->anchoredPosition().x;
    // Turning to a later page moves the content left, to a negative x. Without this check, a grid
    // that never scrolled would pass the comparison below with 0 on both sides.
    ASSERT_LT(x, 0);
    Tap(shop->tabs[0]->btnTab.get());
    EXPECT_EQ(grid->currentIndex, 1);
    EXPECT_FLOAT_EQ(grid->rectTransParent->anchoredPosition().x, x);
    // Another tab, and back: the grid starts again at its first page.
    Tap(shop->tabs[1]->btnTab.get());
    // Switching tabs hides one grid and shows the other; coming back is what resets the scroll,
    // unlike the tap on the tab already active.
    EXPECT_FALSE(grid->gameObject()->activeSelf());
    EXPECT_TRUE(shop->contents[1]->gameObject()->activeSelf());
    EXPECT_TRUE(shop->tabs[1]->IsActive);
    EXPECT_EQ(shop->tabs[1]->imgButton->sprite, "tab_active");
    Tap(shop->tabs[0]->btnTab.get());
    EXPECT_EQ(grid->currentIndex, 0);
    EXPECT_FLOAT_EQ(grid->rectTransParent->anchoredPosition().x, 0);
}

TEST_F(ShopCharacterTest, ASwipeTurnsThePageAndTheGridHearsIt) {
    LaunchShop(std::vector<DataShop>(13, Entry(0, TypeUnlockSkin::COIN, 0, 50)));
    engine::Vector2 centre =
        engine::ui::GetRectTransform(Masks()->scrollViewController->gameObject())->ScreenCenter();
    engine::Input::InjectPointer(centre, true);
    Frames(1);
    // Six moves of 60 pixels, one per frame, so the scroll view sees a drag and not a jump. The
    // pointer is released where the last move ended, 360 pixels to the left, and the second that
    // follows lets the page settle.
    for (int step = 1; step <= 6; ++step) {
        engine::Input::InjectPointer({centre.x - 60.f * static_cast<float>(step), centre.y}, true);
        Frames(1);
    }
    engine::Input::InjectPointer({centre.x - 360, centre.y}, false);
    Seconds(1);
    EXPECT_EQ(Masks()->currentIndex, 1);
}

TEST_F(ShopCharacterTest, ACategoryMissingFromTheCatalogueIsReportedAndLeftEmpty) {
    Launch({}, false);
    // Built by hand because LaunchShop fills in every category. Only masks are given here, and the
    // mask grid still gets its one cell, so a missing category does not stop the others from being
    // filled.
    auto catalogue = std::make_shared<DataShopSkin>();
    catalogue->dataShop[TypeEquipment::Mask] = {Entry(1, TypeUnlockSkin::COIN, 0, 5)};
    BuiltShopCharacter built = BuildShopCharacter(Ui()->transform(), catalogue);
    built.shop->Configure(Data(), Data()->DataTextureSkin);
    EXPECT_TRUE(Logged("Value of type Hat has not been assigned to DataShopSkin"));
    EXPECT_TRUE(built.shop->contents[1]->itemSkins.empty());
    EXPECT_EQ(built.shop->contents[0]->itemSkins.size(), 1u);
}

}  // namespace
