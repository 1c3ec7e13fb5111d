#pragma once
// One cell of the build panel: what it sells, its price while the stars fly, and the pay routine. A
// paying routine that ends unrun (the mode hidden, the app closed) gives back the stars it took.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UiDecorBuild;

class ItemDecorBuild : public engine::Behaviour {
public:
    static constexpr float kStarSeconds = 0.15f;    // between two stars taken
    static constexpr float kBeforeFlagSeconds = 1;  // after the last star, before the object is built
    static constexpr float kTickSeconds = 0.4f;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Button> btnBuild;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::GameObject> objTick;
    int objectIndex = 0;
    int chapterIndex = 0;
    engine::Event<int, int, int> OnPurchased;  // chapter, object id, cell position
    engine::Event<> OnClicked;
    int price = 0;
    int priceNow = 0;
    int numInArr = 0;
    engine::Ref<UiDecorBuild> panel;

    void Start() override;
    void ToggleBtnBuildInteractable(bool isOn);
    void Display(const std::string& icon, const std::string& des, int price);
    void SetIndexes(int chapterIndex, int objectIndex);
    void ResetBtnItem();
    void ScaleBtn();
    void SetOffSelf();
    void ScaleObjTickDone();
    void OnClickBtnBuild();
    // The pending-grant record of this cell's payment.
    std::string GrantId() const;

private:
    engine::Routine DelaySpawnStamp();
};
