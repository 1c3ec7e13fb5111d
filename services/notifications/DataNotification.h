#pragma once
// The authored text sets of the come-back reminders (data/notification/DataNotification.json).
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class TypeNoti : int { None = 0, Spin = 1, Open_App = 2 };

struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};

struct DataNotification {
    std::map<TypeNoti, DataNoti> DictDataNoti;
};

// A malformed set or text is reported with the file and skipped; a missing file gives null.
std::shared_ptr<DataNotification> LoadDataNotification(
    const std::string& relativePath = "notification/DataNotification.json");
