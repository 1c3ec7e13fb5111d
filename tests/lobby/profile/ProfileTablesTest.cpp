// The authored avatar and frame tables: every id the rewards give is a gift, the stars buy a few
// avatars, and the authoring tool that sizes a table to its pictures keeps what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/data/JsonReader.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/util/Log.h"
#include "lobby/decoration/DecorData.h"
#include "lobby/player_level/D_PlayerLevel.h"
#include "lobby/profile/ProfilePictures.h"
#include "support/TestState.h"

namespace {

// Collects the Ids of the records with one unlock kind, in table order. The callers use a returned
// Id as an index into the same records, so these tests rely on each record's Id being its
// position. Calls pass TypeFrameUnlock values as well as TypeAvatarUnlock ones, so both names have
// to stand for the same type.
template <class Records>
std::vector<int> IdsOf(const Records& records, TypeAvatarUnlock kind) {
    std::vector<int> ids;
    for (const auto& record : records)
        if (record.typeUnlock == kind) ids.push_back(record.Id);
    return ids;
}

// Gathers what the loaders log while a test runs. A test that loads the tables then expects logs
// to be empty, which is how a complaint about the authored JSON turns into a failure.
class ProfileTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetForTest(20261228, {2026, 12, 28, 10, 0, 0});
        engine::Log::SetEnabled(true);
        // The sink captures this, so it may only stay installed while the fixture lives.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // Removed before the fixture goes away; a line logged later would otherwise be pushed into
        // a destroyed vector.
        engine::Log::SetSink(nullptr);
        test_support::ResetAfterTest();
    }
    std::vector<std::string> logs;
};

TEST_F(ProfileTablesTest, TheAvatarTableHasEveryKindAndTheGiftsTheLevelRewardsGive) {
    auto avatars = LoadDAvatars();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
    const auto& records = avatars->arrDataAvatars;
    // An ASSERT, because the next lines index the records and would read past the end of a short
    // table.
    ASSERT_GE(records.size(), 14u);
    EXPECT_EQ(records[0].typeUnlock, TypeAvatarUnlock::FREE);
    EXPECT_EQ(IdsOf(records, TypeAvatarUnlock::VIDEO).size(), 1u);
    EXPECT_EQ(IdsOf(records, TypeAvatarUnlock::BUNDLE).size(), 1u);
    // Unlike VIDEO and BUNDLE above, which must have exactly one avatar each, the star kind only
    // has a lower limit, so more can be authored without touching this test.
    const auto stars = IdsOf(records, TypeAvatarUnlock::STAR);
    ASSERT_GE(stars.size(), 3u) << "the blind bag's avatar prize draws among them";
    for (int id : stars) {
        EXPECT_GE(records[id].numberOfStar, 15) << id;
        EXPECT_LE(records[id].numberOfStar, 60) << id;
    }
    // The profile window tests look up a star avatar that costs exactly 30 and buy it, so one has
    // to stay in the table.
    EXPECT_TRUE(
        std::any_of(stars.begin(), stars.end(), [&](int id) { return records[id].numberOfStar == 30; }));
    for (int id : IdsOf(records, TypeAvatarUnlock::GIFT))
        EXPECT_FALSE(records[id].unlockConditionText.empty()) << "a gift says how it is earned: " << id;

    // The level rewards are read together with the avatar table, and each avatar they hand out is
    // then looked up in that same table.
    auto levels = LoadDPlayerLevel(avatars.get());
    for (const auto& [level, rewards] : levels->dictRewardLevelBased)
        for (const auto& reward : rewards)
            if (reward.typeLevelReward == TypeLevelReward::AVATAR) {
                // Stops the test before the next line indexes the records with an Id that the
                // table does not have.
                ASSERT_TRUE(avatars->IsValidId(reward.Id)) << level;
                EXPECT_EQ(records[reward.Id].typeUnlock, TypeAvatarUnlock::GIFT) << level;
            }
}

