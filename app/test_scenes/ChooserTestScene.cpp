/*
 * Builds a scene that holds two item strips and two skin choosers without a mini-game around them.
 * The host settles consent, starts the ads and writes what the first chooser reports into its
 * state line. The strips are filled with sprite names and video flags before they are initialised,
 * and what they visibly mark is published as probes for scripts. The choosers are built with the
 * scene but opened by buttons, which show and initialise them on every press.
 */
#include "app/test_scenes/ChooserTestScene.h"

#include <string>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/ui/Canvas.h"
#include "games/arcade/master_chef/MasterChefManager.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "services/ads/TalmorAdManager.h"
#include "services/consent/UMPSdkManager.h"
#include "ui/UiBuild.h"
#include "ui/item_strip/UIChooseItem.h"

namespace {
namespace Colors = UiBuild::Colors;

// Starts the ads once consent is settled, and shows what the host hears from its choosers.
struct ChooserTestHost : engine::Behaviour {
    engine::Ref<UMPSdkManager> consent;
    engine::Ref<engine::Text> txtState;
    engine::Ref<UIChooseSkinAll> chooser;
    engine::Ref<UIChooseSkinCut> themes;
    engine::Ref<MasterChefManager> chef;

    void Start() override {
        engine::Ref<ChooserTestHost> self(this);
        // Assigned before CheckGDPR so that an immediate answer still finds it. The ads start
        // whether or not the host is still alive; the label is written only if it is.
        consent->InitDone = [self] {
            TalmorAdManager::Init();
            if (self) self->Say("ready");
        };
        consent->CheckGDPR();
    }
    void Say(const std::string& text) {
        if (txtState) txtState->text = text;
    }
};

// Names the items by prefix and index: "knife_video_" with four flags gives "knife_video_0" to
// "knife_video_3", and an empty prefix gives just "0", "1", "2". The names are appended, so a
// second call on the same strip would lengthen its list.
void FillStrip(UIChooseItem* strip, const std::string& prefix, std::vector<bool> videos) {
    for (size_t i = 0; i < videos.size(); ++i) strip->spriteItem.push_back(prefix + std::to_string(i));
    // The order matters: index 1 is the chosen background, and MarkedItem compares the slots
    // against it.
    strip->spriteBG = {"slot_off", "slot_on"};
    // The flags are moved out only after the loop has used their count.
    strip->isVideo = std::move(videos);
    strip->stringDataVideo = prefix;
}

// The item a strip marks as chosen (its slot shows the chosen background), -1 when none, -2 when more
// than one: what a player sees of the strip's choice.
double MarkedItem(const UIChooseItem* strip) {
    // Without a second background there is nothing to recognise a chosen slot by, so the answer is
    // the same as for no choice.
    if (!strip || strip->spriteBG.size() < 2) return -1;
    int marked = -1;
    for (const auto& slot : strip->itemChoose) {
        if (!slot || !slot->iconBG || slot->iconBG->sprite != strip->spriteBG[1]) continue;
        // A second match ends the search at once. With backgrounds off, on, off the result is the
        // middle slot's numChoose; with on, on, off it is -2.
        if (marked != -1) return -2;
        marked = slot->numChoose;
    }
    return marked;
}

void BuildChooserTest(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    // The strips keep their choice on the game controller, as in a mini-game.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject* root = engine::ui::CreateUIObject("ChooserTestCanvas");
    root->AddComponent<engine::Canvas>();
    engine::Transform* canvas = root->transform();
    UiBuild::Backdrop("background", canvas, {0.2f, 0.3f, 0.38f, 1})->raycastTarget = false;
    auto* host = root->AddComponent<ChooserTestHost>();
    host->consent = root->AddComponent<UMPSdkManager>();
    host->txtState = UiBuild::Label("txtState", canvas,
                                    {.text = "waiting",
                                     .anchor = {0.5f, 0.93f},
                                     .size = {1000, 100},
                                     .fontSize = Theme::TextSize::kLine,
                                     .color = Colors::kPaper,
                                     .bold = true});
    host->chef = root->AddComponent<MasterChefManager>();

    // The slot count given here equals the number of flags passed to FillStrip: four knives, of
    // which the last two are video items, and three pans with none.
    UIChooseItem* knives = BuildUIChooseItem(canvas, 4, true, {0.12f, 0.55f});
    FillStrip(knives, "knife_video_", {false, false, true, true});
    // Init follows FillStrip so that the strip already has its sprites and flags, and follows the
    // creation of the GameManager that keeps the choice. The callback is empty because the scene
    // reads the choice through the probes.
    knives->Init([] {});
    UIChooseItem* pans = BuildUIChooseItem(canvas, 3, false, {0.55f, 0.2f});
    FillStrip(pans, "", {false, false, false});
    pans->Init([] {});
    // The probes may be read after a strip has been destroyed, so they hold Refs; MarkedItem
    // answers -1 for a null strip.
    engine::Ref<UIChooseItem> knivesRef(knives), pansRef(pans);
    engine::Probes::Publish(*host, "marked_vertical", [knivesRef] { return MarkedItem(knivesRef.get()); });
    engine::Probes::Publish(*host, "marked_horizontal", [pansRef] { return MarkedItem(pansRef.get()); });

    UIChooseSkinAll* chooser = BuildUIChooseSkinAll(canvas);
    chooser->spriteSkin = {"cat_skin_0", "cat_skin_1", "cat_skin_2", "cat_skin_3"};
    engine::Ref<UIChooseSkinAll> chooserRef(chooser);
    // The host is passed as the listener's owner and captured raw, while the chooser is captured
    // as a Ref and checked before its final choice is read.
    chooser->ActionTouchBtn.AddListener(host, [host, chooserRef] {
        if (chooserRef) host->Say("skin " + std::to_string(chooserRef->numChooseFinal));
    });
    chooser->ActionNoThank.AddListener(host, [host] { host->Say("closed"); });
    host->chooser = chooser;
    UIChooseSkinCut* themes = BuildUIChooseSkinCut(canvas);
    themes->spriteSkin = {"radish", "carrot", "cucumber", "eggplant"};
    // The theme chooser gets the same MasterChefManager that the THEMES button reads below, so
    // both work on one current theme.
    themes->masterChef = host->chef;
    host->themes = themes;

    UiBuild::LabelledButton(
        "btnOpenSkins", canvas,
        {.caption = "SKINS", .anchor = {0.42f, 0.78f}, .size = {360, 130}, .color = Colors::kMint})
        ->onClick.AddListener([chooserRef] {
            // The button can outlive the chooser, so a press after its destruction does nothing.
            if (!chooserRef) return;
            chooserRef->Show(true, true);
            chooserRef->Init();
        });
    engine::Ref<UIChooseSkinCut> themesRef(themes);
    UiBuild::LabelledButton(
        "btnOpenThemes", canvas,
        {.caption = "THEMES", .anchor = {0.8f, 0.78f}, .size = {360, 130}, .color = Colors::kMint})
        ->onClick.AddListener(host, [themesRef, host] {
            if (!themesRef) return;
            themesRef->Show(true, true);
            // Opens on the theme in use at that moment, read afresh on each press; if the chef
            // object is gone, it falls back to the first theme, index 0.
            themesRef->Init(host->chef ? host->chef->radishNow : 0);
        });
}
}  // namespace

void RegisterChooserTestScene() {
    engine::SceneManager::RegisterScene(kChooserTestSceneKey, BuildChooserTest);
}
