/*
 * Turns the drum by touch and reuses its ring of buttons for an open-ended row of levels. Update
 * reads the touch in Spin and, while the drum moves, UpdateLevel finds the buttons near
 * centerPoint and renumbers those just beyond either end before they come into view. UpdateUI
 * resets the numbering around the highest level whenever the map opens. A press goes from Spin
 * through LevelButton to ShowPlayPopup, which reads the level's goal and opens the start popup.
 * Start has to measure centerPoint before any of this numbering.
 */
#include "games/cards_blocks/block_puzzle/MapBoard.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"
#include "games/cards_blocks/block_puzzle/LevelButton.h"
#include "games/cards_blocks/block_puzzle/MapDecor.h"
#include "games/cards_blocks/block_puzzle/StartLevelPopup.h"

namespace {

void ClickSound() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
}

// The remainder of a negative index is negative in C++, so count is added back: Wrap(-1, 30) is -1
// + 30 = 29. `count` must not be 0.
int Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

}  // namespace

int MapBoard::maxLevel() const {
    GameController* controller = GameController::Instance.get();
    return controller ? controller->maxLevel : 1;
}

// Finds where the camera's axis meets the drum; OnScreen measures from this point. If the ray hits
// nothing, centerPoint keeps its earlier value.
void MapBoard::FindCentre() {
    if (!camera) return;
    const engine::Transform* eye = camera->transform();
    if (auto hit =
            engine::Physics3D::Raycast(eye->position(), eye->TransformDirection({0, 0, 1}), kCentreRayLength))
        centerPoint = hit.point;
}

void MapBoard::Start() {
    FindCentre();
    if (btnContinue) btnContinue->onClick.AddListener(this, [this] { OnClickContinue(); });
    if (!rb) rb = gameObject()->GetComponent<engine::RigidBody3D>();
    if (!decorMap) decorMap = gameObject()->GetComponent<DecorMap>();
    if (decorMap && camera) camera->backgroundColor = decorMap->skyboxColor();
    // Set once centerPoint is known. Until then OnEnable skips UpdateUI, which would judge the
    // buttons against an unmeasured centre.
    started_ = true;
    UpdateUI();
}

void MapBoard::OnEnable() {
    if (started_) UpdateUI();
}

void MapBoard::OnDestroy() {
    blockScroll = false;
    Singleton<MapBoard>::OnDestroy();
}

// The drum comes and goes with its camera and controls.
void MapBoard::ShowMap(bool isShow) {
    // Switches the parent, which also holds the camera, the canvas and MapCover; a drum without a
    // parent switches only itself.
    engine::Transform* holder = transform()->parent();
    (holder ? holder->gameObject() : gameObject())->SetActive(isShow);
}

void MapBoard::Relabel(LevelButton* button, int level) const {
    button->SetLevel(level);
    button->ChangeType(LevelButton::TypeOf(level, maxLevel()));
}

bool MapBoard::OnScreen(const LevelButton* button) const {
    return (button->transform()->position() - centerPoint).Length() < distanceInScreen;
}

// Numbers the ring upwards from the highest level at button 0, then gives the levels below it to
// buttons at the list's end. With top = 5, button 0 is 5 and button 1 is 6; going back from the
// end, buttons 29 to 26 become 4, 3, 2 and 1 if they are off screen and far enough from the run.
void MapBoard::UpdateUI() {
    const int top = maxLevel();
    if (txtMaxLevel) txtMaxLevel->text = "LEVEL " + std::to_string(top);
    for (size_t i = 0; i < LevelButtons.size(); ++i)
        if (LevelButtons[i]) Relabel(LevelButtons[i].get(), top + static_cast<int>(i));
    UpdateLevel();
    if (buttonInScreens.empty()) return;
    const LevelButton* lastOnScreen = buttonInScreens.back();
    int a = 1;
    for (size_t i = LevelButtons.size(); i-- > 0 && top - a > 0;) {
        LevelButton* button = LevelButtons[i].get();
        // A button on screen is passed over without using up a number, since `a` grows only after
        // a relabel.
        if (!button || OnScreen(button)) continue;
        const float apart =
            (button->transform()->position() - lastOnScreen->transform()->position()).Length();
        // Going backwards has come round to the upper end of the run, where buttons must keep the
        // higher levels given above.
        if (apart < kBehindRunDistance) break;
        Relabel(button, top - a);
        ++a;
    }
}

