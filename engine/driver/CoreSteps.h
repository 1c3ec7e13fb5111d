#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;

// wait, wait_real, frames, app_pause, app_resume, expect_active, expect_inactive, expect_pref,
// dump_tree, dump_prefs.
void RegisterCoreSteps();

// The first active object whose hierarchy path is PATH or ends with "/PATH".
GameObject* FindByPathSuffix(const std::string& path, bool activeOnly = true);

// Extra words a dump_tree line shows for an object (the UI adds its text).
inline std::function<std::string(GameObject*)> describeObjectForDump;
}  // namespace engine
