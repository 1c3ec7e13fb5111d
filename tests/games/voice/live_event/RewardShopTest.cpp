// The event's reward shop: a purchase spends the price and gives the entry's grant, or shows the
// not-enough notice and changes nothing; a stop part-way is finished once at the next start.
#include <map>

#include "games/voice/live_event/LiveOpsFixture.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"

namespace {
using Data = LiveOpsDataManager;
using LiveOps::TypeReward;

// The tests run shop purchases through LiveOpsRewards::PurchaseReward and compare the stored
// price, grant, bought flag, notice and analytics events with a table. Entries are built here, put
// into the event so that the controller can see them, and paid for with amounts set beforehand
// through LiveOpsDataManager. Later tests cover the controller's affordability check and a
// purchase cut off after a chosen write, where a new controller has to finish the pending grant
// exactly once.
InfoRewardLiveOps Entry(const std::string& id, TypeReward type, CurrencyRef currency, int price) {
    InfoRewardLiveOps reward;
    reward.id = id;
    reward.typeReward = type;
    reward.price = {std::move(currency), price};
    return reward;
}

class RewardShopTest : public LiveOpsTest {
protected:
    // A key that was never written reads as 0, so a 0 in the table accepts both an absent key and
    // a stored zero.
    std::map<std::string, int> Stored(const std::vector<std::string>& keys) const {
        std::map<std::string, int> values;
        for (const std::string& key : keys) values[key] = engine::Prefs::GetInt(key, 0);
        return values;
    }
    // Keeps the names that start with the prefix, in order and with duplicates, so a purchase
    // reported twice fails the comparison. Booster purchases are expected to add none.
    std::vector<std::string> RewardEvents() const {
        std::vector<std::string> names;
        for (const std::string& name : EventNamesNow())
            if (name.rfind("lo_reward_", 0) == 0) names.push_back(name);
        return names;
    }
};

struct PurchaseCase {
    const char* name;
    InfoRewardLiveOps reward;
    // Picks the currency that the test fills in. The table can't hold it, because the fixture
    // creates its currencies in SetUp and the table's entries carry a null currency until then.
    bool currencyIsBell;
    int held;
    bool bought;
    std::map<std::string, int> keys;  // the stored values after the press
    std::vector<std::string> events;
};

std::vector<PurchaseCase> PurchaseCases() {
    auto skin = [](TypeSkin typeSkin, int price) {
        InfoRewardLiveOps r = Entry("skin", TypeReward::SKIN, nullptr, price);
        r.typeSkin = typeSkin;
        return r;
    };
    auto withId = [](TypeReward type, int id, int price) {
        InfoRewardLiveOps r = Entry("item", type, nullptr, price);
        r.rewardId = id;
        return r;
    };
    auto booster = [](TypeBuff buff, int price) {
        InfoRewardLiveOps r = Entry("item", TypeReward::BOOSTER, nullptr, price);
        r.typeBuff = buff;
        return r;
    };
    // The amounts sit around the price: 9 held against 10 is refused, 10 against 10 leaves 0, and
    // 8 against 5 leaves 3. A price of 0 goes through with nothing held. The two booster cases
    // also check that the other booster's count stays at 0.
    return {
        {"TooLittle",
         skin(TypeSkin::WOODMAN, 10),
         false,
         9,
         false,
         {{"Live_Ops_Currency_snowflake", 9}, {"DATA_SKIN_UNLOCK_WOODMAN", 0}},
         {}},
        {"ExactPriceSkin",
         skin(TypeSkin::WOODMAN, 10),
         false,
         10,
         true,
         {{"Live_Ops_Currency_snowflake", 0}, {"DATA_SKIN_UNLOCK_WOODMAN", 1}},
         {"lo_reward_SKIN_WOODMAN"}},
        {"PriceZeroAvatar",
         withId(TypeReward::AVATAR, 16, 0),
         false,
         0,
         true,
         {{"Live_Ops_Currency_snowflake", 0}, {"_AVATAR_16_UNLOCKED", 1}},
         {"lo_reward_AVATAR_16"}},
        {"Frame",
         withId(TypeReward::AVATAR_BORDER, 10, 5),
         true,
         8,
         true,
         {{"Live_Ops_Currency_bell", 3}, {"_FRAME_10_UNLOCKED", 1}},
         {"lo_reward_AVATAR_BORDER_10"}},
        {"BubbleBooster",
         booster(TypeBuff::BUBBLE_SHIELD, 3),
         false,
         7,
         true,
         {{"Live_Ops_Currency_snowflake", 4}, {"NumberBoosterBubble", 1}, {"NumberBoosterLifeBoay", 0}},
         {}},
        {"LifeBoayBooster",
         booster(TypeBuff::LIFE_BOAY, 3),
         true,
         3,
         true,
         {{"Live_Ops_Currency_bell", 0}, {"NumberBoosterBubble", 0}, {"NumberBoosterLifeBoay", 1}},
         {}},
        {"TooLittleBell",
         withId(TypeReward::AVATAR_BORDER, 10, 5),
         true,
         4,
         false,
         {{"Live_Ops_Currency_bell", 4}, {"_FRAME_10_UNLOCKED", 0}},
         {}},
    };
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class PurchaseTest : public RewardShopTest, public ::testing::WithParamInterface<PurchaseCase> {};
}  // namespace

TEST_P(PurchaseTest, SpendsThePriceAndGivesTheGrantOrShowsTheNotice) {
    // A copy, because the entry's currency still has to be filled in.
    PurchaseCase c = GetParam();
    const CurrencyRef& currency = c.currencyIsBell ? bell : snowflake;
    c.reward.price.typeCurrency = currency;
    // The controller's check reads the event's own list, while PurchaseReward is handed the entry
    // separately, so both need the completed entry.
    event->rewards = {c.reward};
    Data::SetCurrencyAmount(currency->id, c.held);
    // Asked before the purchase, when being able to exchange and being about to succeed must
    // agree.
    EXPECT_EQ(controller->IsAbleToExchangeReward(), c.bought);

    LiveOpsRewards::PurchaseReward(*event, c.reward, Refresh());
    Frames(2);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Data::IsLiveOpsRewardReceived("xmas_2026", c.reward.id), c.bought);
    EXPECT_EQ(refreshes, c.bought ? 1 : 0);
    EXPECT_EQ(Toast(),
              c.bought ? "" : (c.currencyIsBell ? "NOT ENOUGH GOLD BELLS!" : "NOT ENOUGH SNOWFLAKES!"));
    EXPECT_EQ(RewardEvents(), c.events);
    // Holds for a refusal as well as a purchase: a completed purchase has cleared its record and a
    // refused one leaves none behind.
    EXPECT_TRUE(core::PendingGrants::All().empty());
    EXPECT_FALSE(controller->IsAbleToExchangeReward()) << "bought, or still too dear";

