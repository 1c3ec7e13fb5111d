#include "app/App.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/AppSteps.h"
#include "app/GameRegistry.h"
#include "app/Presentation.h"
#include "app/ScriptRunner.h"
#include "engine/animation/AnimationSteps.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/Probes.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/ads/AdDriverSteps.h"
#include "platform/ads/AudioAdSdk.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceDriverSteps.h"
#include "platform/gallery/Gallery.h"
#include "platform/store/Store.h"

namespace {
std::atomic<bool> stopRequested{false};
void OnSignal(int) {
    stopRequested = true;
}

class AppSession {
public:
    AppSession(const AppOptions& options, const AppSetup& setup) : options_(options), setup_(setup) {}

    int Run() {
        stopRequested = false;
        if (int code = Init(); code != 0) return code == kListedScenes ? 0 : code;
        int code = options_.headless ? RunHeadless() : RunWindow();
        if (windowClosed_ || stopRequested) GoToBackground();
        Shutdown();
        return code;
    }

private:
    // Closing the window (or a stop signal, or the script's close_window) is, to the game, what going to
    // the background is on a phone, the last thing it hears before it is gone: the pause notice goes out
    // first, so every game keeps what it keeps then (a game in progress, a timer's state).
    void GoToBackground() {
        if (!engine::Runtime::IsSuspended()) engine::Runtime::SetSuspended(true);
    }

    // The services go in the reverse order of their start (the platform's core services come up
    // first, at the splash; the device and the store last), while the engine they draw on is still
    // there. No notice goes out once this began: a dialog or ad closing now resumes nobody.
    void Shutdown() {
        engine::Runtime::BeginShutdown();
        platform::Store::Reset();
        platform::Device::Reset();
        platform::AudioAdSdk::Reset();
        platform::collab::Sdk::Reset();
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        platform::Platform::Reset();
        presentation_.Shutdown();
        if (size_t lost = engine::Prefs::Close(kPrefsCloseSeconds); lost > 0)
            std::fprintf(stderr, "%s: %zu preference change(s) could not be stored in '%s'\n",
                         setup_.programName.c_str(), lost, engine::PrefsDatabasePath(appDataDir).c_str());
    }

