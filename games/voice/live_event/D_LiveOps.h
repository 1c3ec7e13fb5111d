#pragma once
// One live event: its levels, tasks, shop and currencies, and its dated window. The window's start and
// length come from remote configuration, each part defaulting to the authored value, and are read
// again at every call: nothing is cached.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "games/voice/live_event/CustomDate.h"
#include "games/voice/live_event/D_Lo_TypeCurrency.h"
#include "games/voice/live_event/InfoRewardLiveOps.h"
#include "games/voice/live_event/LiveOpsTask.h"
#include "games/voice/veroza_ruvuvov/TypeTheme.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct InfoLiveOpsColletible {
    std::string id;
};

// A picture by sprite name, with the shape and colour drawn while no picture file exists.
struct LiveOpsIcon {
    std::string sprite;
    engine::SpriteShape shape = engine::SpriteShape::Circle;
    engine::Color color;
};

struct InfoLevelLiveOps {
    std::string map;  // the level map's template key, loaded when the level starts
    LiveOpsIcon iconMap;
    std::vector<InfoLiveOpsColletible> infoColletibles;
};

class D_LiveOps {
public:
    TypeTheme theme = TypeTheme::NORMAL;
    std::vector<CurrencyRef> arrCurrencyToDisplay;
    std::string id;
    std::vector<InfoLevelLiveOps> levels;
    std::vector<D_LiveOpsTask> tasks;
    std::vector<InfoRewardLiveOps> rewards;
    CustomDate startDate;
    int dayLast = 10;

    // Raised after a map load ends, loaded or not.
    engine::Event<> OnLoadMapDone;
    engine::Ref<engine::GameObject> CurrentLevelMap;  // the loaded map instance, or none
    int currentIndexLvl = 0;                          // the level whose map was loaded last

    static constexpr const char* kRemoteHour = "live_ops_hour";
    static constexpr const char* kRemoteDay = "live_ops_day";
    static constexpr const char* kRemoteMonth = "live_ops_month";
    static constexpr const char* kRemoteYear = "live_ops_year";
    static constexpr const char* kRemoteDayLast = "live_ops_dayLast";

    const std::string& Id() const { return id; }
    TypeTheme Theme() const { return theme; }
    const std::vector<D_LiveOpsTask>& Tasks() const { return tasks; }
    const std::vector<InfoLevelLiveOps>& Levels() const { return levels; }
    const std::vector<InfoRewardLiveOps>& Rewards() const { return rewards; }
    const std::vector<CurrencyRef>& CurrencyToDisplay() const { return arrCurrencyToDisplay; }

    // The effective start and length: each remote value, or the authored one.
    CustomDate StartDate() const;
    int DayLast() const;

    // Start (included) and end (excluded) in seconds of the naive local calendar. Nothing when either
    // is no real date of years 1 to 9999; that is logged once for each such setting.
    struct Window {
        int64_t start = 0;
        int64_t end = 0;
    };
    std::optional<Window> GetWindow() const;
    // start <= now < end with now the local wall clock; never for a length of 0 days or less.
    bool IsHappening() const;
    // "{days}d{hours}h" of the time until the end; "0d0h" once it has ended or when there is no window.
    std::string GetTimeLeft() const;

    // Loads level indexLvl's map under `parent` (releasing the one loaded before); OnLoadMapDone follows.
    void LoadMap(int indexLvl, engine::Transform* parent);
    void Release();

private:
    mutable std::string loggedBadWindow_;
};
