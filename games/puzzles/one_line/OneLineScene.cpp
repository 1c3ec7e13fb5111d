/*
 * Builds the One Line scene in code: the windows on the canvas, the board in the world, and the
 * colour, audio and game settings on the root. BuildOneLineScene loads the config, makes the scene
 * kit and then runs the Build functions in a fixed order, since the later ones store into or
 * borrow from what the earlier ones made. The windows start inactive and are handed to the
 * WindowManager as a list of names and objects. Click handlers hold an engine::Ref and test it
 * before the call, so a press that outlives its target does nothing. RegisterOneLineScenes ties
 * the builder to the level's scene key.
 */
#include "games/puzzles/one_line/OneLineScene.h"

#include "core/catalogue/ListLevels.h"
#include "core/helpers/InputHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/puzzles/one_line/GameColorManager.h"
#include "games/puzzles/one_line/GridView.h"
#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineConfig.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OneLineWindows.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "games/puzzles/one_line/WindowManager.h"
#include "games/voice/stick_bridge/SBridge_SoundController.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/mission/MissionTime.h"

namespace {

using Type = GameElementColorType;

// Tags a UI part with a colour type and hands the same part back, so that the call can wrap the
// expression that builds it, as the pack and level label of the play window does.
template <class T>
T* Tinted(T* part, Type type) {
    // The word `template` is required because the type of `part` depends on T; without it the
    // compiler would read the following < as a comparison.
    part->gameObject()->template AddComponent<ColorUI>()->type = type;
    return part;
}

// A window's opening animation: it grows into place; closing rewinds it.
void AddOpenTween(engine::GameObject* window) {
    // autoPlay keeps its default here, while the tweens of the level buttons and the hint button
    // switch it off and are stored in a field to be started from there.
    auto* tween = window->AddComponent<engine::TweenAnimation>();
    tween->kind = engine::TweenAnimationKind::Scale;
    tween->from = {0.92f, 0.92f, 1};
    tween->to = {1, 1, 1};
    tween->duration = 0.2f;
}

// The three selection windows ask for a backdrop. The play window and the next-puzzle window pass
// false, because a full-size image would cover what they are meant to be seen with: the board, and
// the play window's own controls.
engine::GameObject* Window(const std::string& name, engine::Transform* canvas, bool backdrop) {
    engine::GameObject* window = UiBuild::Stretched(name, canvas);
    if (backdrop) Tinted(UiBuild::AddImage(window, engine::Color::white()), Type::BACKGROUND);
    AddOpenTween(window);
    window->SetActive(false);
    return window;
}

// Makes a labelled button whose image follows a colour type. A caller whose click target must sit
// on the button itself has nothing to pass yet; it gives an empty handler and replaces it once the
// component is added.
template <class Handler>
engine::Button* Button(const std::string& name, engine::Transform* parent, const UiBuild::ButtonDef& def,
                       Type type, Handler handler) {
    engine::Button* button = UiBuild::LabelledButton(name, parent, def);
    Tinted(button->gameObject()->GetComponent<engine::Image>(), type);
    button->onClick.AddListener(button, handler);
    return button;
}

// The back panel is created before the fill, so the fill comes later among the siblings and is
// drawn over it. The returned image is the fill, empty at first; its owner shows progress by
// setting fillAmount between 0 and 1.
engine::Image* ProgressBar(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 size, Type fillType) {
    UiBuild::Panel(name + "Back", parent, {.anchor = anchor, .size = size, .color = {0, 0, 0, 0.12f}});
    engine::Image* fill = UiBuild::Panel(
        name, parent, {.anchor = anchor, .size = size, .shape = engine::Image::Shape::Rectangle});
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return Tinted(fill, fillType);
}

// The bar hangs from the window's top edge: the offset of -110 is half its height of 220.
// `titleText` may be null when the caller has no need to change the title later, as in the game
// selection, whose title is fixed.
void TopBar(engine::GameObject* window, const std::string& title, engine::Text** titleText) {
    engine::Transform* t = window->transform();
    Tinted(UiBuild::Panel("TopBar", t,
                          {.anchor = {0.5f, 1},
                           .size = {1080, 220},
                           .offset = {0, -110},
                           .shape = engine::Image::Shape::Rectangle}),
           Type::TOP_BAR);
    engine::Text* text = UiBuild::Label("tTitle", t,
                                        {.text = title,
                                         .anchor = {0.5f, 1},
                                         .size = {700, 120},
                                         .offset = {0, -110},
                                         .fontSize = Theme::TextSize::kTitle,
                                         .color = engine::Color::white(),
                                         .bold = true});
    if (titleText) *titleText = text;
}

// Registers how one level button is built; the function inside runs later, for a copy's root. The
// check at the top matters because the scene can be built more than once in a run while the
// template name may already be taken.
void RegisterLevelButton() {
    if (engine::Templates::Has(SelectLevelButton::kTemplate)) return;
    engine::Templates::Register(SelectLevelButton::kTemplate, [](engine::GameObject& root) {
        auto* button = root.AddComponent<SelectLevelButton>();
        // The dark panel spans -98 to 82 in height and the surface above it -82 to 90, so a strip
        // of 16 units of the dark one shows below and gives the button its thickness. The order of
        // creation counts: the surface has to come second to lie on top.
        engine::Image* dark =
            UiBuild::Panel("iDark", root.transform(), {.size = {180, 180}, .offset = {0, -8}});
        engine::Image* surface =
            UiBuild::Panel("iSurface", root.transform(), {.size = {180, 172}, .offset = {0, 4}});
        button->iDark = dark;
        button->iSurface = surface;
        button->tLevel = UiBuild::Label("tLevel", root.transform(),
                                        {.text = "1",
                                         .size = {170, 120},
                                         .fontSize = Theme::TextSize::kTitle,
                                         .color = engine::Color::white(),
                                         .bold = true});
        auto* click = root.AddComponent<engine::Button>();
        click->targetGraphic = surface;
        click->onClick.AddListener(button, [ref = engine::Ref<SelectLevelButton>(button)] {
            if (ref) ref->OnClick();
        });
        // Showing and hiding mirror each other between 60 percent and full size. With autoPlay off
        // on both, they do not start by themselves and pull the scale in opposite directions; the
        // button gets them as aniShow and aniHide.
        auto* show = root.AddComponent<engine::TweenAnimation>();
        show->kind = engine::TweenAnimationKind::Scale;
        show->from = {0.6f, 0.6f, 1};
        show->to = {1, 1, 1};
        show->duration = 0.15f;
        show->autoPlay = false;
        button->aniShow = show;
        auto* hide = root.AddComponent<engine::TweenAnimation>();
        hide->kind = engine::TweenAnimationKind::Scale;
        hide->from = {1, 1, 1};
        hide->to = {0.6f, 0.6f, 1};
        hide->duration = 0.15f;
        hide->autoPlay = false;
        button->aniHide = hide;
    });
}

// Builds the first window with its two game tiles. The tiles enter listGameSelectButtons in the
// order of their index, top to bottom, so a position in the list is also a position on the screen.
GW_GAME_SELECT* BuildGameSelect(engine::Transform* canvas) {
    engine::GameObject* window = Window("GW_GAME_SELECT", canvas, true);
    auto* gameSelect = window->AddComponent<GW_GAME_SELECT>();
    TopBar(window, "ONE LINE", nullptr);
    for (int i = 0; i < 2; ++i) {
        // The tiles are 300 high and 360 apart, which leaves 60 between them. The handler is empty
        // because GameSelectButton, the real target, can be added only after the tile exists.
        engine::Button* tile = Button("GameSelectButton_" + std::to_string(i), window->transform(),
                                      {.anchor = {0.5f, 0.7f}, .size = {900, 300}, .offset = {0, -360.f * i}},
                                      Type::LEVEL_BUTTON, [] {});
        auto* button = tile->gameObject()->AddComponent<GameSelectButton>();
        // Removes the placeholder so that the click has a single listener, owned by the
        // GameSelectButton component.
        tile->onClick.RemoveAllListeners();
        tile->onClick.AddListener(button, [ref = engine::Ref<GameSelectButton>(button)] {
            if (ref) ref->OnClick();
        });
        engine::Transform* t = tile->transform();
        button->tGameName = UiBuild::Label("tGameName", t,
                                           {.anchor = {0.5f, 0.7f},
                                            .size = {800, 100},
                                            .fontSize = Theme::TextSize::kTitle,
                                            .color = engine::Color::white(),
                                            .bold = true});
        button->iProgress = ProgressBar("iProgress", t, {0.5f, 0.35f}, {700, 36}, Type::BEGINNER_COLOR);
        button->tLevelPassed = UiBuild::Label(
            "tLevelPassed", t, {.anchor = {0.5f, 0.15f}, .size = {600, 60}, .color = engine::Color::white()});
        gameSelect->listGameSelectButtons.emplace_back(button);
    }
    return gameSelect;
}

// Builds the pack list. It needs the GameColorManager already made, because the colour button at
// the bottom keeps a reference to it.
GW_LEVEL_PACK_SELECT* BuildPackSelect(engine::Transform* canvas, GameColorManager* colors) {
    engine::GameObject* window = Window("GW_LEVEL_PACK", canvas, true);
    auto* packs = window->AddComponent<GW_LEVEL_PACK_SELECT>();
    engine::Text* title = nullptr;
    TopBar(window, "ONE LINE", &title);
    packs->tGameName = title;
    // Indexed by the same i as the tiles, so the order here is the order of the packs. The array
    // takes its size from kPackCount: if that grew, the added packs would silently get the enum's
    // zero value until a colour is listed here, and if it shrank, the list would no longer
    // compile.
    const Type packColours[kPackCount] = {Type::BEGINNER_COLOR, Type::MEDIUM_COLOR, Type::EXPERT_COLOR,
                                          Type::MASTER_COLOR};
    // Tiles of 250 at steps of 300 leave gaps of 50; the offset of tile 2, for example, is -600
    // from the shared anchor.
    for (int i = 0; i < kPackCount; ++i) {
        engine::Button* tile = Button(
            "LevelPackItem_" + std::to_string(i), window->transform(),
            {.anchor = {0.5f, 0.74f}, .size = {900, 250}, .offset = {0, -300.f * i}}, packColours[i], [] {});
        auto* item = tile->gameObject()->AddComponent<LevelPackItem>();
        tile->onClick.RemoveAllListeners();
        tile->onClick.AddListener(item, [ref = engine::Ref<LevelPackItem>(item)] {
            if (ref) ref->GotoSelectLevel();
        });
        engine::Transform* t = tile->transform();
        item->tPackName = UiBuild::Label("tPackName", t,
                                         {.anchor = {0.3f, 0.62f},
                                          .size = {460, 100},
                                          .fontSize = Theme::TextSize::kTitle,
                                          .color = engine::Color::white(),
                                          .bold = true,
                                          .alignment = engine::TextAlign::MiddleLeft});
        item->tPercentCompleted = UiBuild::Label("tPercentCompleted", t,
                                                 {.anchor = {0.82f, 0.62f},
                                                  .size = {220, 100},
                                                  .fontSize = Theme::TextSize::kTitle,
                                                  .color = engine::Color::white()});
        auto* fill = UiBuild::Panel("iProgress", t,
                                    {.anchor = {0.5f, 0.25f},
                                     .size = {800, 30},
                                     .color = {1, 1, 1, 0.9f},
                                     .shape = engine::Image::Shape::Rectangle});
        // This back panel is made after the fill and the labels, so it has to be moved to the
        // first place among the tile's children; left last, it would be drawn over the progress it
        // belongs under.
        UiBuild::Panel("iProgressBack", t,
                       {.anchor = {0.5f, 0.25f},
                        .size = {800, 30},
                        .color = {0, 0, 0, 0.15f},
                        .shape = engine::Image::Shape::Rectangle})
            ->transform()
            ->SetAsFirstSibling();
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        item->iProgress = fill;
        packs->listLevelPackItem.emplace_back(item);
    }
    // The capture builds a Ref of the same name from the raw pointer, so the handler sees null,
    // not a dangling pointer, once the window is gone.
    packs->bBack = Button("bBack", window->transform(),
                          {.caption = "<", .anchor = {0.1f, 1}, .size = {140, 120}, .offset = {0, -110}},
                          Type::GP_BACK_BUTTON, [packs = engine::Ref<GW_LEVEL_PACK_SELECT>(packs)] {
                              if (packs) packs->BackToGameSelect();
                          });
    engine::Button* colorMode =
        Button("bColorMode", window->transform(),
               {.caption = "COLOURS", .anchor = {0.5f, 0.08f}, .size = {420, 130}}, Type::GP_BOTTOM_BUTTON_2,
               [colors = engine::Ref<GameColorManager>(colors)] {
                   if (colors) colors->ChangeColor();
               });
    BannerRoom::Keep(colorMode->gameObject(), BannerRoom::Reach::Strip);
    return packs;
}

// Builds the level list: a bar whose title is empty until the window sets it through tTitle, the
// grid of level buttons and the way back to the packs.
GW_LEVEL_SELECT* BuildLevelSelect(engine::Transform* canvas) {
    engine::GameObject* window = Window("GW_LEVEL_SELECT", canvas, true);
    auto* levels = window->AddComponent<GW_LEVEL_SELECT>();
    engine::Text* title = nullptr;
    TopBar(window, "", &title);
    levels->tTitle = title;
    engine::GameObject* gridObject =
        UiBuild::Placed("GridView", window->transform(), {.anchor = {0.5f, 0.47f}, .size = {960, 1500}});
    // Comes before the grid, which knows its items only by the template's name and cannot make any
    // until that name is registered.
    RegisterLevelButton();
    {
        engine::BuildScope scope;
        auto* grid = gridObject->AddComponent<GridView>();
        grid->itemTemplate = SelectLevelButton::kTemplate;
        // The cell matches the 180 x 180 dark panel of the level button. With the spacing of 50,
        // four columns take 4 x 180 + 3 x 50 = 870 of the 960 width, while a fifth would need
        // 1100; six rows take 1330 of the 1500 height.
        grid->cellSize = {180, 180};
        grid->Spacing = {50, 50};
        levels->gridView = grid;
    }
    Button("bBack", window->transform(),
           {.caption = "<", .anchor = {0.1f, 1}, .size = {140, 120}, .offset = {0, -110}},
           Type::GP_BACK_BUTTON, [levels = engine::Ref<GW_LEVEL_SELECT>(levels)] {
               if (levels) levels->GotoSelectLevelPack();
           });
    return levels;
}

// The hint button's marks: the badge with the free hints on its corner, or the video mark in its place,
// and its pulse.
void BuildHintMarks(GW_GAME_PLAY* play) {
    // The badge and the video mark share one anchor on the button's corner, so they must not be
    // shown together. The badge starts visible with "0" and the video mark hidden.
    engine::Transform* hint = play->bHint->transform();
    engine::Image* badge = UiBuild::Panel("objAmountHint", hint,
                                          {.anchor = {0.95f, 0.9f},
                                           .size = {84, 84},
                                           .color = {0.93f, 0.27f, 0.27f, 1},
                                           .shape = engine::Image::Shape::Circle});
    play->objAmountHint = badge->gameObject();
    play->txtAmountHint = UiBuild::Label("txtAmountHint", badge->transform(),
                                         {.text = "0",
                                          .size = {84, 84},
                                          .fontSize = Theme::TextSize::kBody,
                                          .color = engine::Color::white(),
                                          .bold = true});
    play->iconVideoHint =
        UiBuild::Pill("iconVideoHint", hint,
                      {.text = "AD", .anchor = {0.95f, 0.9f}, .size = {96, 56}, .color = Theme::kAccent})
            ->gameObject();
    play->iconVideoHint->SetActive(false);
    // One swell takes 0.35 s and Yoyo brings it back the same way, so a full beat lasts 0.7 s. It
    // waits for a start from outside, as a pulse from the first moment would draw the eye before
    // the player is stuck.
    auto* pulse = play->bHint->gameObject()->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Scale;
    pulse->from = {1, 1, 1};
    pulse->to = {1.12f, 1.12f, 1};
    pulse->duration = 0.35f;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    pulse->autoPlay = false;
    play->TweenHints = pulse;
}

// The tutorial hand: a pointing finger whose tip is the point that walks the solution.
engine::GameObject* BuildFinger(engine::Transform* parent) {
    engine::GameObject* finger = engine::GameObject::Create("finger", parent);
    const engine::Color skin{1, 0.86f, 0.74f, 1}, outline{0.35f, 0.25f, 0.2f, 1};
    // The ring is centred on the object's origin, and the finger's outline, 0.78 high around
    // -0.36, ends at 0.03, so moving the object to a cell puts the fingertip there. Changing these
    // offsets shifts the point the hand shows.
    minigame::Shape("tipRing", finger->transform(), engine::SpriteShape::Circle, {0.42f, 0.42f},
                    {1, 1, 1, 0.55f}, {0, 0, -0.1f}, 60);
    // Outlines are 0.08 larger than their skins in both directions, a rim of 0.04 on each side.
    // Both skins have the higher last number, 62 against 61, so they cover the outlines where
    // finger and palm overlap and the hand reads as one shape.
    minigame::Shape("fingerOutline", finger->transform(), engine::SpriteShape::RoundedRectangle,
                    {0.3f, 0.78f}, outline, {0.02f, -0.36f, -0.1f}, 61);
    minigame::Shape("fingerSkin", finger->transform(), engine::SpriteShape::RoundedRectangle, {0.22f, 0.7f},
                    skin, {0.02f, -0.36f, -0.1f}, 62);
    minigame::Shape("palmOutline", finger->transform(), engine::SpriteShape::RoundedRectangle, {0.66f, 0.62f},
                    outline, {0.12f, -0.9f, -0.1f}, 61);
    minigame::Shape("palmSkin", finger->transform(), engine::SpriteShape::RoundedRectangle, {0.58f, 0.54f},
                    skin, {0.12f, -0.9f, -0.1f}, 62);
    finger->SetActive(false);
    return finger;
}

// Builds the play window, then the press area and the board, and links them through `play`. The
// functions for the next-puzzle window and the hint popups rely on the buttons stored here, so
// they have to run afterwards.
GW_GAME_PLAY* BuildGamePlay(engine::Transform* canvas, engine::Transform* world, GameColorManager* colors) {
    engine::GameObject* window = Window("GW_GAME_PLAY", canvas, false);
    auto* play = window->AddComponent<GW_GAME_PLAY>();
    engine::Transform* t = window->transform();
    engine::Text* title = nullptr;
    TopBar(window, "", &title);
    play->tGameName = title;
    // TopBar puts the title at -110, the middle of the bar; here it moves up to -80 to leave room
    // for the pack and level line at -170.
    play->tGameName->transform()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -80});
    play->tGamePackAndLevel = Tinted(
        UiBuild::Label("tGamePackAndLevel", t, {.anchor = {0.5f, 1}, .size = {600, 70}, .offset = {0, -170}}),
        Type::GP_GAME_PACK_LEVEL);
    // One Ref shared by the handlers below, which copy it by value, since this local ends with the
    // function while they live on.
    const engine::Ref<GW_GAME_PLAY> ref = play;
    play->bBack =
        Button("bBack", t, {.caption = "<", .anchor = {0.1f, 1}, .size = {140, 120}, .offset = {0, -110}},
               Type::GP_BACK_BUTTON, [ref] {
                   if (ref) ref->BackToLevelSelect();
               });
    play->bMenu = Button("bMenu", t,
                         {.caption = "PACKS", .anchor = {0.86f, 1}, .size = {220, 120}, .offset = {0, -110}},
                         Type::GP_BACK_BUTTON, [ref] {
                             if (ref) ref->SelectPack();
                         });
    play->bReplay = Button("bReplay", t, {.caption = "RESTART", .anchor = {0.25f, 0.07f}, .size = {360, 140}},
                           Type::GP_BOTTOM_BUTTON_1, [ref] {
                               if (ref) ref->Restart();
                           });
    play->bHint = Button("bHint", t, {.caption = "HINT", .anchor = {0.75f, 0.07f}, .size = {360, 140}},
                         Type::GP_BOTTOM_BUTTON_2, [ref] {
                             if (ref) ref->ShowHintPoupup();
                         });
    // Has to follow the assignment of bHint, whose transform the marks are attached to.
    BuildHintMarks(play);
    // Calls the same ChangeColor as the COLOURS button of the pack window, so both step the one
    // GameColorManager.
    play->bLight = Button("bLight", t, {.caption = "LIGHT", .anchor = {0.5f, 0.17f}, .size = {300, 110}},
                          Type::GP_BOTTOM_BUTTON_2, [colors = engine::Ref<GameColorManager>(colors)] {
                              if (colors) colors->ChangeColor();
                          });

    // The bottom controls stand above the banner's strip, as every game's bottom controls do.
    for (engine::Button* button : {play->bReplay.get(), play->bHint.get()})
        BannerRoom::Keep(button->gameObject(), BannerRoom::Reach::Strip);
    // The colour button keeps its row above theirs.
    BannerRoom::Keep(play->bLight->gameObject(), BannerRoom::Reach::Strip, BannerRoom::kGap + 180);
    // The board's press area lies under every button of the window: a press on a button stays its own.
    InputHandler* touch = InputHandler::CreateTouchArea("BoardTouchArea", t);
    touch->transform()->SetAsFirstSibling();

    engine::GameObject* boardObject = engine::GameObject::Create("OneLineGameplay", world);
    // The object is switched off before the board component is added, so inputHandler and finger
    // are already set when the board is first activated.
    boardObject->SetActive(false);
    auto* board = boardObject->AddComponent<OneLineGameplayControl>();
    board->inputHandler = touch;
    board->finger = BuildFinger(boardObject->transform());
    play->OneLineGameplay = board;
    return play;
}

