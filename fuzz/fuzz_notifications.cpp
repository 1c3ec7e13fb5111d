// The notification queue's saved file, the device's saved notifications, and the message texts CSV.
#include "fuzz/FuzzSupport.h"
#include "platform/notifications/NotificationQueueManager.h"
#include "platform/notifications/NotificationService.h"
#include "services/notifications/NotificationHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A first byte of 7 gives 7 % 3 = 1, the device's saved notifications.
    const fuzz::Split input = fuzz::SplitInput(data, size, 3);
    switch (input.choice) {
        case 0: {
            std::string error;
            // Serialize gets just the records the reader accepted, so damaged text that still
            // parses must also survive being written out.
            if (auto records = platform::NotificationQueueManager::Deserialize(input.text, error))
                platform::NotificationQueueManager::Serialize(*records);
            break;
        }
        case 1: {
            // The file has to exist before the service is built, since the service is handed its
            // path.
            const std::string file = fuzz::WriteScratch("notifications.json", input.text);
            platform::NotificationService service({}, file, [] { return true; });
            service.ScheduledNotifications();
            break;
        }
        default:
            for (int line = 0; line < 4; ++line) NotificationHelper::ReadLine(input.text, line);
            NotificationHelper::FormatText(input.text, {});
            break;
    }
    return 0;
}
