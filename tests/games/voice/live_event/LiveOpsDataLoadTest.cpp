// The authored event and the checks its file passes on load.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "core/data/D_SkinInfoVerozaRuvuvov.h"
#include "engine/core/Clock.h"
#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"
#include "games/voice/live_event/LiveOpsData.h"
#include "support/Sandbox.h"

namespace {
using LiveOps::TypeReward;

// Checks the authored live event against the catalogues it refers to, then checks how the loader
// treats damaged files. The fixture gathers every log line, because the loader reports a faulty
// entry there while the rest of the event still loads. The authored test reads the real data; the
// parameterised ones spoil one field of a small valid file, write it to a temporary directory and
// load it from there. Each test therefore looks at two results together: which entries were kept
// and what was logged.
class LiveOpsDataLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink keeps a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed; a later log line would otherwise write into a dead object.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::SetDataDirectory("");
    }
    // Looks for a part of a line, so tests name the file or the field without fixing the whole
    // wording.
    bool Logged(const std::string& part) const {
        return std::ranges::any_of(logs,
                                   [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> logs;
};

// Gives the first reward of the type, or null when there is none. The pointer leads into the
// event's own list, so the event must outlive it.
const InfoRewardLiveOps* Find(const D_LiveOps& event, TypeReward type) {
    for (const auto& reward : event.rewards)
        if (reward.typeReward == type) return &reward;
    return nullptr;
}
}  // namespace

TEST_F(LiveOpsDataLoadTest, TheAuthoredEventLoadsWholeAndRunsAroundTheRelease) {
    const DictDataLiveOps events = LoadDictDataLiveOps();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    ASSERT_TRUE(events.contains(0));
    const D_LiveOps& event = *events.at(0);
    EXPECT_FALSE(event.Id().empty());
    EXPECT_EQ(event.Theme(), TypeTheme::XMAS);
    EXPECT_EQ(event.CurrencyToDisplay().size(), 2u);
    EXPECT_GE(event.Levels().size(), 8u);
    EXPECT_LE(event.Levels().size(), 10u);
    for (const auto& level : event.Levels()) {
        EXPECT_FALSE(level.map.empty());
        EXPECT_FALSE(level.iconMap.sprite.empty());
    }
    EXPECT_GE(event.Tasks().size(), 5u);

    // The skins, a gift avatar and frame that name the event, and one booster of each kind.
    int skins = 0;
    // Each comparison adds 1 or 0, which makes the sum the number of skins.
    for (const auto& reward : event.Rewards()) skins += reward.typeReward == TypeReward::SKIN;
    EXPECT_EQ(skins, 2);
    const auto avatars = LoadDAvatars();
    const auto frames = LoadDFrames();
    const InfoRewardLiveOps* avatar = Find(event, TypeReward::AVATAR);
    const InfoRewardLiveOps* frame = Find(event, TypeReward::AVATAR_BORDER);
    // Both are dereferenced from here on, so a missing one has to end the test at this point.
    ASSERT_TRUE(avatar && frame);
    ASSERT_TRUE(avatars->Find(avatar->RewardId()));
    EXPECT_EQ(avatars->Find(avatar->RewardId())->typeUnlock, TypeAvatarUnlock::GIFT);
    EXPECT_NE(avatars->Find(avatar->RewardId())->unlockConditionText.find("event"), std::string::npos);
    EXPECT_FALSE(avatars->GetIcon(avatar->RewardId()).empty());
    // A frame's id is its index in the array, unlike an avatar's, which goes through Find; the
    // bound must hold before the array is read.
    ASSERT_LT(frame->RewardId(), static_cast<int>(frames->arrDataFrames.size()));
    EXPECT_EQ(frames->arrDataFrames[frame->RewardId()].typeUnlock, TypeFrameUnlock::GIFT);
    EXPECT_NE(frames->arrDataFrames[frame->RewardId()].unlockConditionText.find("event"), std::string::npos);
    EXPECT_FALSE(frames->GetIcon(frame->RewardId()).empty());
    std::vector<TypeBuff> buffs;
    for (const auto& reward : event.Rewards())
        if (reward.typeReward == TypeReward::BOOSTER) buffs.push_back(reward.TypeBuff());
    // Sorted first so that the order of the rewards in the file does not matter. The expected list
    // has to follow the enum's order, and comparing whole lists also rejects a second booster of
    // one kind.
    std::ranges::sort(buffs);
    EXPECT_EQ(buffs, (std::vector<TypeBuff>{TypeBuff::BUBBLE_SHIELD, TypeBuff::LIFE_BOAY}));
    const auto skinInfo = LoadDSkinInfoVerozaRuvuvov();
    for (const auto& reward : event.Rewards())
        if (reward.typeReward == TypeReward::SKIN) {
            EXPECT_FALSE(skinInfo->GetIcon(reward.TypeSkin()).empty());
        }

    // One or two claimed tasks buy the cheapest entry.
    const auto cheapest = std::ranges::min_element(
        event.Rewards(), [](const auto& a, const auto& b) { return a.Price().amount < b.Price().amount; });
    // Adds up tasks in file order until the price is met or two have been claimed. With a price of
    // 8 and tasks paying 5 and 4, the first falls short and the second makes 9, which is enough.
    int paid = 0, claims = 0;
    for (const auto& task : event.Tasks()) {
        // Tasks paying in another currency cannot help with this price and do not use up one of
        // the two claims.
        if (task.reward.typeCurrency != cheapest->Price().typeCurrency || claims == 2) continue;
        paid += task.reward.amount;
        ++claims;
        if (paid >= cheapest->Price().amount) break;
    }
    EXPECT_GE(paid, cheapest->Price().amount);

    // Its window, without remote values: 15 December 2026 for 30 days.
    engine::Clock::SetNow({2026, 12, 14, 23, 59, 59});
    // One second before the start the event is still closed; the start itself is already inside
    // the window.
    EXPECT_FALSE(event.IsHappening());
    engine::Clock::SetNow({2026, 12, 15, 0, 0, 0});
    EXPECT_TRUE(event.IsHappening());
    EXPECT_EQ(event.GetTimeLeft(), "30d0h");
    // Exactly thirty days after the start the event is over: the end of the window is excluded, so
    // the full 30d0h shows only at its first moment.
    engine::Clock::SetNow({2027, 1, 14, 0, 0, 0});
    EXPECT_FALSE(event.IsHappening());
}

namespace {
// A small valid file; each case breaks one thing in it.
nlohmann::json SmallFile() {
    // Holds one reward of each of four types and tasks in both currencies. The first task leaves
    // out numberToComplete and the second reward costs 0, and both must load without a report. The
    // reward ids 1 and 0 fit the catalogue sizes that Load sets up.
    return nlohmann::json::parse(R"({
      "currencies": [{"id": "snow", "displayName": "Snow"}, {"id": "bell", "displayName": "Bells"}],
      "dictData": {"0": {
        "id": "xmas", "theme": "XMAS", "arrCurrencyToDisplay": ["snow", "bell"],
        "startDate": {"hour": 0, "day": 15, "month": 12, "year": 2026}, "dayLast": 30,
        "levels": [{"map": "m0", "iconMap": {"sprite": "i0", "shape": "circle", "color": "#FF0000"}}],
        "tasks": [
          {"idTask": "t1", "reward": {"typeCurrency": "snow", "amount": 5}, "acceptedTags": ["normal_win"]},
          {"idTask": "t2", "numberToComplete": 3, "reward": {"typeCurrency": "bell", "amount": 2},
           "acceptedTags": ["enemy_stomp"]}],
        "rewards": [
          {"id": "r1", "typeReward": "SKIN", "typeSkin": "SWAN", "price": {"typeCurrency": "snow", "amount": 5}},
          {"id": "r2", "typeReward": "AVATAR", "rewardId": 1, "price": {"typeCurrency": "bell", "amount": 0}},
          {"id": "r3", "typeReward": "AVATAR_BORDER", "rewardId": 0, "price": {"typeCurrency": "bell", "amount": 1}},
          {"id": "r4", "typeReward": "BOOSTER", "typeBuff": "LIFE_BOAY", "price": {"typeCurrency": "snow", "amount": 2}}]
      }}})");
}

// One way to damage the file and what must come of it. An empty report text means that nothing at
// all may be logged.
struct CheckCase {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    std::string reported;            // a part of the report line
    std::vector<std::string> tasks;  // the ids kept
    std::vector<std::string> rewards;
};

std::vector<CheckCase> CheckCases() {
    // The return type is written out to keep the reference; without it the lambda would return a
    // copy and the edits would never reach the file.
    auto event = [](nlohmann::json& file) -> nlohmann::json& { return file["dictData"]["0"]; };
    const std::vector<std::string> allTasks{"t1", "t2"}, allRewards{"r1", "r2", "r3", "r4"};
    // The number in a report counts from 0, so tasks[1] is t2. A fault removes its own entry and
    // no other; with a repeated id the later entry goes. The avatar and frame cases test an id
    // past the end and one below zero.
    return {
        {"Valid", [](nlohmann::json&) {}, "", allTasks, allRewards},
        {"NegativeTaskAmount",
         [&](auto& f) { event(f)["tasks"][1]["reward"]["amount"] = -2; },
         "tasks[1]: reward: field 'amount' is negative",
         {"t1"},
         allRewards},
        {"NegativePrice",
         [&](auto& f) { event(f)["rewards"][3]["price"]["amount"] = -1; },
         "rewards[3]: price: field 'amount' is negative",
         allTasks,
         {"r1", "r2", "r3"}},
        {"UnknownSkin",
         [&](auto& f) { event(f)["rewards"][0]["typeSkin"] = "UNICORN"; },
         "rewards[0]: field 'typeSkin' has an unknown value",
         allTasks,
         {"r2", "r3", "r4"}},
        {"UnknownAvatar",
         [&](auto& f) { event(f)["rewards"][1]["rewardId"] = 99; },
         "rewards[1]: field 'rewardId' names no avatar",
         allTasks,
         {"r1", "r3", "r4"}},
        {"UnknownFrame",
         [&](auto& f) { event(f)["rewards"][2]["rewardId"] = -1; },
         "rewards[2]: field 'rewardId' names no frame",
         allTasks,
         {"r1", "r2", "r4"}},
        {"UnknownCurrency",
         [&](auto& f) { event(f)["tasks"][0]["reward"]["typeCurrency"] = "gold"; },
         "names no currency of the file",
         {"t2"},
         allRewards},
        {"TaskIdTwice",
         [&](auto& f) { event(f)["tasks"][1]["idTask"] = "t1"; },
         "tasks: the id \"t1\" is used twice; the first is kept",
         {"t1"},
         allRewards},
        {"RewardIdTwice",
         [&](auto& f) { event(f)["rewards"][3]["id"] = "r2"; },
         "rewards: the id \"r2\" is used twice; the first is kept",
         allTasks,
         {"r1", "r2", "r3"}},
    };
}

class LiveOpsDataCheckTest : public LiveOpsDataLoadTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    DictDataLiveOps Load(const nlohmann::json& file) {
        std::filesystem::create_directories(dir / "games/live_event");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the loader opens it.
        std::ofstream(dir / "games/live_event/D_LiveOps.json") << file.dump();
        engine::SetDataDirectory(dir.string());
        // Two avatars and one frame make 0 and 1 the valid avatar ids and 0 the only frame id,
        // whatever the game's real catalogues hold.
        avatars.arrDataAvatars.resize(2);
        frames.arrDataFrames.resize(1);
        return LoadDictDataLiveOps(kLiveOpsDataFile, &avatars, &frames);
    }
    test_support::TempDir dir{"live-ops-data"};
    D_Avatars avatars;
    D_Frames frames;
};
}  // namespace

