#include "services/notifications/NotificationHelper.h"

void NotificationHelper::SendNotificationMessage(Message message, const engine::DateTime& deliveryTime,
                                                 const std::vector<std::string>& /*argsTitle*/,
                                                 const std::vector<std::string>& /*args*/,
                                                 std::optional<int> /*badgeNumber*/, bool reschedule) {
    Pending pending{message, deliveryTime, reschedule};
    PushedMessageID[message] = pending;  // the earlier one for the same message is gone
    recordedCalls.push_back(pending);
}
