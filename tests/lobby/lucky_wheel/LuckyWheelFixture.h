#pragma once
// The lucky wheel on the real master scene's UI root, with the simulated ads: opened as a scene opens
// it, spun by taps, on a set wall clock. Tests may give the wheel small authored data of their own.
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "lobby/lucky_wheel/LuckyWheel.h"
#include "lobby/lucky_wheel/LuckyWheelView.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "ui/popups/PopupDialogCanvas.h"
#include "ui/popups/WaitingCanvas.h"

class LuckyWheelTest : public LobbyPopupTest {
protected:
    // The master scene, with the ads started and (unless asked otherwise) a rewarded video ready.
    void LaunchWheel(bool videoReady = true) {
        Launch({}, false, videoReady);
        wheel = BuildLuckyWheel(Ui()->transform());
        Frames(1);
    }
    // Small authored data of the test's own.
    std::shared_ptr<DataLuckyWheel> UseData(std::vector<DataRewardLuckyWheel> slices, int spinsDaily = 3) {
        auto data = std::make_shared<DataLuckyWheel>(*Data()->DataLuckyWheel);
        data->ListDataRewrds = std::move(slices);
        data->NumberSpinDaily = spinsDaily;
        Data()->DataLuckyWheel = data;
        return data;
    }
    static std::vector<DataRewardLuckyWheel> AllSlices(DataRewardLuckyWheel slice, int count = 8) {
        return std::vector<DataRewardLuckyWheel>(count, slice);
    }

    void Open() {
        wheel->Show(true, true);
        Seconds(0.3);
    }
    void Close() {
        wheel->Show(false, false);
        Frames(1);
    }
    // A tap on a spin button, then the whole 3-s turn.
    void SpinFree() {
        Tap(wheel->btnFreeSpin.get());
        Seconds(3.2);
    }
    void SpinVideo() {
        Tap(wheel->btnVideoSpin.get());
        WatchVideo(true);
        Seconds(3.2);
    }
    bool FreeOn() const { return wheel->btnFreeSpin->interactable(); }
    bool VideoOn() const { return wheel->btnVideoSpin->interactable(); }
    bool ClockShown() const { return wheel->objClockFreeSpin->activeInHierarchy(); }
    std::string ClockText() const { return wheel->txtClockFreeSpin->text; }
    static void At(int hour, int minute, int second = 0) {
        engine::Clock::SetNow({2026, 12, 14, hour, minute, second});
    }
    int VideoTries() const { return AdManager::Instance().CountOf("ShowAdsReward"); }
    bool DialogSays(const std::string& text) const {
        PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
        return dialog && dialog->isShow && dialog->text && dialog->text->text == text;
    }

    LuckyWheel* wheel = nullptr;
};
