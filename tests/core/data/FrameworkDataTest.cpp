// The shipped framework assets, validation of malformed ones, and the operations they carry.
#include <nlohmann/json.hpp>

#include "core/PlayerDataFixture.h"
#include "core/data/ItemFreeReward.h"
#include "engine/data/JsonReader.h"
#include "engine/ui/RectTransform.h"

namespace {
using nlohmann::json;
}

// logs also holds what SetUp caused when it loaded the wheel and skin tables for the store, so a
// complaint from there fails this test too.
TEST_F(PlayerDataTest, ShippedAssetsLoadCleanly) {
    auto wheel = LoadDataLuckyWheel();
    auto endGame = LoadDataRewardEndGame();
    auto shop = LoadDataShopSkin();
    auto skins = LoadDataTextureSkin();
    auto texture = LoadDataTexture();
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_GT(wheel->NumberSpinDaily, 0);
    EXPECT_FALSE(wheel->ListDataRewrds.empty());
    EXPECT_FALSE(wheel->ListDataReceiveFrees.empty());
    EXPECT_FALSE(endGame->Datas.empty());
    // Both lists are indexed by game id, so a missing entry would leave the last game without a
    // picture or name.
    EXPECT_EQ(texture->spriteItem.size(), static_cast<size_t>(kLevelNameCount));
    EXPECT_EQ(texture->nameGame.size(), static_cast<size_t>(kLevelNameCount));
    // Every reward the tracks and the shop hand out has an icon to show.
    auto hasIcon = [&](TypeEquipment type, int id) { return !skins->GetIcon(type, id).empty(); };
    for (const auto& reward : wheel->ListDataReceiveFrees) EXPECT_TRUE(hasIcon(reward.Type, reward.Id));
    for (const auto& reward : endGame->Datas) EXPECT_TRUE(hasIcon(reward.Type, reward.Id));
    for (const auto& [type, entries] : shop->dataShop)
        for (const auto& entry : entries)
            EXPECT_TRUE(hasIcon(type, entry.idSkin)) << ToString(type) << entry.idSkin;
    // Checked again because GetIcon itself logs when a kind has no icon list.
    EXPECT_TRUE(logs.empty());
}