TEST_P(LiveOpsDataCheckTest, AFaultyEntryIsReportedWithFileAndFieldAndLeftOut) {
    const CheckCase& c = GetParam();
    nlohmann::json file = SmallFile();
    c.spoil(file);
    const DictDataLiveOps events = Load(file);
    // A bad entry must not cost the whole event; only then do the lists of kept ids below mean
    // anything.
    ASSERT_TRUE(events.contains(0));
    std::vector<std::string> tasks, rewards;
    for (const auto& task : events.at(0)->tasks) tasks.push_back(task.idTask);
    for (const auto& reward : events.at(0)->rewards) rewards.push_back(reward.id);
    EXPECT_EQ(tasks, c.tasks);
    EXPECT_EQ(rewards, c.rewards);
    if (c.reported.empty()) {
        EXPECT_TRUE(logs.empty()) << logs.front();
    } else {
        EXPECT_TRUE(Logged("D_LiveOps.json")) << "the file is named";
        EXPECT_TRUE(Logged(c.reported)) << (logs.empty() ? "nothing logged" : logs.front());
    }
    // The name is a char pointer, so one side becomes a string to compare the text and not the
    // addresses. The kept ids read t1 whichever duplicate survived; the amount, 5 against 2, tells
    // them apart.
    if (c.name == std::string("TaskIdTwice")) {
        EXPECT_EQ(events.at(0)->tasks[0].reward.amount, 5) << "the first";
    }
}

