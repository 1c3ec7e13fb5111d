#include "app/App.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/AppSteps.h"
#include "app/GameRegistry.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "platform/ads/AdDriverSteps.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/device/DeviceDriverSteps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/animation/AnimationSteps.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/Probes.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/PlatformPaths.h"

namespace {
std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

class AppSession {
public:
    AppSession(const AppOptions& options, const AppSetup& setup) : options_(options), setup_(setup) {}

    int Run() {
        if (int code = Init(); code != 0) return code;
        int code = options_.headless ? RunHeadless() : RunWindow();
        presentation_.Shutdown();
        return code;
    }

private:
    int Init() {
        std::string dataDir = options_.dataDir.empty() ? engine::DefaultDataDirectory() : options_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "%s: cannot create the data directory '%s': %s\n", setup_.programName.c_str(),
                         dataDir.c_str(), ec.message().c_str());
            return 2;
        }
        appDataDir = dataDir;
        platform::PlatformPaths::SetDataDirectory(dataDir);
        if (!options_.remoteConfigFile.empty()) {
            if (!std::filesystem::is_regular_file(options_.remoteConfigFile, ec)) {
                std::fprintf(stderr, "%s: --remote-config: no file '%s'\n", setup_.programName.c_str(),
                             options_.remoteConfigFile.c_str());
                return 2;
            }
            platform::PlatformPaths::SetRemoteConfigFile(options_.remoteConfigFile);
        }
        engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dataDir)));
        if (options_.seed) engine::Random::Seed(*options_.seed);
        if (options_.now) engine::Clock::SetNow(*options_.now);
        engine::ScriptSteps::screenshotDir =
            options_.screenshotDir.empty() ? dataDir + "/shots" : options_.screenshotDir;
        engine::RegisterCoreSteps();
        engine::RegisterAnimationSteps();
        engine::RegisterProbeSteps();
        RegisterAppSteps();
        RegisterAdDriverSteps();
        RegisterCollabDriverSteps();
        RegisterDeviceDriverSteps();
        if (!presentation_.Init(options_.headless)) return 1;
        RegisterGame();
        if (setup_.registerExtras) setup_.registerExtras();
        if (!options_.scriptFile.empty()) {
            std::string error;
            if (!script_.Load(options_.scriptFile, error)) {
                std::fprintf(stderr, "%s: %s\n", setup_.programName.c_str(), error.c_str());
                return 2;
            }
            script_.SetTimeout(options_.scriptTimeoutSeconds);
        }
        std::string first = options_.firstScene.empty() ? StartSceneKey() : options_.firstScene;
        if (!engine::SceneManager::HasScene(first)) {
            std::fprintf(stderr, "%s: no scene '%s' is registered\n", setup_.programName.c_str(), first.c_str());
            return 2;
        }
        engine::SceneManager::LoadSceneAsync(first, engine::LoadSceneMode::Single);
        return 0;
    }

    bool FramesLeft(long long frame) const { return !options_.frames || frame < *options_.frames; }

    int RunHeadless() {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        for (long long frame = 0; !stopRequested; ++frame) {
            if (!options_.scriptFile.empty()) {
                if (!script_.BeforeFrame()) return script_.exitCode();
            } else if (!FramesLeft(frame)) {
                return 0;
            }
            engine::Runtime::Step(engine::Runtime::kHeadlessFrame);
        }
        return 0;
    }

    int RunWindow() {
        for (long long frame = 0;; ++frame) {
            if (!presentation_.PumpEvents()) return 0;
            if (!options_.scriptFile.empty()) {
                if (!script_.BeforeFrame()) return script_.exitCode();
            } else if (!FramesLeft(frame)) {
                return 0;
            }
            engine::Runtime::Step(presentation_.WaitForNextFrame());
        }
    }

    AppOptions options_;
    AppSetup setup_;
    Presentation presentation_;
    ScriptRunner script_;
};
}  // namespace

std::string appDataDir;

int RunApp(int argc, char** argv, const AppSetup& setup) {
    int exitCode = 0;
    auto options = ParseAppOptions(argc, argv, exitCode, setup.programName);
    if (!options) return exitCode;
    AppSession session(*options, setup);
    return session.Run();
}
