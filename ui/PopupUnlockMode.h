#pragma once
// The popup that unlocks a mode of a mini-game by rewarded videos, held by the UI root. It shows the
// mode's picture, the player level that unlocks it with the player's progress towards it, and the
// videos watched of those needed. Each paid video is counted in the player data at once, so videos
// watched on earlier openings count; the last one runs the unlock action and closes the popup. The
// popup never tests the player's level: a caller whose player has the level does not open it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/player_data/PlayerDataTypes.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

inline constexpr int kTypeModeUnlockCount = 1;  // the members of TypeModeUnlock

// What unlocks one mode: the shown player level, or that many rewarded videos.
struct InfoModeUnlock {
    std::string Icon;  // the mode's picture (data/sprites/NAME.png)
    int LevelUnlock = 1;
    int NumberVideo = 1;
};

// The authored table, one entry per mode, indexed by the mode's value.
struct DataUnlockModeMinigame {
    std::vector<std::optional<InfoModeUnlock>> listInfoMode;
    const InfoModeUnlock* Find(TypeModeUnlock type) const;
};

inline constexpr const char* kDataUnlockModeFile = "games/candy_squid/DataUnlockModeMinigame.json";

// Each entry names its mode; an unknown or repeated mode, a level or a video count below 1, and a mode
// left without an entry are reported with the file and dropped.
DataUnlockModeMinigame LoadDataUnlockModeMinigame(const std::string& relativePath);
DataUnlockModeMinigame ParseDataUnlockModeMinigame(const std::string& jsonText, const std::string& sourceName);

class PopupUnlockMode : public UICanvas {
public:
    static constexpr const char* kPlacement = "video_unlock_mode";

    engine::Ref<engine::Button> btnUnlockVideo;
    engine::Ref<engine::Button> btnClosePopUp;
    engine::Ref<engine::Image> imgIconLevel;
    engine::Ref<engine::Text> txtLimitLevel;
    engine::Ref<engine::Text> txtVideo;
    engine::Ref<engine::Text> txtVideoBtn;
    engine::Ref<engine::Text> txtProgress;
    int numVideoUnlock = 0;  // the videos watched so far for the mode shown
    // Runs once enough videos were watched, right before the popup closes without animation. It holds
    // the action of the last opening only.
    engine::Event<> ActUnlockDone;
    DataUnlockModeMinigame data;
    TypeModeUnlock typeModeUnlock = TypeModeUnlock::Challenge_Candy;

    void Awake() override;
    // Fills the popup for the mode (also its own refresh after a video).
    void Init(TypeModeUnlock type);
    // Makes `action` the one run at unlock, in place of any earlier one. Tied to `owner` when one is
    // given: an action left by a caller that has gone (its scene unloaded) is dropped, never run.
    void SetUnlockAction(const engine::Object* owner, std::function<void()> action);
    void OnUnlockVideo();
    void OnClosePopup();
    // The mode is unlocked: the action runs and the popup closes without animation.
    void UnlockDone();

private:
    void OnVideoPaid();
    InfoModeUnlock Info() const;
    bool wired_ = false;
};

// The popup's screen: a card over a shade with the mode's picture, its texts and its two buttons; built
// closed, with the authored unlock table read.
PopupUnlockMode* BuildPopupUnlockMode(engine::Transform* parent);