// The case's name becomes the end of the test's name, so it must be unique and use letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, LiveOpsDataCheckTest, ::testing::ValuesIn(CheckCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveOpsDataLoadTest, AnUnreadableFileOrNoEvent0MeansNoEvent) {
    test_support::TempDir dir{"live-ops-none"};
    std::filesystem::create_directories(dir / "games/live_event");
    // Points at a directory that has no event file yet; the same path is then filled with worse
    // and better content step by step.
    engine::SetDataDirectory(dir.string());
    D_Avatars avatars;
    D_Frames frames;
    EXPECT_TRUE(LoadDictDataLiveOps(kLiveOpsDataFile, &avatars, &frames).empty()) << "no file";
    std::ofstream(dir / "games/live_event/D_LiveOps.json") << "{\"dictData\": {\"0\": ";
    EXPECT_TRUE(LoadDictDataLiveOps(kLiveOpsDataFile, &avatars, &frames).empty()) << "cut short";
    nlohmann::json file = SmallFile();
    // The event itself stays valid and only moves to another key, so what is tested is the missing
    // key 0 and not a faulty entry.
    file["dictData"]["1"] = file["dictData"]["0"];
    file["dictData"].erase("0");
    std::ofstream(dir / "games/live_event/D_LiveOps.json", std::ios::trunc) << file.dump();
    // Dropped so that a line from the two earlier loads cannot satisfy the check at the end.
    logs.clear();
    EXPECT_FALSE(LoadDictDataLiveOps(kLiveOpsDataFile, &avatars, &frames).contains(0));
    EXPECT_TRUE(Logged("no event 0"));
}
