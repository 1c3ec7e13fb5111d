#include "services/remote_config/BrisvelRemoteConfig.h"

bool BrisvelRemoteConfig::GetBoolConfig(const std::string& /*key*/, bool defaultValue) {
    return defaultValue;
}
int BrisvelRemoteConfig::GetIntConfig(const std::string& /*key*/, int defaultValue) {
    return defaultValue;
}
float BrisvelRemoteConfig::GetFloatConfig(const std::string& /*key*/, float defaultValue) {
    return defaultValue;
}
std::string BrisvelRemoteConfig::GetStringConfig(const std::string& /*key*/,
                                                 const std::string& defaultValue) {
    return defaultValue;
}
