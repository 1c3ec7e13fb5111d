#pragma once
// One event task: reports of matching tags advance it, and once done its reward can be claimed.
#include <string>
#include <vector>

#include "games/voice/live_event/D_Lo_TypeCurrency.h"

// A tag is its name; two tags match when their names are equal, case and all.
struct D_Tag {
    std::string name;
    bool operator==(const D_Tag&) const = default;
};

struct TaskReward {
    CurrencyRef typeCurrency;
    int amount = 0;
};

struct D_LiveOpsTask {
    std::string idTask;  // part of the task's stored keys; shared by every event that uses it
    int numberToComplete = 1;
    std::string description;
    TaskReward reward;
    std::vector<D_Tag> acceptedTags;

    // Some accepted tag is among `tags`; never for an empty report.
    bool IsAcceptTags(const std::vector<D_Tag>& tags) const;
};