// The run on screen is taken in ring order: where it wraps past the list's end, it starts after the
// gap rather than at the list's first entry, so its lowest and highest levels stay its ends.
void MapBoard::UpdateLevel() {
    const int count = static_cast<int>(LevelButtons.size());
    buttonInScreens.clear();
    std::vector<bool> seen(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i)
        seen[static_cast<size_t>(i)] =
            LevelButtons[static_cast<size_t>(i)] && OnScreen(LevelButtons[static_cast<size_t>(i)].get());
    int first = -1;
    // The run starts at a visible button whose predecessor isn't visible. With 28, 29, 0, 1 and 2
    // on screen, that is 28 and not 0.
    for (int i = 0; i < count && first < 0; ++i)
        if (seen[static_cast<size_t>(i)] && !seen[static_cast<size_t>(Wrap(i - 1, count))]) first = i;
    // Reached with no start found: either nothing is visible, or the whole ring is and there is no
    // gap, so the first visible button will do.
    if (first < 0)
        for (int i = 0; i < count && first < 0; ++i)
            if (seen[static_cast<size_t>(i)]) first = i;
    if (first < 0) return;
    int last = first;
    // The limit on `step` ends the walk after one lap when every button is visible.
    for (int step = 0; step < count && seen[static_cast<size_t>(Wrap(first + step, count))]; ++step) {
        last = Wrap(first + step, count);
        buttonInScreens.push_back(LevelButtons[static_cast<size_t>(last)].get());
    }
    min = buttonInScreens.front()->GetLevel();
    max = buttonInScreens.back()->GetLevel();
    // Numbering carries on past both ends: for a run of 12 to 16 the next button ahead becomes 17
    // and the one behind 11. Levels below 1 come out as Lock, so their numbers are hidden and
    // presses on them ignored.
    for (int i = 1; i <= kRelabelled; ++i) {
        if (LevelButton* ahead = LevelButtons[static_cast<size_t>(Wrap(last + i, count))].get())
            Relabel(ahead, max + i);
        if (LevelButton* behind = LevelButtons[static_cast<size_t>(Wrap(first - i, count))].get())
            Relabel(behind, min - i);
    }
}

LevelButton* MapBoard::GetButtonAt(engine::Vector2 screenPoint) const {
    if (!camera) return nullptr;
    const auto hit = engine::Physics3D::ScreenPointRaycast(*camera, screenPoint, kPressRayLength);
    // The drum's own collider has no LevelButton, so a touch between buttons gives null, as a miss
    // does.
    return hit ? hit.collider->gameObject()->GetComponent<LevelButton>() : nullptr;
}

int MapBoard::GetIndexButton(const LevelButton* button) const {
    for (size_t i = 0; i < LevelButtons.size(); ++i)
        if (LevelButtons[i].get() == button) return static_cast<int>(i);
    return -1;
}

void MapBoard::Update() {
    // Judged from the body's velocity alone. A drag turns the transform directly, so Spin sets
    // scrollMap itself, and UpdateLevel has to come after it.
    scrollMap = rb && rb->angularVelocity.SqrLength() >= 1e-10f;
    if (!blockScroll) Spin();
    if (scrollMap) UpdateLevel();
}