TEST_F(ProfileTablesTest, TheFrameTableKeepsItsFifthGiftForTheFirstBlindBag) {
    auto frames = LoadDFrames();
    EXPECT_TRUE(logs.empty()) << logs.front();
    const auto& records = frames->arrDataFrames;
    EXPECT_EQ(records.at(0).typeUnlock, TypeFrameUnlock::FREE);
    const auto gifts = IdsOf(records, TypeFrameUnlock::GIFT);
    // Guards gifts[4] below. The fifth gift is counted among GIFT frames alone, so inserting a
    // gift frame before it moves the blind bag text to another place and fails the next check.
    ASSERT_GE(gifts.size(), 5u);
    EXPECT_NE(records[gifts[4]].unlockConditionText.find("blind bag"), std::string::npos);
    // The window tests pick their frames by kind from this table, so a kind without a frame would
    // leave them nothing to tap.
    for (auto kind : {TypeFrameUnlock::STAR, TypeFrameUnlock::VIDEO, TypeFrameUnlock::BUNDLE})
        EXPECT_FALSE(IdsOf(records, kind).empty()) << static_cast<int>(kind);
    EXPECT_GE(IdsOf(records, TypeFrameUnlock::FREE).size(), 2u) << "a second free frame after the first";
    // The four picture lists run parallel to the records, so adding a frame means adding one entry
    // to each of them.
    for (const auto* list :
         {&frames->arrFrames, &frames->arrIconFrames, &frames->arrFramesLock, &frames->arrFramesMask})
        EXPECT_EQ(list->size(), records.size());
}

// What the profile tells a player about a gift, read against what gives it: a chapter's text names the
// chapter whose gift holds the item, a level's text names the level (as the road shows it) whose
// rewards hold it, an event's text names the live event whose shop sells it, and the chapter gifts, level
// rewards and the event give only items whose text says so. Items whose text names none of them are found
// in blind bags (gift frames).
TEST_F(ProfileTablesTest, EveryGiftSaysTruthfullyWhichChapterOrLevelGivesIt) {
    // Works in two passes over two maps: sources says what gives an item, conditions says what its
    // text promises. The first pass goes from each gift's text to its sources, the second from
    // each source back to a gift, so neither a false text nor a given item that is no gift gets
    // through.
    auto avatars = LoadDAvatars();
    auto frames = LoadDFrames();
    auto levels = LoadDPlayerLevel(avatars.get());
    auto decor = LoadDDecorGeneral(LoadRewardTables());
    EXPECT_TRUE(logs.empty()) << logs.front();
    ASSERT_FALSE(decor->GetChapterInfos().empty());

    // (kind, id) of every item a source gives, with the source as a condition would name it.
    using Item = std::pair<std::string, int>;
    // A set of names rather than one name, so that an item given in two places is seen. A frame
    // held by the first and the second chapter has two entries and fails the comparison with the
    // single one its text names.
    std::map<Item, std::set<std::string>> sources;
    const std::vector<std::string> ordinals = {"first", "second", "third", "fourth", "fifth", "sixth"};
    for (const auto& chapter : decor->GetChapterInfos()) {
        // The cast turns a negative index into a huge number, so this one check covers both ends
        // of the range. A seventh chapter needs another word in ordinals.
        ASSERT_LT(static_cast<size_t>(chapter->chapterIndex), ordinals.size());
        // Index 1 gives "chapter second", the same form that the check below builds from the word
        // captured in "Finish the second story chapter".
        const std::string name = "chapter " + ordinals[static_cast<size_t>(chapter->chapterIndex)];
        for (const auto& reward : chapter->arrRewards) {
            if (reward.typeReward == LobbyDecoration::TypeReward::AVATAR)
                sources[{"avatar", reward.id}].insert(name);
            if (reward.typeReward == LobbyDecoration::TypeReward::FRAME)
                sources[{"frame", reward.id}].insert(name);
        }
    }
    // The live event's shop sells its own gift avatar and frame.
    auto event = engine::LoadJson("games/live_event/D_LiveOps.json");
    ASSERT_TRUE(event.has_value());
    // An entry without rewards counts as an empty list. A reward without a rewardId is filed under
    // -1, which no gift should have, so the last loop reports it instead of letting it pass.
    for (const auto& [key, entry] : event->at("dictData").items())
        for (const auto& reward : entry.value("rewards", nlohmann::json::array())) {
            const std::string kind = reward.value("typeReward", "");
            if (kind == "AVATAR") sources[{"avatar", reward.value("rewardId", -1)}].insert("event");
            if (kind == "AVATAR_BORDER") sources[{"frame", reward.value("rewardId", -1)}].insert("event");
        }
    // The keys count from zero while players see levels from one: the rewards under key 4 are
    // filed as "level 5", to match the text "Reach level 5".
    for (const auto& [level, rewards] : levels->dictRewardLevelBased)
        for (const auto& reward : rewards)
            if (reward.typeLevelReward == TypeLevelReward::AVATAR)
                sources[{"avatar", reward.Id}].insert("level " + std::to_string(level + 1));

    // Both patterns are used with regex_match, which has to cover the whole text. A text with
    // extra words falls through to the last branch and fails there for not naming the blind bag.
    const std::regex chapterText("Finish the (\\w+) story chapter");
    const std::regex levelText("Reach level (\\d+)");
    // Holds gifts only. An avatar or frame of another kind that some source gives is therefore
    // missing here, and the last loop finds it.
    std::map<Item, std::string> conditions;
    for (const auto& record : avatars->arrDataAvatars)
        if (record.typeUnlock == TypeAvatarUnlock::GIFT)
            conditions[{"avatar", record.Id}] = record.unlockConditionText;
    for (const auto& record : frames->arrDataFrames)
        if (record.typeUnlock == TypeFrameUnlock::GIFT)
            conditions[{"frame", record.Id}] = record.unlockConditionText;

    for (const auto& [item, text] : conditions) {
        SCOPED_TRACE(item.first + " " + std::to_string(item.second) + ": \"" + text + "\"");
        std::smatch match;
        // Indexing with [] adds an empty set for a gift that nothing gives. That is harmless to
        // the last loop, since such a key comes from conditions and is found there.
        const std::set<std::string>& given = sources[item];
        if (std::regex_match(text, match, chapterText)) {
            // Comparing whole sets checks two things at once: the named chapter does give the
            // item, and nothing else does.
            EXPECT_EQ(given, std::set<std::string>{"chapter " + match[1].str()});
        } else if (std::regex_match(text, match, levelText)) {
            EXPECT_EQ(given, std::set<std::string>{"level " + match[1].str()});
        } else if (text.find("event's shop") != std::string::npos) {
            EXPECT_EQ(given, std::set<std::string>{"event"});
        } else {
            // What is left must be a frame whose text names the blind bag and that no chapter,
            // level or event gives.
            EXPECT_EQ(item.first, "frame") << "only frames come from the blind bag";
            EXPECT_NE(text.find("blind bag"), std::string::npos);
            EXPECT_TRUE(given.empty()) << "given by " << *given.begin();
        }
    }
    // The reverse direction: whatever a source hands out must be a gift in its table.
    for (const auto& [item, given] : sources)
        EXPECT_TRUE(conditions.contains(item))
            << item.first << " " << item.second << " is given but not a gift";
}