// Shows two ways of handling a bad entry: reward and shop lists drop it, while the sprite list
// keeps an empty string in its place.
TEST_F(PlayerDataTest, MalformedEntriesAreReportedAndSkipped) {
    json wheelJson = json::parse(R"({
        "NumberSpinDaily": "three",
        "ListDataRewrds": [
            {"Type": "GOLD", "Amount": 100},
            {"Type": "GOLDD", "Amount": 50},
            {"Type": "HAT", "IdType": 2},
            {"Type": "PET", "IdType": 1, "Amount": 1, "NumberCoinReplace": 80}
        ],
        "ListDataReceiveFrees": {"Type": "Mask"}
    })");
    engine::JsonReader reader(wheelJson, "DataLuckyWheel.json");
    DataLuckyWheel wheel = ParseDataLuckyWheel(reader);
    // The four are the text in NumberSpinDaily, the unknown GOLDD, the HAT without an Amount, and
    // the object where an array belongs. The GOLD entry has no IdType and isn't counted, so that
    // field may be left out.
    EXPECT_EQ(reader.Problems(), 4);
    EXPECT_TRUE(Logged(
        R"(DataLuckyWheel.json: field 'NumberSpinDaily' should be an integer but is a string ("three"))"));
    EXPECT_TRUE(
        Logged(R"(DataLuckyWheel.json: ListDataRewrds[1]: field 'Type' has an unknown value "GOLDD")"));
    EXPECT_TRUE(Logged("DataLuckyWheel.json: ListDataRewrds[2]: field 'Amount' is missing"));
    EXPECT_TRUE(
        Logged("DataLuckyWheel.json: field 'ListDataReceiveFrees' should be an array but is an object"));
    ASSERT_EQ(wheel.ListDataRewrds.size(), 2u);
    // PET is entry 3 in the JSON but 1 here, since the two bad entries before it were dropped and
    // the list closed up.
    EXPECT_EQ(wheel.ListDataRewrds[1].Type, TypeGift::PET);
    EXPECT_EQ(wheel.ListDataRewrds[1].NumberCoinReplace, 80);
    // A field of the wrong type ends up as 0; the text isn't converted.
    EXPECT_EQ(wheel.NumberSpinDaily, 0);

    json shopJson = json::parse(R"({"dataShop": {"Hat": [{"idSkin": 1, "typeUnlock": ["COIN", "VIDEO"]},
                                                          {"idSkin": 2, "typeUnlock": ["CASH"]}],
                                                  "Cape": []}})");
    engine::JsonReader shopReader(shopJson, "DataShopSkin.json");
    DataShopSkin shop = ParseDataShopSkin(shopReader);
    EXPECT_TRUE(Logged(R"(DataShopSkin.json: dataShop: Hat[1]: typeUnlock[0] has an unknown value "CASH")"));
    EXPECT_TRUE(Logged("DataShopSkin.json: dataShop: 'Cape' is no equipment kind"));
    ASSERT_EQ(shop.GetDataShop(TypeEquipment::Hat).size(), 1u);
    // The array of unlock names becomes one set of flags, so COIN and VIDEO are both set in a
    // single value. Hat[1] named only the unknown CASH and was dropped as a whole.
    TypeUnlockSkin unlock = shop.GetDataShop(TypeEquipment::Hat)[0].typeUnlock;
    EXPECT_TRUE(HasFlag(unlock, TypeUnlockSkin::COIN) && HasFlag(unlock, TypeUnlockSkin::VIDEO));
    EXPECT_FALSE(HasFlag(unlock, TypeUnlockSkin::SPIN));

    json textureJson = json::parse(R"({"IconCoin": "coin", "IconCoinLuckyWheel": "coin2",
                                       "spriteItem": ["a", 3], "nameGame": [], "spriteHeartLvl": ["on", "off"]})");
    engine::JsonReader textureReader(textureJson, "DataTexture.json");
    DataTexture texture = ParseDataTexture(textureReader);
    EXPECT_TRUE(Logged("DataTexture.json: spriteItem[1] should be a non-empty string but is 3"));
    // A wrong length is only reported. The list isn't padded, so it still has two entries below.
    EXPECT_TRUE(Logged("DataTexture.json: spriteItem should have 61 entries but has 2"));
    EXPECT_EQ(texture.spriteItem, (std::vector<std::string>{"a", ""})) << "indexes of the others stay right";
}

// A kind without shop entries gives an empty list, so callers can loop over it; the log line is
// the only sign that something is missing.
TEST_F(PlayerDataTest, MissingShopKindIsReportedWithItsName) {
    auto shop = LoadDataShopSkin();
    EXPECT_TRUE(shop->GetDataShop(TypeEquipment::ANIMAL_SOUND).empty());
    EXPECT_TRUE(Logged("Value of type ANIMAL_SOUND has not been assigned to DataShopSkin"));
}

// The table is filled by hand so that the result doesn't depend on the shipped files. DO_RE_MI
// reads skinIcons and CHICKEN_SCREAM reads petIcons, which their names don't suggest.
TEST_F(PlayerDataTest, IconsComeFromTheKindsList) {
    DataTextureSkin skins;
    skins.maskIcons = {"m0", "m1"};
    skins.hatIcons = {"h0"};
    skins.skinIcons = {"s0"};
    skins.petIcons = {"p0"};
    EXPECT_EQ(skins.GetIcon(TypeEquipment::Mask, 1), "m1");
    EXPECT_EQ(skins.GetIcon(TypeEquipment::Hat, 0), "h0");
    EXPECT_EQ(skins.GetIcon(TypeEquipment::DO_RE_MI, 0), "s0");
    EXPECT_EQ(skins.GetIcon(TypeEquipment::CHICKEN_SCREAM, 0), "p0");
    // With two masks, 2 is the first index past the end. Both it and -1 give an empty name instead
    // of reading outside the list.
    EXPECT_EQ(skins.GetIcon(TypeEquipment::Mask, 2), "");
    EXPECT_EQ(skins.GetIcon(TypeEquipment::Mask, -1), "");
    // This kind has no icon list at all, so it gives an empty name and also the log line checked
    // below.
    EXPECT_EQ(skins.GetIcon(TypeEquipment::ANIMAL_SOUND, 0), "");
    EXPECT_TRUE(Logged("typeEquipment"));
}

