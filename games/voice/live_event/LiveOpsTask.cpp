/*
 * Decides whether a report of tags concerns a task, comparing tag names one by one.
 */
#include "games/voice/live_event/LiveOpsTask.h"

#include <algorithm>

bool D_LiveOpsTask::IsAcceptTags(const std::vector<D_Tag>& tags) const {
    if (tags.empty()) return false;
    return std::ranges::any_of(
        acceptedTags, [&](const D_Tag& accepted) { return std::ranges::find(tags, accepted) != tags.end(); });
}
