#pragma once
// A strip of choosable items in a mini-game scene (the knives of a cutting game, the flowers of a
// flower game). The choice is kept on the game controller (numChooseVertical / numChooseHorizontal),
// where the game reads it. An item may need one rewarded video before it is chosen the first time;
// once watched it stays free, also in later runs ("<stringDataVideo><index>" = 1).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UIChooseItem;

class ItemChoose : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnChoose;
    engine::Ref<engine::Image> iconBtn, iconBG;
    engine::Ref<engine::GameObject> objVideo;  // the video badge, when the slot has one
    bool isVideo = false;
    int numChoose = 0;
    // Our slot backgrounds are drawn as shapes: the chosen one also takes the chosen colour, so the
    // choice reads without pictures.
    engine::Color colorChosen{1.f, 0.84f, 0.31f, 1}, colorNotChosen{0.93f, 0.94f, 0.95f, 1};
    engine::Ref<UIChooseItem> uIChooseItem;
    engine::Event<> ActionTouchBtn;

    void Awake() override;
    void Init(int numBtn, const std::string& imgBtn, bool isVideo, UIChooseItem* uIChooseItem, int numNow);
    void OnClickBtnChoose();
};

class UIChooseItem : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemChoose>> itemChoose;  // slots in scene order
    std::vector<std::string> spriteItem;              // icons by item index
    std::vector<std::string> spriteBG;                // [0] not chosen, [1] chosen
    std::vector<bool> isVideo;                        // by item index
    std::string stringDataVideo;                      // key prefix and rewarded placement; empty: no videos
    bool isVertical = false;

    // Fills every slot and adds the callback to each one once more (a strip is set up once a scene).
    void Init(std::function<void()> ActionOnClickBtn);
    void ResetUI();
    void Show(bool isShow) { gameObject()->SetActive(isShow); }
    bool GetIsVideo(int num) const;

    // The choice of this strip's orientation on the game controller, and its store.
    int CurrentChoice() const;
    void SetChoice(int item);
    // Counts the choices made on this strip and the videos asked for, so a video's reward that comes
    // after a later choice knows it is late.
    int ChoiceSerial() const { return choiceSerial_; }
    int NextChoiceSerial() { return ++choiceSerial_; }
    // Marks an item's video as watched; works with no strip at all (the reward may come late).
    static void StoreVideoWatched(const std::string& stringDataVideo, int item);

private:
    int choiceSerial_ = 0;
};

// A strip of `slots` item slots under `parent` at `anchor`, a column when vertical, a row otherwise.
// Games fill its authored arrays (icons, backgrounds, video flags, key prefix) and call Init.
UIChooseItem* BuildUIChooseItem(engine::Transform* parent, int slots, bool vertical, engine::Vector2 anchor);
