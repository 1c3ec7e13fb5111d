#pragma once
// A full-screen cover that takes every touch while the app waits for an outside service (an ad, the
// in-app review), with a timeout after which it removes itself and runs an optional callback. The
// timeout runs on unscaled time, so a cover shown while the game is paused (time scale 0) still lifts.
// It makes itself from the template "Popup/WaitingCanvas" on first use and stays across scene loads.
#include <functional>
#include <string>

#include "core/helpers/Singleton.h"

class WaitingCanvas : public Singleton<WaitingCanvas> {
public:
    static inline const SingletonAttribute singletonAttribute{"Popup/WaitingCanvas", true};
    static constexpr int kSortingOrder = 960;

    static WaitingCanvas* Instance();
    static void RegisterTemplate();

    bool isShow = false;

    void Start() override;
    // `txt` is not shown. Showing the open cover again restarts its timeout (the earlier action is dropped).
    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    // The pending timeout never runs.
    void Hide();

private:
    engine::Routine Timeout(float seconds, std::function<void()> timeoutAction);
    engine::RoutineHandle pendingTimeout_;
};