TEST_F(PlayerDataTest, WheelStopsOnAnySliceEquallyAndNeverOnAnEmptyWheel) {
    DataLuckyWheel wheel;
    wheel.ListDataRewrds.resize(4);
    std::vector<int> hits(4);
    // at() throws for an index outside 0 to 3, so a bad slice number fails the test instead of
    // writing out of bounds.
    for (int i = 0; i < 40000; ++i) ++hits.at(wheel.GetIdLuckyWheel());
    // Each slice should get about 10000 of the 40000 spins, and 9600 to 10400 is accepted. That is
    // over four standard deviations, and the fixed seed from SetUp makes the result repeatable.
    for (int count : hits) EXPECT_NEAR(count / 40000.0, 0.25, 0.01);
    EXPECT_EQ(DataLuckyWheel{}.GetIdLuckyWheel(), -1);
    EXPECT_TRUE(Logged("the wheel has no slices"));
}

namespace {
// Builds by hand the parts that Init writes to. The order of listSprBg matters: index 0 is the
// claimed background and index 1 the locked one.
ItemFreeReward* MakeItem() {
    engine::GameObject* object = engine::ui::CreateUIObject("ItemFreeReward");
    auto* item = object->AddComponent<ItemFreeReward>();
    item->imgBg = object->AddComponent<engine::Image>();
    item->icon = engine::ui::CreateUIObject("icon", object->transform())->AddComponent<engine::Image>();
    item->txtNumberSpin =
        engine::ui::CreateUIObject("txtNumberSpin", object->transform())->AddComponent<engine::Text>();
    item->listSprBg = {"bg_claimed", "bg_locked"};
    return item;
}
engine::Vector2 Placed(ItemFreeReward* item) {
    return engine::ui::GetRectTransform(item->gameObject())->anchoredPosition();
}
}  // namespace

// The count of watched videos has to be stored before Init, which compares it with the reward's
// third value. Here 3 meets 3, so reaching the number exactly is enough.
TEST_F(PlayerDataTest, FreeRewardReachedIsGrantedWhenShown) {
    store->SetNumberWatchVideoSpin(3);
    ItemFreeReward* item = MakeItem();
    item->Init({TypeEquipment::Mask, 1, 3, 100});
    EXPECT_TRUE(store->GetUnlockSkin(TypeEquipment::Mask, 1));
    EXPECT_TRUE(item->IsClaimed());
    EXPECT_EQ(item->imgBg->sprite, "bg_claimed");
    EXPECT_FALSE(item->icon->gameObject()->activeSelf());
    EXPECT_EQ(item->txtNumberSpin->text, "3");
    // The position grows with the number of videos needed: 755 * 3 / 10 = 226.5.
    EXPECT_FLOAT_EQ(Placed(item).x, 755 * 3 / 10.f);
    EXPECT_FLOAT_EQ(Placed(item).y, 10);
}

TEST_F(PlayerDataTest, FreeRewardOwnedOrNotYetReached) {
    // The key is made of the prefix, the kind and the id. No watch count is set here, so the
    // reward counts as claimed through ownership alone, although it asks for 6 videos.
    engine::Prefs::SetInt("DataTypeSkinHat4", 2);  // owned already
    ItemFreeReward* owned = MakeItem();
    owned->Init({TypeEquipment::Hat, 4, 6, 150});
    EXPECT_TRUE(owned->IsClaimed());
    EXPECT_EQ(engine::Prefs::GetInt("DataTypeSkinHat4", 0), 2) << "nothing unlocked again";

    // One short of the 3 needed, so Init must neither unlock the mask nor hide its icon.
    store->SetNumberWatchVideoSpin(2);
    ItemFreeReward* locked = MakeItem();
    locked->Init({TypeEquipment::Mask, 1, 3, 100});
    EXPECT_FALSE(locked->IsClaimed());
    EXPECT_FALSE(store->GetUnlockSkin(TypeEquipment::Mask, 1));
    EXPECT_EQ(locked->imgBg->sprite, "bg_locked");
    EXPECT_TRUE(locked->icon->gameObject()->activeSelf());
    EXPECT_EQ(locked->icon->sprite, "icon_mask_1");
}
