/*
 * Works out when a live event runs and loads the maps of its levels. The start and the length are
 * read from remote configuration at each question, with the authored fields as fallbacks, and
 * GetWindow joins them for both IsHappening and GetTimeLeft. LoadMap first releases the current
 * map, then loads the next one asynchronously and ends in OnLoadMapDone.
 */
#include "games/voice/live_event/D_LiveOps.h"

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

CustomDate D_LiveOps::StartDate() const {
    CustomDate date;
    date.hour = BrisvelRemoteConfig::GetIntConfig(kRemoteHour, startDate.hour);
    date.day = BrisvelRemoteConfig::GetIntConfig(kRemoteDay, startDate.day);
    date.month = BrisvelRemoteConfig::GetIntConfig(kRemoteMonth, startDate.month);
    date.year = BrisvelRemoteConfig::GetIntConfig(kRemoteYear, startDate.year);
    return date;
}

int D_LiveOps::DayLast() const {
    return BrisvelRemoteConfig::GetIntConfig(kRemoteDayLast, dayLast);
}

std::optional<D_LiveOps::Window> D_LiveOps::GetWindow() const {
    const CustomDate date = StartDate();
    const int days = DayLast();
    const std::optional<engine::DateTime> start = date.GetDateTime();
    const std::optional<engine::DateTime> end = start ? start->AddDays(days) : std::nullopt;
    if (start && end) {
        // Forgetting the last bad setting lets the same one be logged again if it returns after a
        // good window.
        loggedBadWindow_.clear();
        return Window{start->ToCalendarSeconds(), end->ToCalendarSeconds()};
    }
    // The time-left text asks every frame: one line per setting, not one per frame.
    const std::string setting = fmt::format("{:04}-{:02}-{:02} plus {} h for {} days", date.year, date.month,
                                            date.day, date.hour, days);
    if (setting != loggedBadWindow_) {
        loggedBadWindow_ = setting;
        engine::Log::Error("live event '{}': the window {} is no real date; the event does not run", id,
                           setting);
    }
    return std::nullopt;
}

bool D_LiveOps::IsHappening() const {
    const std::optional<Window> window = GetWindow();
    if (!window) return false;
    const int64_t now = engine::Clock::NowCalendarSeconds();
    // The end is excluded: three days from 1 March at 00:00 run up to, but not including, 4 March
    // at 00:00.
    return window->start <= now && now < window->end;
}

std::string D_LiveOps::GetTimeLeft() const {
    const std::optional<Window> window = GetWindow();
    const int64_t left = window ? window->end - engine::Clock::NowCalendarSeconds() : 0;
    if (left <= 0) return "0d0h";
    // Whole hours, rounded down: 93600 seconds give "1d2h", and the last hour already reads
    // "0d0h".
    return fmt::format("{}d{}h", left / engine::kSecondsPerDay,
                       left % engine::kSecondsPerDay / engine::kSecondsPerHour);
}

void D_LiveOps::Release() {
    if (engine::GameObject* map = CurrentLevelMap.get()) engine::Templates::ReleaseInstance(map);
    // Cleared so that a second call finds nothing to release.
    CurrentLevelMap = nullptr;
}

void D_LiveOps::LoadMap(int indexLvl, engine::Transform* parent) {
    Release();
    currentIndexLvl = indexLvl;
    // The range test must come first, as it guards the index into levels.
    const bool known = indexLvl >= 0 && indexLvl < static_cast<int>(levels.size()) &&
                       engine::Templates::Has(levels[indexLvl].map);
    if (!known) {
        engine::Log::Error("live event '{}': level {} has no valid map reference", id, indexLvl);
        return;
    }
    engine::AsyncOperationHandle load = engine::Templates::InstantiateAsync(levels[indexLvl].map, parent);
    load->Completed([this](engine::AsyncOperation& done) {
        if (done.succeeded())
            CurrentLevelMap = done.result();
        else
            engine::Log::Error("Failed to load asset.");
        // Also fires after a failed load, so a listener has to check CurrentLevelMap before using
        // it.
        OnLoadMapDone.Invoke();
    });
}