// A touch that starts over the map's own controls is theirs, not the drum's.
void MapBoard::Spin() {
    const float height = engine::Input::mousePosition().y;
    if (engine::Input::GetMouseButtonDown(0)) {
        touchOnDrum_ = !engine::EventSystem::IsPointerOverUI();
        if (!touchOnDrum_) return;
        // A touch stops a drum that is still spinning.
        if (rb) rb->angularVelocity = {};
        startMousePosition = height;
        rotY = 0;
        pressedButton = GetButtonAt(engine::Input::mousePosition());
    } else if (touchOnDrum_ && engine::Input::GetMouseButton(0)) {
        const float turn = (height - startMousePosition) * speed * engine::Time::deltaTime;
        transform()->Rotate({turn, 0, 0});
        // Keeps only the last frame's movement for the fling on release, so a finger held still
        // before lifting leaves the drum at rest.
        rotY = height - startMousePosition;
        startMousePosition = height;
        scrollMap = true;
    } else if (touchOnDrum_ && engine::Input::GetMouseButtonUp(0)) {
        touchOnDrum_ = false;
        if (rb) rb->AddTorque({strength * rotY, 0, 0});
        LevelButton* under = GetButtonAt(engine::Input::mousePosition());
        // Counts as a press only if the touch ends on the button it began on.
        if (under && under == pressedButton.get()) under->OnPressButton();
        pressedButton = nullptr;
    }
}

// Null when there is no level data, no text for the level or the text can't be read; only the last
// case is logged here.
std::shared_ptr<AdvantureSessionData> MapBoard::GetAdvantureSessionData(int level) const {
    if (!dataLevels) return nullptr;
    const BoardText& text = dataLevels->GetTextAsset(level);
    if (text.text.empty()) return nullptr;
    std::string failure;
    auto data = GameProgressManager::ReadDocument(text.text, true, failure);
    if (!data) engine::Log::Warn("level {} ({}) cannot be read: {}", level, text.file, failure);
    return data;
}

std::optional<GamePlay::TargetLevel> MapBoard::GetTargetLevel(int level) const {
    auto data = GetAdvantureSessionData(level);
    if (!data) return std::nullopt;
    GamePlay::TargetLevel goal;
    goal.numberTargetBlocks = GameBoardGenerator::ReadStoredList(data->numberTargetBlock);
    goal.targetBlocks = GameBoardGenerator::ReadStoredList(data->targetBlock);
    goal.targetScore = GameBoardGenerator::ReadStoredNumber(data->targetScore);
    return goal;
}

void MapBoard::ShowPlayPopup(int level) {
    // The goal is read before anything is created, so a level without one leaves no half-made
    // window behind.
    const auto goal = GetTargetLevel(level);
    if (!goal) {
        engine::Log::Warn("level {} has no goal to show: its start popup stays closed", level);
        return;
    }
    engine::GameObject* made = engine::Templates::Instantiate(kPopupTemplate, canvas.get());
    auto* popup = made ? made->GetComponent<StartLevelPopup>() : nullptr;
    if (!popup) {
        engine::Log::Error("the start popup '{}' could not be made", kPopupTemplate);
        // An instance without the popup component is removed rather than left on the canvas.
        if (made) engine::Destroy(made);
        return;
    }
    made->name = kPopupTemplate;
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetLocalScale({1, 1, 1});
    made->transform()->SetAsLastSibling();
    // Level and goal are set before UpdateUI and Show, so the popup never opens with the
    // template's sample text in place of this level's data.
    popup->level = level;
    popup->SetTarget(*goal);
    popup->UpdateUI();
    popup->Show(true);
    openPopup = popup;
    // Hidden so that Continue can't open a second popup over this one.
    if (btnContinue) btnContinue->gameObject()->SetActive(false);
}

void MapBoard::OnClickContinue() {
    ClickSound();
    // Without a controller the popup still opens, for level 1, which is what maxLevel then
    // returns.
    if (GameController* controller = GameController::Instance.get()) {
        controller->gameMode = GameMode::ADVANCE;
        controller->currentLevel = maxLevel();
    }
    ShowPlayPopup(maxLevel());
}

// Only makes the sound; the back button's listener in BuildLevelMap closes the map right after
// this call.
void MapBoard::OnBackButtonPressed() {
    ClickSound();
}