// Builds the window shown after a win. It makes only the NEXT button itself and borrows the menu,
// restart, hint and light buttons from the play window, so PopupWin can act on the very controls
// that stay on the screen.
void BuildNextPuzzle(engine::Transform* canvas, GW_GAME_PLAY* play) {
    engine::GameObject* window = Window("GW_NEXT_PUZZLE", canvas, false);
    auto* popup = window->AddComponent<PopupWin>();
    popup->canvasGroup = window->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = window->transform();
    const engine::Ref<PopupWin> ref = popup;
    // Stands on the same 0.07 row as RESTART and HINT, and keeps the same banner strip free.
    popup->bNext = Button("bNext", t, {.caption = "NEXT", .anchor = {0.5f, 0.07f}, .size = {500, 150}},
                          Type::GP_BOTTOM_BUTTON_1, [ref] {
                              if (ref) ref->Next();
                          });
    BannerRoom::Keep(popup->bNext->gameObject(), BannerRoom::Reach::Strip);
    // These are references to the play window's buttons, not copies: whatever the popup changes on
    // them, such as their visibility, stays changed for the play window until it is set back.
    popup->bMenu = play->bMenu;
    popup->bReplay = play->bReplay;
    popup->bHint = play->bHint;
    popup->bLight = play->bLight;
    play->popupWin = popup;
}

