/*
 * Turns stored time texts into day counts and one-time login decisions, and formats timer texts.
 * The day checks share CalendarDaysSince, and methods that need the player data store fetch it
 * through Store, falling back to 0, false or "0" when there is none. Some queries also write:
 * GetDaysPlaying updates the count and the login time, and CheckLoginD3 records its start date and
 * its fired flag.
 */
#include "core/helpers/Helper.h"

#include "core/helpers/SaturatingMath.h"
#include "core/helpers/ServicesLink.h"
#include "core/helpers/StringFormat.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {
PlayerDataManager* Store() {
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    if (!store) engine::Log::Error("Helper: no player data store");
    return store;
}

// Pads 0 to 9 with a zero; longer numbers keep all their digits, so 125 stays "125".
std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    if (value < 10) digits.insert(0, 1, '0');
    return digits;
}
}  // namespace

std::optional<int> Helper::CalendarDaysSince(const std::string& timeText) {
    if (timeText.empty()) return std::nullopt;
    auto stored = engine::DateTime::Parse(timeText);
    if (!stored) return std::nullopt;
    engine::DateTime now = engine::Clock::Now();
    // Subtracting day numbers ignores the time of day: from 23:59 yesterday to 00:01 today counts
    // as 1.
    int64_t days = engine::DaysFromCivil(now.year, now.month, now.day) -
                   engine::DaysFromCivil(stored->year, stored->month, stored->day);
    return static_cast<int>(days);
}

bool Helper::CheckNewDay(const std::string& stringTimeCheck) {
    auto days = CalendarDaysSince(stringTimeCheck);
    // A negative count, from a stored date later than today, is not a new day.
    return !days || *days >= 1;
}

int Helper::GetDaysPlaying() {
    PlayerDataManager* store = Store();
    if (!store) return 0;
    int days = store->GetDaysPlaying();
    if (CheckNewDay(store->GetTimeLogin())) {
        days = SaturatingAdd(days, 1);
        store->SetDaysPlaying(days);
    }
    // Must come after the check above: stored earlier, today's date would make CheckNewDay return
    // false and the day would go uncounted.
    store->SetTimeLogin(engine::Clock::Now().ToString());
    return days;
}

bool Helper::CheckLoginD3() {
    PlayerDataManager* store = Store();
    if (!store || store->IsFiredEventLoginD3()) return false;
    std::string firstLogin = store->GetTimeLoginFireEvent();
    if (firstLogin.empty()) {
        store->SetTimeLoginFireEvent();  // this start is day 0
        return false;
    }
    // Only a count of exactly 3 passes among readable dates: starts on days 2 and 4 both return
    // false and leave the flag unset.
    auto days = CalendarDaysSince(firstLogin);
    // An unreadable text counts as elapsed; the flag is set so the event goes out once, not every start.
    if (days && *days != 3) return false;
    store->SetFiredEventLoginD3();
    return true;
}

std::string Helper::GetStoryDayToFireEvent() {
    PlayerDataManager* store = Store();
    auto days = store ? CalendarDaysSince(store->GetTimeStoryUpdated()) : std::nullopt;
    if (!days) return "0";
    // Whole days elapsed, truncated toward zero: before the story's first midnight (clock set back) a
    // partly elapsed negative day still counts as 0.
    int whole = *days < 0 ? *days + 1 : *days;
    // A count of -1 becomes 0, -3 becomes -2, and 3 stays 3.
    return StringFormat::Format("{0}", whole);
}

bool Helper::IsOldUser() {
    PlayerDataManager* store = Store();
    if (!store) return false;
    return store->GetDaysPlaying() >= ServicesLink::GetIntConfig("config_day_playing_old_user", 4);
}

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
    std::string text = TwoDigits(minute) + (isSpaceSpecial ? "M " : ":") + TwoDigits(second);
    return isSpaceSpecial ? text + "S" : text;
}

int Helper::GetRandomGoldReward() {
    return engine::Random::Range(100, 250);
}

bool Helper::IsConfigTestMainStream() {
    return ServicesLink::GetBoolConfig("config_main_stream_lumora_game", true);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetHelper() {
    Helper::IsPausePermission = false;
    // Leaves the deck absent rather than empty, as it is before the first deal.
    Helper::ListLevelRandomCandy.reset();
}
const engine::ResetHook kHelperReset{engine::ResetStage::Game, "helper", ResetHelper};
}  // namespace
