#pragma once
// The level map: a drum of level buttons under its own perspective camera. A fixed ring of buttons
// shows an endless run of levels: as the drum turns, the buttons ahead of and behind the ones on
// screen are relabelled. The player drags it round, a flick keeps it spinning until its damping stops
// it, and a press on a level reached opens that level's start popup.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/helpers/Singleton.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/DataLevels.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/PreviousSessionData.h"

class LevelButton;
class ShapeThemeData;
class StartLevelPopup;
class DecorMap;

class MapBoard : public Singleton<MapBoard> {
public:
    static constexpr float kCentreRayLength = 50;
    static constexpr float kPressRayLength = 15;
    static constexpr float kBehindRunDistance = 8;
    static constexpr int kRelabelled = 10;  // buttons relabelled ahead of and behind the run on screen
    static inline const std::string kPopupTemplate = "Match3StartGame";

    std::shared_ptr<const ShapeThemeData> shapeThemeData;
    std::shared_ptr<const DataLevels> dataLevels;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Transform> canvas;  // where the start popup goes
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Text> txtMaxLevel;
    float distanceInScreen = 6;
    engine::Vector3 centerPoint;
    int min = 0, max = 0;
    float speed = 10;
    float strength = 100;
    static inline bool blockScroll = false;
    float startMousePosition = 0;
    float rotY = 0;
    engine::Ref<LevelButton> pressedButton;
    engine::Ref<engine::RigidBody3D> rb;
    engine::Ref<DecorMap> decorMap;
    bool scrollMap = false;
    std::vector<LevelButton*> buttonInScreens;
    std::vector<engine::Ref<LevelButton>> LevelButtons;  // ring order
    // The scene's way into a level chosen on the map.
    std::function<void(int level)> startLevel;
    // The popup open now, if any.
    engine::Ref<StartLevelPopup> openPopup;

    // The highest level reached (the scene controller's; 1 without one).
    int maxLevel() const;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void ShowMap(bool isShow);
    void UpdateUI();
    void UpdateLevel();
    LevelButton* GetButtonAt(engine::Vector2 screenPoint) const;
    int GetIndexButton(const LevelButton* button) const;
    // Opens the level's start popup; a level with no readable goal opens none (it is logged).
    void ShowPlayPopup(int level);
    std::optional<GamePlay::TargetLevel> GetTargetLevel(int level) const;
    std::shared_ptr<AdvantureSessionData> GetAdvantureSessionData(int level) const;
    void OnClickContinue();
    void OnBackButtonPressed();

private:
    bool touchOnDrum_ = false;
    bool started_ = false;
    void FindCentre();
    void Relabel(LevelButton* button, int level) const;
    bool OnScreen(const LevelButton* button) const;
    void Spin();
};