// Builds the two hint popups directly on the canvas, without the opening tween and colour tag of
// Window. They are not in the WindowManager's list; the play window reaches the first through
// popupHint, and that one reaches the second through popupRewardVideo.
void BuildHintPopups(engine::Transform* canvas, GW_GAME_PLAY* play) {
    engine::GameObject* hintObject = UiBuild::Stretched("PopupHint", canvas);
    UiBuild::AddImage(hintObject, {0, 0, 0, 0.6f});
    auto* hint = hintObject->AddComponent<PopupHint>();
    hint->tHintAmount =
        UiBuild::Label("tHintAmount", hintObject->transform(), {.text = "0", .size = {400, 100}});
    // A sibling of the hint popup, not its child, so it can be shown while the hint popup is off.
    // Being created later, it also lies above it.
    engine::GameObject* videoObject = UiBuild::Stretched("PopupRewardVideo", canvas);
    hint->popupRewardVideo = videoObject->AddComponent<PopupRewardVideo>();
    hintObject->SetActive(false);
    videoObject->SetActive(false);
    play->popupHint = hint;
}

// What a player reads off the play window: the state, the pack and level, the head of the stroke, the
// open cells still to cover and the free hints.
void PublishPlayProbes(const GameDefine& define, GW_GAME_PLAY* play) {
    // Read once here, so the board must already be stored in `play`. The probes capture the Ref
    // and compute their value when they are asked, which keeps them current through level changes.
    const engine::Ref<OneLineGameplayControl> board = play->OneLineGameplay;
    engine::Probes::Publish(define, "state",
                            [] { return std::string(ToString(OnelineGame::GameManager::gameState)); });
    engine::Probes::Publish(define, "pack",
                            [] { return ToString(OnelineGame::GameManager::currentPackType); });
    // Cell ids start at 0, so -1 is free to mean that there is no board or no stroke yet.
    engine::Probes::Publish(define, "head", [board] {
        return board && board->currentBlock ? static_cast<double>(board->currentBlock->id) : -1.0;
    });
    engine::Probes::Publish(define, "open_left",
                            [board] { return board ? static_cast<double>(board->OpenCellsLeft()) : 0.0; });
    engine::Probes::Publish(define, "hints", [] {
        return static_cast<double>(GameDefine::GetAmountHint(OnelineGame::GameManager::currentPackType));
    });
}

}  // namespace

