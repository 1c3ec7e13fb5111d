// Campaign reminders: their texts from notification.csv, one pending reminder per message (also across
// launches), and what a bad file or a bad line does.
#include <fstream>

#include "NotificationFixture.h"

namespace {

using engine::testing::LogCapture;
using Texts = NotificationHelper::MessageTexts;

// Requests reminders through the helper's static calls and checks what reaches the device. A
// request only starts a read of the text file; on a later frame the line numbered by the message's
// enum value becomes title and body, the caller's values are filled in and the console's manager
// schedules the result. Tests therefore launch the console first and step before they look. A
// newer request for the same message takes the place of the older one, even after a relaunch. The
// text tests at the end call the line reader and the formatter directly, without a device.
class NotificationHelperTest : public NotificationTest {};

TEST_F(NotificationHelperTest, TheLobbysFourRemindersTakeTheirLinesAndDelays) {
    LaunchConsole();
    // The delay comes from the caller and not from the message's name: CAMPAIGN_15_MIN is sent
    // with 2400 seconds, which is 40 minutes.
    const std::pair<Message, int64_t> sends[] = {{Message::CAMPAIGN_15_MIN, 2400},
                                                 {Message::DAILY_CHALLENGE, 259200},
                                                 {Message::CAMPAIGN_1_DAY, 86400},
                                                 {Message::CAMPAIGN_7_DAY, 604800}};
    for (const auto& [message, delay] : sends)
        NotificationHelper::SendNotificationMessage(message, FromNow(delay));
    EXPECT_TRUE(Scheduled().empty());  // the file is read on a later frame
    Step(2);
    const auto scheduled = Scheduled();  // soonest first
    ASSERT_EQ(scheduled.size(), 4u);
    const std::string text = *engine::LoadText("notification.csv");
    // The device lists by fire time, so the order of sending (40 minutes, 3 days, 1 day, 7 days)
    // has to be rearranged: entries 0, 2, 1, 3.
    const std::pair<Message, int64_t> bySoonest[] = {sends[0], sends[2], sends[1], sends[3]};
    for (size_t i = 0; i < 4; ++i) {
        // The enum value doubles as the line number, so reordering the messages or the file's
        // lines would change which text a reminder shows.
        const auto expected = NotificationHelper::ReadLine(text, static_cast<int>(bySoonest[i].first));
        EXPECT_EQ(scheduled[i].notification.Title, expected->title);
        EXPECT_EQ(scheduled[i].notification.Text, expected->body);
        EXPECT_EQ(scheduled[i].notification.FireTime, FromNow(bySoonest[i].second))
            << MessageName(bySoonest[i].first);
    }
    EXPECT_EQ(NotificationHelper::PushedMessageID().size(), 4u);
}

TEST_F(NotificationHelperTest, TwoRequestsForOneMessageLeaveOnePending) {
    NotificationConsole* console = LaunchConsole();
    SendAndSettle(Message::CAMPAIGN_1_DAY, 86400);
    SendAndSettle(Message::CAMPAIGN_1_DAY, 2 * 86400);
    ASSERT_EQ(Scheduled().size(), 1u);
    // The later request wins, even though it fires later than the one it replaces.
    EXPECT_EQ(Scheduled()[0].notification.FireTime, FromNow(2 * 86400));
    EXPECT_EQ(console->manager->PendingNotifications().size(), 1u);
    // Two in the same frame, both before either file read has finished: still one.
    NotificationHelper::SendNotificationMessage(Message::CAMPAIGN_1_DAY, FromNow(3600));
    NotificationHelper::SendNotificationMessage(Message::CAMPAIGN_1_DAY, FromNow(7200));
    Step(2);
    ASSERT_EQ(Scheduled().size(), 1u);
    // The two-day reminder and the one for 3600 seconds are both gone. Replacing must not depend
    // on the first read having finished before the second request is made.
    EXPECT_EQ(Scheduled()[0].notification.FireTime, FromNow(7200));
}

TEST_F(NotificationHelperTest, AReminderFromAnEarlierLaunchIsReplacedNotDuplicated) {
    LaunchConsole();
    SendAndSettle(Message::CAMPAIGN_1_DAY, 86400);
    SendAndSettle(Message::CAMPAIGN_7_DAY, 604800);
    for (int launch = 0; launch < 3; ++launch) {
        Relaunch();
        // The clock moves on between launches, so each launch's reminder has its own fire time and
        // a leftover would show up as an extra entry.
        MoveWallClock(600);
        LaunchConsole();
        SendAndSettle(Message::CAMPAIGN_1_DAY, 86400);
    }
    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].notification.FireTime, FromNow(86400));  // the latest launch's
    // This reminder was sent only in the first launch and has to survive the others untouched. Its
    // time is counted from kStart, because the clock has since moved by 3 x 600 = 1800 seconds and
    // FromNow would be that much too late.
    EXPECT_EQ(scheduled[1].notification.FireTime.ToUnixLocal(), kStart.ToUnixLocal() + 604800);
}

