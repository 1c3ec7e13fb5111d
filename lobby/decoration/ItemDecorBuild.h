#pragma once
// One cell of the build panel: what it sells, its price while the stars fly, and the pay routine. A
// payment cut short before its last star gives back the stars it took; once the last star is taken
// the purchase is spent and counted, and a build cut short after that (the mode hidden, the app
// closed) is finished: at once, or at the next start from its pending record.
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
    static std::string GrantIdFor(int chapterIndex, int objectIndex);

    // The pending-grant kind of a build paid in full and not yet stored as built.
    static constexpr const char* kPaidBuildKind = "decor_build";
    // Finishes a paid build whose own steps will not run: stores the object as built, ends the
    // tutorial as the first build does, and removes its pending record. Settles paid builds at start.
    static void CompletePaidBuild(int chapterIndex, int objectIndex);
    static void RegisterPaidBuildSettler();

private:
    engine::Routine DelaySpawnStamp();
};