void BuildOneLineScene(const std::string& key) {
    const OneLineConfig config = OneLineConfig::Load();
    // Finds the BACKGROUND colour of the configured mode before anything is built, because the
    // scene kit needs it at once. White stands in when the mode's index is past the end of the
    // list or the mode names no background.
    const engine::Color background = [&config] {
        if (config.colorModeID < static_cast<int>(config.listColorModeDefine.size()))
            for (const auto& module : config.listColorModeDefine[config.colorModeID].listColorModule)
                if (module.type == Type::BACKGROUND) return module.color;
        return engine::Color::white();
    }();
    // The backdrop and the camera get the same colour, so no edge shows where the backdrop ends.
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = key,
                                                      .backdrop = background,
                                                      .counts = false,
                                                      .cameraSize = 5,
                                                      .cameraBackground = background,
                                                      .ownLevelManager = true,
                                                      .settings = {.targetFrameRate = 60}});
    engine::BuildScope scope;
    // One Line keeps no mission and needs no instruction line: its windows say what to do.
    if (kit.screens.missionTime) kit.screens.missionTime->gameObject()->SetActive(false);
    if (engine::Transform* howTo = kit.canvas->Find("HowTo")) howTo->gameObject()->SetActive(false);
    // The backdrop behind the board follows the colour mode, as the camera's background does.
    if (engine::Transform* backdrop = kit.world->Find("Backdrop"))
        backdrop->gameObject()->AddComponent<ColorUI>()->type = Type::BACKGROUND;
    // Made before the windows, since the pack and play windows take it for their colour buttons.
    auto* colors = kit.root->AddComponent<GameColorManager>();
    colors->listColorModeDefine = config.listColorModeDefine;
    colors->colorModeID = config.colorModeID;

    // Sound and music get a source each, on separate child objects, so that volume or playback of
    // one can change without touching the other.
    auto* audio = kit.root->AddComponent<OnelineGame::AudioManager>();
    audio->AS_SOUND =
        engine::GameObject::Create("AS_SOUND", kit.root->transform())->AddComponent<engine::AudioSource>();
    audio->AS_MUSIC =
        engine::GameObject::Create("AS_MUSIC", kit.root->transform())->AddComponent<engine::AudioSource>();
    audio->listAudioStruct = config.listAudioStruct;
    auto* notes = engine::GameObject::Create("SBridge_SoundController", kit.root->transform())
                      ->AddComponent<SBridge_SoundController>();
    notes->LoadNotes();
    audio->sBridge_SoundController = notes;

    auto* define = kit.root->AddComponent<GameDefine>();
    // Copied to the heap because `config` is a local that ends with this function, while
    // GameDefine goes on using the settings.
    define->gameTypeConfig = std::make_shared<GameTypeConfig>(config.gameTypeConfig);
    define->gameColorDefine = config.gameColorDefine;

    auto* windows = kit.root->AddComponent<WindowManager>();
    GW_GAME_SELECT* gameSelect = BuildGameSelect(kit.canvas);
    GW_LEVEL_PACK_SELECT* packs = BuildPackSelect(kit.canvas, colors);
    GW_LEVEL_SELECT* levels = BuildLevelSelect(kit.canvas);
    // From here the order is fixed: the next two calls need `play`, and the window list below
    // reads play->popupWin, which BuildNextPuzzle sets.
    GW_GAME_PLAY* play = BuildGamePlay(kit.canvas, kit.world, colors);
    BuildNextPuzzle(kit.canvas, play);
    BuildHintPopups(kit.canvas, play);
    windows->listWindows = {{WindowName::GW_GAME_SELECT, gameSelect->gameObject()},
                            {WindowName::GW_LEVEL_PACK, packs->gameObject()},
                            {WindowName::GW_LEVEL_SELECT, levels->gameObject()},
                            {WindowName::GW_GAME_PLAY, play->gameObject()},
                            {WindowName::GW_NEXT_PUZZLE, play->popupWin->gameObject()}};

    // The value is the number behind the WindowName, or -1 while no window is open.
    engine::Probes::Publish(*define, "window", [windows = engine::Ref<WindowManager>(windows)] {
        return windows && windows->openingWindow ? static_cast<double>(*windows->openingWindow) : -1.0;
    });
    engine::Probes::Publish(*define, "cells",
                            [board = engine::Ref<OneLineGameplayControl>(play->OneLineGameplay)] {
                                return board ? static_cast<double>(board->listBlocks.size()) : 0.0;
                            });
    engine::Probes::Publish(*define, "level",
                            [] { return static_cast<double>(OnelineGame::GameManager::currentLevel); });
    PublishPlayProbes(*define, play);
}

// The key is captured by value because the scene is built later, when this function has returned.
// The same string also names the root object that the kit creates.
void RegisterOneLineScenes() {
    const std::string key = SceneKeyOf(LEVEL_NAME::LVL_ONELINE);
    engine::SceneManager::RegisterScene(key, [key](engine::Scene&) { BuildOneLineScene(key); });
}