TEST_F(ProfileTablesTest, EveryPictureOfTheTablesIsDrawn) {
    // Has to come before the lookups below, which ask DrawnSprites for the pictures by name.
    ProfilePictures::Register();
    EXPECT_TRUE(logs.empty()) << logs.front();
    auto avatars = LoadDAvatars();
    auto frames = LoadDFrames();
    // Begins with the two lock pictures that belong to no record, then grows by two names for each
    // avatar and four for each frame.
    std::vector<std::string> names = {ProfilePictures::kLock, ProfilePictures::kStarLock};
    for (const auto& record : avatars->arrDataAvatars) {
        names.push_back(avatars->GetIcon(record.Id));
        names.push_back(record.backgroundSprite);
    }
    for (const auto& record : frames->arrDataFrames)
        for (const std::string& name : {frames->GetFrame(record.Id), frames->GetIcon(record.Id),
                                        frames->GetIconFrameLock(record.Id), frames->GetMask(record.Id)})
            names.push_back(name);
    for (const std::string& name : names) {
        EXPECT_TRUE(engine::DrawnSprites::Has(name)) << name;
        // A positive width as well, so that a name that is known but has an empty picture fails
        // too.
        EXPECT_GT(engine::DrawnSprites::Size(name).x, 0) << name;
    }
}