TEST_F(NotificationHelperTest, AMissingTextFileSchedulesNothing) {
    engine::testing::TempDir emptyData;
    // Replaces the data directory with one that has no text file; the fixture's TearDown sets it
    // back.
    engine::SetDataDirectory(emptyData.Path());
    LaunchConsole();
    LogCapture logs;
    SendAndSettle(Message::CAMPAIGN_1_DAY, 86400);
    EXPECT_TRUE(Scheduled().empty());
    // A failed read must leave no record of a pushed reminder, since none is pending.
    EXPECT_TRUE(NotificationHelper::PushedMessageID().empty());
    EXPECT_NE(logs.Text().find("notification.csv"), std::string::npos);
}

TEST_F(NotificationHelperTest, AShortFileSchedulesWhatItHas) {
    engine::testing::TempDir data;
    std::ofstream(data / "notification.csv") << "Replay!,Play again\nno comma here\n";
    engine::SetDataDirectory(data.Path());
    LaunchConsole();
    LogCapture logs;
    SendAndSettle(Message::DAILY_REWARD, 60);    // line 1: a title and no body
    SendAndSettle(Message::CAMPAIGN_7_DAY, 60);  // line 7: not in the file
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.Title, "no comma here");
    EXPECT_EQ(Scheduled()[0].notification.Text, "");
    EXPECT_NE(logs.Text().find("has no line 7 for CAMPAIGN_7_DAY"), std::string::npos) << logs.Text();
}

TEST_F(NotificationHelperTest, PlaceholdersAreFilledFromTheCallersValues) {
    engine::testing::TempDir data;
    std::ofstream(data / "notification.csv") << "Level {0} awaits,{0} stars for {1}\n";
    engine::SetDataDirectory(data.Path());
    LaunchConsole();
    // Title and body have separate value lists, so {0} is 7 in the title and would be 3 in the
    // body. As the body also asks for {1}, which has no value, it stays as written as a whole, its
    // {0} included.
    NotificationHelper::SendNotificationMessage(Message::REPLAY, FromNow(60),
                                                NotificationHelper::FormatArgs{int64_t{7}},
                                                NotificationHelper::FormatArgs{int64_t{3}});
    Step(2);
    ASSERT_EQ(Scheduled().size(), 1u);
    EXPECT_EQ(Scheduled()[0].notification.Title, "Level 7 awaits");
    EXPECT_EQ(Scheduled()[0].notification.Text, "{0} stars for {1}");  // {1} has no value: left as written
}

TEST(NotificationTexts, ALineIsATitleAndABodyUpToTheSecondComma) {
    // Covers the awkward lines: text after a second comma is dropped (1), a missing comma gives an
    // empty body (2), an empty line still counts as a line (3), a carriage return is stripped (4),
    // and the last line needs no line break (5).
    const std::string file = "A,a body\nB,b body,ignored\nC only\n\nE,e\r\nF,f";
    const std::pair<int, std::optional<std::pair<std::string, std::string>>> cases[] = {
        {0, std::pair{"A", "a body"}},
        {1, std::pair{"B", "b body"}},
        {2, std::pair{"C only", ""}},
        {3, std::pair{"", ""}},
        {4, std::pair{"E", "e"}},
        {5, std::pair{"F", "f"}},
        {6, std::nullopt},
        {99, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        const auto texts = NotificationHelper::ReadLine(file, line);
        ASSERT_EQ(texts.has_value(), expected.has_value());
        // Both sides are absent here, as the check above made sure, so there is nothing to compare
        // or dereference.
        if (!texts) continue;
        EXPECT_EQ(texts->title, expected->first);
        EXPECT_EQ(texts->body, expected->second);
    }
    EXPECT_FALSE(NotificationHelper::ReadLine("", 0));
    EXPECT_FALSE(NotificationHelper::ReadLine("A,b\n", 1));
}

TEST(NotificationTexts, APlaceholderWithoutAValueLeavesTheText) {
    using Args = NotificationHelper::FormatArgs;
    LogCapture logs;
    EXPECT_EQ(NotificationHelper::FormatText("{0} and {1}", Args{int64_t{1}, std::string("two")}),
              "1 and two");
    // Filling is all or nothing: {0} has a value, yet it stays too because {1} has none.
    EXPECT_EQ(NotificationHelper::FormatText("{0} and {1}", Args{int64_t{1}}), "{0} and {1}");
    // A doubled brace stands for a single literal one, so this is no placeholder and needs no
    // value.
    EXPECT_EQ(NotificationHelper::FormatText("{{0}} is literal", Args{}), "{0} is literal");
    EXPECT_EQ(NotificationHelper::FormatText("{12}", Args{}), "{12}");
    EXPECT_EQ(NotificationHelper::FormatText("no placeholder", Args{}), "no placeholder");
}

TEST(NotificationTexts, TheAuthoredFileHasATitleAndABodyForEveryMessage) {
    const auto text = engine::LoadText(NotificationHelper::kTextFile);
    ASSERT_TRUE(text);
    for (int line = 0; line <= static_cast<int>(Message::CAMPAIGN_7_DAY); ++line) {
        const auto texts = NotificationHelper::ReadLine(*text, line);
        ASSERT_TRUE(texts) << MessageName(static_cast<Message>(line));
        EXPECT_FALSE(texts->title.empty()) << line;
        EXPECT_FALSE(texts->body.empty()) << line;
        EXPECT_EQ(texts->title.find('{'), std::string::npos) << "the lobby passes no values";
    }
}

}  // namespace
