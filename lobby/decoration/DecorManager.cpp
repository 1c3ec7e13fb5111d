#include "lobby/decoration/DecorManager.h"

#include <string>

#include "engine/prefs/Prefs.h"

namespace {
std::string NewVersionKey(int version) {
    return "DECOR_NEW_VERSION" + std::to_string(version);
}
}  // namespace

bool DecorManager::IsNewVersion(int version) {
    return engine::Prefs::GetInt(NewVersionKey(version), 0) != 0;
}

void DecorManager::SetNewVersion(int version) {
    engine::Prefs::SetInt(NewVersionKey(version), 1);
}