    UseStore();  // read back as the next start finds it
    std::vector<std::string> keys;
    for (const auto& [key, value] : c.keys) keys.push_back(key);
    EXPECT_EQ(Stored(keys), c.keys);
    // A bought skin is also put on, not just unlocked.
    if (c.reward.typeReward == TypeReward::SKIN && c.bought) {
        EXPECT_EQ(VerozaRuvuvovDataManager::GetEquipSkin(), static_cast<int>(TypeSkin::WOODMAN));
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTest, ::testing::ValuesIn(PurchaseCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardShopTest, AnOwnedSkinBoughtAgainStillSpendsAndEquipsIt) {
    VerozaRuvuvovDataManager::SetSkinUnlocked(TypeSkin::SWAN, false);
    // Another skin is equipped first, so finding SWAN equipped at the end can only come from the
    // purchase.
    VerozaRuvuvovDataManager::SetEquipSkin(TypeSkin::ORIGINAL);
    InfoRewardLiveOps swan = Entry("swan", TypeReward::SKIN, snowflake, 6);
    swan.typeSkin = TypeSkin::SWAN;
    Data::SetCurrencyAmount("snowflake", 6);
    LiveOpsRewards::PurchaseReward(*event, swan, Refresh());
    EXPECT_EQ(Held(snowflake), 0);
    EXPECT_EQ(VerozaRuvuvovDataManager::GetEquipSkin(), static_cast<int>(TypeSkin::SWAN));
}

TEST_F(RewardShopTest, TheShopNoticeFollowsPricesHeldAmountsAndBoughtFlags) {
    event->rewards = {Entry("a", TypeReward::AVATAR, snowflake, 10),
                      Entry("b", TypeReward::AVATAR_BORDER, bell, 4)};
    struct Step {
        int snowflakes, bells;
        bool boughtA;
        bool able;
    };
    // With prices of 10 snowflakes and 4 bells, {9, 3} is one short on both and {10, 0} affords
    // "a". Once "a" is bought the same 10 no longer help, and 4 bells then afford "b". The bought
    // flag is never cleared here, so steps with boughtA set must come last.
    for (const Step s : {Step{0, 0, false, false}, Step{9, 3, false, false}, Step{10, 0, false, true},
                         Step{10, 0, true, false}, Step{0, 4, true, true}}) {
        Data::SetCurrencyAmount("snowflake", s.snowflakes);
        Data::SetCurrencyAmount("bell", s.bells);
        if (s.boughtA) Data::SetLiveOpsRewardReceived("xmas_2026", "a");
        EXPECT_EQ(controller->IsAbleToExchangeReward(), s.able) << s.snowflakes << " " << s.bells;
    }
    // At this point "a" is bought and "b" costs 4 bells with none held, so the free entry alone
    // can make the answer true.
    event->rewards.push_back(Entry("free", TypeReward::AVATAR, bell, 0));
    Data::SetCurrencyAmount("bell", 0);
    EXPECT_TRUE(controller->IsAbleToExchangeReward()) << "a price of 0 is always affordable";
}

// The app stops right after one write of the purchase; the next start's controller finishes it, once.
TEST_F(RewardShopTest, APurchaseCutShortIsFinishedOnceAtTheNextStart) {
    struct Case {
        const char* stopAfter;
        TypeReward type;
    };
    // The first case stops once the pending record is saved, with the price still to be taken. The
    // other two stop once the price is taken, with the record still open. Recovery must end at 10
    // - 7 = 3 in both situations, and so must not subtract again when 3 is already stored.
    for (const Case c : {Case{core::PendingGrants::kKey, TypeReward::BOOSTER},
                         Case{"Live_Ops_Currency_snowflake", TypeReward::BOOSTER},
                         Case{"Live_Ops_Currency_snowflake", TypeReward::SKIN}}) {
        SCOPED_TRACE(std::string(c.stopAfter) + " " + LiveOps::ToString(c.type));
        // Clears the shared data so that no flag, grant or record from the previous case carries
        // over.
        data->DeleteAll();
        // Must come before the stopping store is put in place. In two cases this key is the stop
        // key, so seeding it later would cut the store off before the purchase began.
        Data::SetCurrencyAmount("snowflake", 10);
        UseStore(c.stopAfter);
        InfoRewardLiveOps reward = Entry("gift", c.type, snowflake, 7);
        // Matters to the skin case alone. The entry's typeBuff stays at its default, which the
        // NumberBoosterBubble check below relies on for the booster case.
        reward.typeSkin = TypeSkin::WOODMAN;
        event->rewards = {reward};
        LiveOpsRewards::PurchaseReward(*event, reward, Refresh());

        UseStore();  // the next start
        // The bought flag is still missing while one record is pending, and that record is what
        // the next start works from.
        EXPECT_FALSE(Data::IsLiveOpsRewardReceived("xmas_2026", "gift"));
        EXPECT_EQ(core::PendingGrants::All().size(), 1u);
        // Initialize settles the pending record. The store must already be the one that doesn't
        // stop, or the writes that finish the purchase would be dropped.
        StartController();
        // Round 0 checks the start that finished the purchase and round 1 checks the start after
        // it, so a second grant or a second charge would show up there.
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(Held(snowflake), 3) << "the price is taken once";
            EXPECT_TRUE(Data::IsLiveOpsRewardReceived("xmas_2026", "gift"));
            EXPECT_TRUE(core::PendingGrants::All().empty());
            if (c.type == TypeReward::BOOSTER) {
                EXPECT_EQ(engine::Prefs::GetInt("NumberBoosterBubble", 0), 1);
            }
            if (c.type == TypeReward::SKIN) {
                EXPECT_TRUE(VerozaRuvuvovDataManager::GetSkinUnlocked(TypeSkin::WOODMAN));
                EXPECT_EQ(VerozaRuvuvovDataManager::GetEquipSkin(), static_cast<int>(TypeSkin::WOODMAN));
            }
            StartController();  // a later start settles nothing more
            Frames(1);
        }
    }
}
