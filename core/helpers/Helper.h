#pragma once
// Day counting from the time texts of the player data store, and timer texts.
// Days are counted in calendar dates of the local wall clock: "a new day" is a later date, not 24 hours,
// so a daylight-saving change can never shift a day boundary by an hour.
#include <optional>
#include <string>
#include <vector>

class Helper {
public:
    // Set right before the app opens a system permission request; the ad layer skips the app-open ad on
    // the return to the foreground while it is set, and clears it.
    static inline bool IsPausePermission = false;
    // The candy game's deck of challenge levels; absent until that game first deals.
    static inline std::optional<std::vector<int>> ListLevelRandomCandy;

    // True when the local date is later than the date of the time text; also for an empty or
    // unreadable text (never set, or lost, counts as elapsed).
    static bool CheckNewDay(const std::string& stringTimeCheck);
    // Counts today once and returns the number of distinct days with a start.
    static int GetDaysPlaying();
    // True once: on the first start on the third calendar day after the first counted start.
    static bool CheckLoginD3();
    // Whole days since the story clock started, as decimal text; "0" when it never started.
    static std::string GetStoryDayToFireEvent();
    static bool IsOldUser();
    // "05:07", or "05M 07S" with isSpaceSpecial.
    static std::string FormatTime(int minute, int second, bool isSpaceSpecial);
    static int GetRandomGoldReward();  // 100..249
    static bool IsConfigTestMainStream();

    // Calendar days from the date of the time text to today (negative when the clock was set back);
    // nothing for an empty or unreadable text.
    static std::optional<int> CalendarDaysSince(const std::string& timeText);
};
