#pragma once
// The framework's lucky wheel: eight slices of gold or skins, a free spin every 30 minutes, a few video
// spins a day, and a track of ten spins whose skins are granted as the spin count reaches them. The
// slice is drawn before the wheel turns and paid when the turn ends; the drawn slice is kept as a
// pending grant meanwhile, so a spin whose turn a closed app cut short is paid at the next opening.
#include <optional>
#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "core/data/ItemFreeReward.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

// One slice's view on the wheel: its prize, kept upright while the wheel turns.
class RewardLuckyWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Text> txtNumberCoin;

    void Start() override;
    // After the wheel's tween has turned it this frame.
    void LateUpdate() override;
    void Init(const DataRewardLuckyWheel& data);

private:
    engine::Ref<engine::Transform> iconTransform_, textTransform_;
};

class LuckyWheel : public UICanvas {
public:
    static constexpr float kFreeSpinWait = 1800;  // seconds between free spins
    static constexpr float kSliceAngle = 45;
    static constexpr float kTurnSeconds = 3;
    static constexpr float kVideoRequestSeconds = 2;
    static constexpr float kVideoRetrySeconds = 0.5f;
    static constexpr float kWaitingCoverSeconds = 15;
    static constexpr const char* kPendingSpinId = "lucky_wheel_spin";
    static constexpr const char* kPendingSpinKind = "lucky_wheel";

    engine::Ref<engine::Transform> wheel;
    engine::Ref<engine::Button> btnFreeSpin, btnVideoSpin;
    engine::Ref<engine::Button> btnBack;
    int slotWheel = -1;
    engine::Vector3 angleTarget;
    std::vector<engine::Ref<RewardLuckyWheel>> listItemRewards;  // in wheel order
    std::vector<engine::Ref<ItemFreeReward>> listItemFreeSpin;
    engine::Ref<engine::Text> txtNumberDaily;
    engine::Ref<engine::RectTransform> rectPointNumberWatchVideoSpin;
    engine::Ref<engine::Text> txtNumberWatchVideo;
    engine::Ref<engine::Image> imgBarProcessWatchVideo;
    engine::Ref<engine::GameObject> objClockFreeSpin;
    engine::Ref<engine::Text> txtClockFreeSpin;
    float WidthBar = 755;
    float totalTimeReset = 0;  // seconds left of the free-spin wait
    bool isCoutdown = false;
    float _time = 0;  // unscaled seconds toward the next clock tick

    void Start() override;
    void Update() override;
    void Show(bool isShown, bool isHideMain) override;
    void OnBackPressed() override;

    void Init();
    void OnClickBtnFreeSpin();
    void OnClickBtnVideoSpin();
    void StartRotateWheel(bool isFree);
    void OnCompleteRotate();
    void OnRewardVideo();
    void SetupFreeRewards();
    void SetupTimeWaitFreeSpin();
    void SetLayoutBtnVideoSpin();

    bool IsRotating() const { return isRotating_; }
    // The wheel's turn in degrees (counter-clockwise); slice i faces the pointer at i x 45.
    float WheelAngle() const { return wheelAngle_; }

private:
    const DataLuckyWheel* Data() const;
    // The slices a spin may land on: those with a view. Reports the others once.
    int DrawableSlices();
    void SetFreeSpinInteractable(bool value);
    void ShowClock(float seconds);
    void SetWheelAngle(float degrees);
    engine::Routine RequestVideo();
    void RecordPendingSpin(const DataRewardLuckyWheel& slice);
    void SettlePendingSpin();
    void Pay(const DataRewardLuckyWheel& slice);

    bool isRotating_ = false;
    bool reportedMissingViews_ = false;
    float wheelAngle_ = 0;
};
