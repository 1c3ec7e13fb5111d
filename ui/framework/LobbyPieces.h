#pragma once
// Small pieces of the framework's own lobby: a tab row that enlarges and lifts the chosen tab, an
// endless icon carousel, and a fixed set of mini-game tiles.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ItemChooseLevel;

class TabUIManager : public engine::Behaviour {
public:
    enum class TypeUI : int { Daily = 0, Lucky = 1, Lobby = 2, LeaderBoard = 3, Gallery = 4 };
    static constexpr float kChosenScale = 1.2f;
    float chosenWorldY = 20;  // where the chosen tab rises to, in canvas space
    static constexpr float kSeconds = 0.3f;

    TypeUI currenUI = TypeUI::Lobby;
    std::vector<engine::Ref<engine::Button>> btnTabs;  // indexed by TypeUI

    void Start() override;
    void ChangeTab(TypeUI type);

private:
    void Redraw();
    bool bound_ = false;
};

class IconMainMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> imgBG;  // authored, not written
    void Setup(const std::string& sprite);
    void Move() {}
};

// Steps its row one icon to the side every cycle (a second's pause, half a second's move): the icon
// that left at one end comes back at the other with the next picture, and the icon moving into list
// position 3 grows to full size while the one leaving it shrinks.
class MoveIconMainMenu : public engine::Behaviour {
public:
    static constexpr float kDelay = 1;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kSmallScale = 0.8f;

    std::vector<engine::Ref<IconMainMenu>> listIcons;  // in carousel order
    std::vector<std::string> listSpriteIcons;          // more pictures than icons
    engine::Ref<engine::Transform> rectParent;         // the moving row
    float offSetX = 10;                                // replaced at start by the icons' spacing
    float posX = 0;
    int indexIcon = 0;

    void Start() override;

private:
    void MoveTo(float target, float delay);
    void Arrived();
    std::string NextPicture();
};

class UIChooseLevelOnly : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemChooseLevel>> itemChoose;
    void Show(bool isShow) { gameObject()->SetActive(isShow); }
    void Init();
};