    // A second copy of the game on the same data directory: said on stderr, and in the window too.
    int RefuseSecondCopy(const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", setup_.programName.c_str(), message.c_str());
        if (!options_.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, setup_.programName.c_str(), message.c_str(),
                                     nullptr);
        return kExitDataDirectoryInUse;
    }
    int Init() {
        // The diagnostic log is for developers; errors a player or an operator must see get through anyway.
        engine::Log::SetVerbose(options_.verbose);
        engine::Log::SetEnabled(options_.verbose);
        std::string dataDir = options_.dataDir.empty() ? engine::DefaultDataDirectory() : options_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "%s: cannot create the data directory '%s': %s\n",
                         setup_.programName.c_str(), dataDir.c_str(), ec.message().c_str());
            return 2;
        }
        engine::DataDirectoryLock::Outcome locked{};
        std::string lockMessage;
        lock_ = engine::DataDirectoryLock::Acquire(dataDir, locked, lockMessage);
        if (locked == engine::DataDirectoryLock::Outcome::HeldByAnother) return RefuseSecondCopy(lockMessage);
        if (!lock_)
            engine::Log::Error("data directory: {}; another copy could write over this one", lockMessage);
        engine::RemoveLeftoverTemporaries(dataDir, platform::PlatformPaths::WrittenFiles(),
                                          platform::PlatformPaths::WrittenFolders());
        appDataDir = dataDir;
        platform::PlatformPaths::SetDataDirectory(dataDir);
        // Automation and runs with their own data directory keep a saved photo with their other files; only a
        // player's window run puts it in the pictures folder.
        if (options_.headless || !options_.dataDir.empty())
            platform::Gallery::SetPicturesDirectory(dataDir + "/pictures");
        if (!options_.remoteConfigFile.empty()) {
            if (!std::filesystem::is_regular_file(options_.remoteConfigFile, ec)) {
                std::fprintf(stderr, "%s: --remote-config: no file '%s'\n", setup_.programName.c_str(),
                             options_.remoteConfigFile.c_str());
                return 2;
            }
            platform::PlatformPaths::SetRemoteConfigFile(options_.remoteConfigFile);
        }
        if (options_.now) engine::Clock::SetNow(*options_.now);
        engine::SqlitePrefsOptions prefsOptions;
        const engine::DateTime now = engine::Clock::Now();
        prefsOptions.brokenStamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month,
                                               now.day, now.hour, now.minute, now.second);
        prefsOptions.readOnly = ::access(dataDir.c_str(), W_OK) != 0;
        engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dataDir), prefsOptions));
        if (options_.seed) engine::Random::Seed(*options_.seed);
        engine::ScriptSteps::screenshotDir =
            options_.screenshotDir.empty() ? dataDir + "/shots" : options_.screenshotDir;
        engine::RegisterCoreSteps();
        engine::RegisterAnimationSteps();
        engine::RegisterProbeSteps();
        engine::RegisterPhysicsSteps();
        RegisterAppSteps();
        engine::ScriptSteps::Register("close_window",
                                      [](const engine::ScriptLine& l, std::string& e) -> engine::StepTick {
                                          if (!l.args.empty()) {
                                              e = "close_window takes no arguments";
                                              return nullptr;
                                          }
                                          return [] {
                                              stopRequested = true;
                                              return engine::StepResult::Ok();
                                          };
                                      });
        RegisterAdDriverSteps();
        RegisterCollabDriverSteps();
        RegisterDeviceDriverSteps();
        if (!presentation_.Init(options_.headless, options_.windowWidth, options_.windowHeight)) return 1;
        if (!options_.frameLogFile.empty() && !options_.headless) {
            frameLog_.reset(std::fopen(options_.frameLogFile.c_str(), "w"));
            if (!frameLog_) {
                std::fprintf(stderr, "%s: --frame-log: cannot write '%s'\n", setup_.programName.c_str(),
                             options_.frameLogFile.c_str());
                return 2;
            }
        }
        RegisterGame();
        if (setup_.registerExtras) setup_.registerExtras();
        if (options_.listScenes) {
            for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
                std::printf("%s\n", engine::SceneManager::GetKeyByBuildIndex(i).c_str());
            return kListedScenes;
        }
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
            std::fprintf(stderr, "%s: no scene '%s' is registered\n", setup_.programName.c_str(),
                         first.c_str());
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
            if (!presentation_.PumpEvents()) {
                windowClosed_ = true;
                return 0;
            }
            if (stopRequested) return 0;
            if (!options_.scriptFile.empty()) {
                if (!script_.BeforeFrame()) return script_.exitCode();
            } else if (!FramesLeft(frame)) {
                return 0;
            }
            auto begin = std::chrono::system_clock::now();
            double cpuBegin = ThreadCpuMillis();
            engine::Runtime::Step(presentation_.WaitForNextFrame());
            if (frameLog_) LogFrame(begin, cpuBegin);
        }
    }

    // The frame's start (seconds since the epoch, so a benchmark can compare it with its own clock),
    // the real time the frame took, waits included, 1 when it put a new picture on screen, and the
    // processor time the game's thread spent on it (the measure a busy machine leaves steady).
    void LogFrame(std::chrono::system_clock::time_point begin, double cpuBegin) {
        auto end = std::chrono::system_clock::now();
        std::fprintf(frameLog_.get(), "%.6f %.3f %d %.3f\n",
                     std::chrono::duration<double>(begin.time_since_epoch()).count(),
                     std::chrono::duration<double, std::milli>(end - begin).count(),
                     engine::Renderer::lastFrameDrawn() ? 1 : 0, ThreadCpuMillis() - cpuBegin);
    }
    static double ThreadCpuMillis() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    struct CloseFile {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, CloseFile> frameLog_;
    static constexpr double kPrefsCloseSeconds = 3.0;
    static constexpr int kListedScenes = -1;  // Init's "done, exit 0"

    AppOptions options_;
    AppSetup setup_;
    std::unique_ptr<engine::DataDirectoryLock> lock_;
    Presentation presentation_;
    ScriptRunner script_;
    bool windowClosed_ = false;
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