TEST_F(ProfileTablesTest, ANegativePriceIsReportedAndReadAsOneStar) {
    const auto record = nlohmann::json::parse(R"({"numberOfStar": -30})");
    // The second argument is the place named in the log, which the checks below look for along
    // with the field, so that an author can find the bad record.
    engine::JsonReader reader(record, "Hand.json: arrDataAvatars[4]");
    int price = 1;
    ReadPrice(reader, price);
    EXPECT_EQ(price, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Hand.json: arrDataAvatars[4]"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("numberOfStar"), std::string::npos) << logs[0];

    // Drops the expected report, so that the final check speaks for the accepted prices alone.
    logs.clear();
    // Zero is a valid price and stays 0, 45 stays 45, and a missing field leaves the caller's 1 in
    // place.
    for (const char* text : {R"({"numberOfStar": 0})", R"({"numberOfStar": 45})", R"({})"}) {
        const auto ok = nlohmann::json::parse(text);
        engine::JsonReader fine(ok, "Hand.json");
        int kept = 1;
        ReadPrice(fine, kept);
        EXPECT_EQ(kept, ok.value("numberOfStar", 1)) << text;
    }
    EXPECT_TRUE(logs.empty());
}

// The authoring tool over tables of every shape: fewer, as many and more records than pictures.
struct AutoAddCase {
    // The expected count equals the number of pictures, except with no pictures at all, where the
    // records stay as they are.
    const char* name;
    int records, pictures, expected;
};
class AutoAddTest : public ::testing::TestWithParam<AutoAddCase> {};

TEST_P(AutoAddTest, RecordsFollowThePicturesAndKeepTheirPlaces) {
    const AutoAddCase c = GetParam();
    D_Avatars avatars;
    D_Frames frames;
    for (int i = 0; i < c.records; ++i) {
        // The values differ on purpose from what a new record gets (STAR, price 1, no background),
        // so a kept record cannot be mistaken for a fresh one. The braces fill the fields by
        // position: a field added or moved in the record type changes what these numbers mean.
        avatars.arrDataAvatars.push_back({i, "bg", TypeAvatarUnlock::GIFT, 7, "Reach level 2"});
        frames.arrDataFrames.push_back({i, TypeFrameUnlock::VIDEO, 9, ""});
    }
    for (int i = 0; i < c.pictures; ++i) {
        avatars.arrAvatars.push_back("a" + std::to_string(i));
        frames.arrFrames.push_back("f" + std::to_string(i));
    }
    // With 2 records and 5 pictures, records 0 and 1 must survive untouched and 2 to 4 be added.
    // With 4 records and 2 pictures, the last two go.
    avatars.AutoAdd();
    frames.AutoAdd();
    ASSERT_EQ(static_cast<int>(avatars.arrDataAvatars.size()), c.expected);
    ASSERT_EQ(static_cast<int>(frames.arrDataFrames.size()), c.expected);
    for (int i = 0; i < c.expected; ++i) {
        SCOPED_TRACE(i);
        // Positions below the original count hold authored records, the rest were added by
        // AutoAdd. When the table shrinks, all that remain are old.
        const bool old = i < c.records;
        EXPECT_EQ(avatars.arrDataAvatars[i].Id, i);
        EXPECT_EQ(avatars.arrDataAvatars[i].typeUnlock,
                  old ? TypeAvatarUnlock::GIFT : TypeAvatarUnlock::STAR);
        EXPECT_EQ(avatars.arrDataAvatars[i].numberOfStar, old ? 7 : 1);
        EXPECT_EQ(avatars.arrDataAvatars[i].backgroundSprite, old ? "bg" : "");
        EXPECT_EQ(frames.arrDataFrames[i].Id, i);
        EXPECT_EQ(frames.arrDataFrames[i].typeUnlock, old ? TypeFrameUnlock::VIDEO : TypeFrameUnlock::STAR);
        EXPECT_EQ(frames.arrDataFrames[i].numberOfStar, old ? 9 : 1);
    }
}
// The last argument turns each case's name into the test's name, which googletest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AutoAddTest,
                         ::testing::Values(AutoAddCase{"Grows", 2, 5, 5}, AutoAddCase{"Same", 3, 3, 3},
                                           AutoAddCase{"Shrinks", 4, 2, 2},
                                           AutoAddCase{"NoPicturesKeepsAll", 3, 0, 3},
                                           AutoAddCase{"FromNothing", 0, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
