/*
 * Builds the whole solitaire scene in code and registers it under its level key.
 * BuildSolitaireScene makes the camera, the piles and the canvases, and the Build functions
 * collect their presenters in one SolitaireViews. The installer binds those views to the game,
 * after which the probes and the shell can use the engine it holds. All views sit under a holder
 * that stays inactive until this is done, so the order of the steps in BuildSolitaireScene
 * matters.
 */
#include "games/cards_blocks/solitaire/SolitaireScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "core/LevelName.h"
#include "core/catalogue/ListLevels.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "games/cards_blocks/solitaire/CardPresenter.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/GameInstaller.h"
#include "games/cards_blocks/solitaire/GamePresenter.h"
#include "games/cards_blocks/solitaire/InteractableColor.h"
#include "games/cards_blocks/solitaire/InteractableSfx.h"
#include "games/cards_blocks/solitaire/PilePresenter.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireShellData.h"
#include "games/cards_blocks/solitaire/SolitaireShellViews.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"
#include "games/cards_blocks/solitaire/TablePresenters.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "ui/BannerRoom.h"
#include "ui/UiBuild.h"
#include "ui/mission/MissionTime.h"

namespace {

// Gives both the key the scene is registered under and the name of its root object, so the two
// stay equal.
constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_KLONDLIKE_SOLI;

// The table as laid out for 1080 x 1920: seven columns 1.1 apart across a view 7 units high each side
// of the centre; the top row stays clear of the core HUD's buttons in the top left corner.
constexpr float kCameraSize = 7;
// At 1080 x 1920 the view reaches 7 * 1080 / 1920 = 3.94 units to each side. The outer columns
// stand at 3.3 and their slots end at 3.8, so a wider spacing soon runs off the screen.
constexpr float kColumnSpacing = 1.1f;
constexpr float kTopRowY = 3.5f;
// The top row's slots end at 3.5 - 0.72 = 2.78 and the tableau's begin at 1.7 + 0.72 = 2.42, which
// leaves 0.36 between the rows.
constexpr float kTableauY = 1.7f;
constexpr engine::Vector2 kSlotSize{1.f, 1.44f};
constexpr engine::Color kFelt{0.09f, 0.42f, 0.25f, 1};
constexpr engine::Color kSlot{0.f, 0.f, 0.f, 0.18f};
constexpr engine::Color kHintRing{1.f, 0.93f, 0.4f, 0.9f};

// Canvas orders: under the master scene's UI root (10), the popups over the bars and the home screen.
constexpr int kBarsOrder = 2;
constexpr int kHomeOrder = 3;
constexpr int kPopupOrder = 5;

constexpr engine::Color kBar{0.04f, 0.2f, 0.12f, 0.85f};
constexpr engine::Color kHomeBackground{0.07f, 0.33f, 0.2f, 1};

// Column 3 is the centre: column 0 gives -3.3 and column 6 gives 3.3.
float ColumnX(int column) {
    return (static_cast<float>(column) - 3) * kColumnSpacing;
}

// The table's own camera: the core's camera holder is off while the table lives.
class TableCamera : public engine::Behaviour {
public:
    // SolitaireManager makes the same switch when it is enabled and disabled, so the two agree in
    // whichever order they run. This object is not under the inactive holder, so it does not have
    // to wait for the composition.
    void Awake() override { SetCoreCamera(false); }
    void OnDisable() override { SetCoreCamera(true); }
    void OnEnable() override { SetCoreCamera(false); }

private:
    static void SetCoreCamera(bool active) {
        GameManager* core = GameManager::Instance.get();
        // The scene can run alone, without the game manager or its camera; then there is nothing
        // to switch.
        if (core && core->mainCamera) core->mainCamera->gameObject()->SetActive(active);
    }
};

struct Table {
    engine::Camera* camera = nullptr;
    engine::ColliderRaycaster2D* raycaster = nullptr;
};

Table BuildTableCamera(engine::Transform* parent, int cardLayer) {
    engine::GameObject* object = engine::GameObject::Create("TableCamera", parent);
    object->tag = "MainCamera";
    // The camera stands at z -10, so a smaller z is nearer to it. The slots, the hint ring and the
    // bursts are placed by this rule.
    object->transform()->SetPosition({0, 0, -10});
    Table table;
    table.camera = object->AddComponent<engine::Camera>();
    table.camera->orthographicSize = kCameraSize;
    table.camera->backgroundColor = kFelt;
    table.raycaster = object->AddComponent<engine::ColliderRaycaster2D>();
    // The mask has one bit per layer: layer 8 would give 256. The raycaster therefore reports only
    // colliders on the card layer, and the stock's slot must be on that layer to be tapped.
    table.raycaster->eventMask = 1 << cardLayer;
    object->AddComponent<TableCamera>();
    return table;
}

PilePresenter* BuildPile(const std::string& name, engine::Transform* parent, Pile::PileType type,
                         Pile::CardArrangement arrangement, engine::Vector3 position, int cardLayer) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    // Lies 0.5 behind the pile's own plane and at sorting order -10, so that cards in the pile
    // cover it.
    minigame::Shape("Slot", object->transform(), engine::SpriteShape::RoundedRectangle, kSlotSize, kSlot,
                    {0, 0, 0.5f}, -10);
    auto* view = object->AddComponent<PilePresenter>();
    view->Type = type;
    view->Arrangement = arrangement;
    // Only the stock gets a collider of its own, because it must answer a tap even when it holds
    // no cards.
    if (type == Pile::PileType::Stock) {
        // The empty stock takes the tap that turns the waste over; cards above it are nearer the camera.
        object->layer = cardLayer;
        auto* collider = object->AddComponent<engine::BoxCollider2D>();
        collider->SetSize(kSlotSize);
    }
    return view;
}

engine::GameObject* BuildCanvas(const std::string& name, engine::Transform* parent, int order) {
    engine::GameObject* object = engine::ui::CreateUIObject(name, parent);
    // The canvases are told apart by this order: bars 2, home screen 3, popups 5.
    object->AddComponent<engine::Canvas>()->sortingOrder = order;
    return object;
}

// A button that fades while its command cannot run and clicks when released.
engine::Button* Control(const std::string& name, engine::Transform* parent, const UiBuild::ButtonDef& def,
                        SolitaireViews& views) {
    // Works on a copy, so the caller's definition keeps its setting. The standard click is turned
    // off because InteractableSfx, added below, makes the sound instead.
    UiBuild::ButtonDef quiet = def;
    quiet.clickSound = false;
    engine::Button* button = UiBuild::LabelledButton(name, parent, quiet);
    auto* fade = button->gameObject()->AddComponent<InteractableColor>();
    // The fade acts on the button's own image, so this has to follow LabelledButton, which makes
    // the button.
    fade->_image = button->gameObject()->GetComponent<engine::Image>();
    // Collected in views so that the composition can reach the sound components without searching
    // the scene.
    views.buttonSounds.push_back(button->gameObject()->AddComponent<InteractableSfx>());
    return button;
}

engine::Toggle* Switch(const std::string& name, engine::Transform* parent, const std::string& caption,
                       engine::Vector2 anchor) {
    // The whole row is the switch, so a press on the caption or beside the box works as well as
    // one on the box.
    engine::GameObject* row = UiBuild::Placed(name, parent, {.anchor = anchor, .size = {720, 130}});
    UiBuild::AddImage(row, {1, 1, 1, 0.12f}, engine::Image::Shape::RoundedRectangle);
    auto* toggle = row->AddComponent<engine::Toggle>();
    UiBuild::Label("Text", row->transform(),
                   {.text = caption,
                    .anchor = {0.4f, 0.5f},
                    .size = {520, 110},
                    .fontSize = Theme::TextSize::kRow,
                    .color = Theme::kPaper,
                    .alignment = engine::TextAlign::MiddleLeft});
    engine::Image* box = UiBuild::Panel("Box", row->transform(),
                                        {.anchor = {0.88f, 0.5f}, .size = {90, 90}, .color = Theme::kPaper});
    // The box and the checkmark take no presses themselves, which leaves them to the row that
    // carries the toggle.
    box->raycastTarget = false;
    engine::Image* check =
        UiBuild::Panel("Checkmark", box->transform(), {.size = {60, 60}, .color = Theme::kMint});
    check->raycastTarget = false;
    // The checkmark is the part that the toggle shows and hides; the box around it stays.
    toggle->graphic = check;
    return toggle;
}

// Ties a canvas to the game states in which it shows. The canvas must already have its Canvas
// component, as BuildCanvas gives it. The presenter is also listed in views, because it is still
// without the game's state here.
GameStatePresenter* FollowState(engine::GameObject* canvas, std::vector<Game::State> states,
                                SolitaireViews& views) {
    auto* reactor = canvas->AddComponent<GameStatePresenter>();
    reactor->_canvas = canvas->GetComponent<engine::Canvas>();
    reactor->_visibleInStates = std::move(states);
    views.stateReactors.push_back(reactor);
    return reactor;
}

// The same tie as FollowState, but to one popup instead of a list of states.
GamePopupPresenter* FollowPopup(engine::GameObject* canvas, Game::Popup popup, SolitaireViews& views) {
    auto* reactor = canvas->AddComponent<GamePopupPresenter>();
    reactor->_canvas = canvas->GetComponent<engine::Canvas>();
    reactor->_visibleInStates = {popup};
    views.popupReactors.push_back(reactor);
    return reactor;
}

void BuildInfoBar(engine::Transform* parent, SolitaireViews& views) {
    engine::GameObject* canvas = BuildCanvas("SoliInfo", parent, kBarsOrder);
    // Names all states but Home, where the home screen covers the table. A new state must be added
    // here and in BuildControlBar if the bars are to show in it.
    FollowState(canvas, {Game::State::Dealing, Game::State::Playing, Game::State::Paused, Game::State::Win},
                views);
    auto* info = canvas->AddComponent<GameInfoPresenter>();
    views.info = info;
    engine::Image* bar =
        UiBuild::Panel("Bar", canvas->transform(),
                       {.anchor = {0.5f, 1}, .size = {560, 120}, .offset = {0, -90}, .color = kBar});
    // The bar is for display only, so presses pass through it to whatever lies beneath.
    bar->raycastTarget = false;
    // Makes a fixed caption with a value under it and returns only the value's label, the one that
    // changes during play. The x is a share of the bar's width: 0.27 and 0.73 lie equally far from
    // its centre.
    auto pair = [&](const char* caption, const char* labelName, float x) {
        UiBuild::Label(std::string("txt") + caption, bar->transform(),
                       {.text = caption,
                        .anchor = {x, 0.72f},
                        .size = {260, 50},
                        .fontSize = Theme::TextSize::kSmall,
                        .color = {1, 1, 1, 0.75f}});
        return UiBuild::Label(labelName, bar->transform(),
                              {.text = "0",
                               .anchor = {x, 0.32f},
                               .size = {260, 64},
                               .fontSize = Theme::TextSize::kLine,
                               .color = Theme::kPaper,
                               .bold = true});
    };
    info->_labelPoints = pair("POINTS", "labelPoints", 0.27f);
    info->_labelMoves = pair("MOVES", "labelMoves", 0.73f);
}

void BuildControlBar(engine::Transform* parent, SolitaireViews& views) {
    engine::GameObject* canvas = BuildCanvas("SoliControls", parent, kBarsOrder);
    FollowState(canvas, {Game::State::Dealing, Game::State::Playing, Game::State::Paused, Game::State::Win},
                views);
    auto* controls = canvas->AddComponent<GameControlsPresenter>();
    views.controls = controls;
    engine::Image* bar =
        UiBuild::Panel("Bar", canvas->transform(),
                       {.anchor = {0.5f, 0}, .size = {1040, 160}, .offset = {0, 96}, .color = kBar});
    // Keep gets the bar's object, so the buttons inside it move along with it.
    BannerRoom::Keep(bar->gameObject(),
                     BannerRoom::Reach::Strip);  // the player's controls stand over the banner's strip
    // The five buttons stand 0.2 of the bar apart: 0.2 * 1040 = 208 for a width of 200, so 8
    // remain between neighbours and 4 at each end. A sixth button needs narrower ones or a wider
    // bar.
    auto button = [&](const char* name, const char* caption, float x, engine::Color color) {
        return Control(name, bar->transform(),
                       {.caption = caption,
                        .anchor = {x, 0.5f},
                        .size = {200, 124},
                        .color = color,
                        .captionSize = Theme::TextSize::kBadge},
                       views);
    };
    controls->_buttonHome = button("btnHome", "HOME", 0.1f, Theme::kNight);
    controls->_buttonMatch = button("btnMatch", "MATCH", 0.3f, Theme::kAccent);
    controls->_buttonUndo = button("btnUndo", "UNDO", 0.5f, Theme::kMint);
    controls->_buttonHint = button("btnHint", "HINT", 0.7f, Theme::kGold);
    // The options of a match in play (draw three, sound) open from the table too.
    controls->_buttonOptions = button("btnOptions", "OPTIONS", 0.9f, Theme::kNight);
}

void BuildHomeScreen(engine::Transform* parent, SolitaireViews& views) {
    engine::GameObject* canvas = BuildCanvas("SoliHome", parent, kHomeOrder);
    // The home screen shows in this one state, the one that the two bars leave out.
    FollowState(canvas, {Game::State::Home}, views);
    auto* home = canvas->AddComponent<HomePresenter>();
    views.home = home;
    // Made before the title and the buttons, so it is drawn beneath them.
    UiBuild::Backdrop("Background", canvas->transform(), kHomeBackground);
    UiBuild::Label("txtTitle", canvas->transform(),
                   {.text = "SOLITAIRE",
                    .anchor = {0.5f, 0.72f},
                    .size = {900, 160},
                    .fontSize = Theme::TextSize::kSplashCounter,
                    .color = Theme::kPaper,
                    .bold = true});
    // The buttons stand 0.1 of the canvas apart. On a canvas 1920 high that is 192 for a height of
    // 150, so 42 remain between them.
    const auto button = [&](const char* name, const char* caption, float y, engine::Color color) {
        return Control(name, canvas->transform(),
                       {.caption = caption, .anchor = {0.5f, y}, .size = {640, 150}, .color = color}, views);
    };
    home->_buttonNewMatch = button("btnNewMatch", "NEW MATCH", 0.55f, Theme::kAccent);
    home->_buttonContinue = button("btnContinue", "CONTINUE", 0.45f, Theme::kMint);
    home->_buttonOptions = button("btnOptions", "OPTIONS", 0.35f, Theme::kNight);
    home->_buttonLeaderboard = button("btnLeaderboard", "LEADERBOARD", 0.25f, Theme::kNight);
}

// A popup's own canvas: the shade that keeps presses off the table, and its card.
engine::Transform* PopupCard(const std::string& name, engine::Transform* parent, Game::Popup popup,
                             const char* title, engine::Vector2 size, SolitaireViews& views,
                             engine::GameObject** canvasOut) {
    // Each popup has its own canvas, which lets FollowPopup show or hide the shade and the card
    // together.
    engine::GameObject* canvas = BuildCanvas(name, parent, kPopupOrder);
    FollowPopup(canvas, popup, views);
    // Comes before the card, so it lies behind it and covers only what is under the popup.
    // BuildMatchPopup finds it again by the name Shade.
    UiBuild::Backdrop("Shade", canvas->transform(), Theme::kShade);
    engine::Image* card = UiBuild::Panel("Card", canvas->transform(), {.size = size, .color = Theme::kNight});
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = title,
                    .anchor = {0.5f, 1},
                    .size = {size.x - 60, 120},
                    .offset = {0, -90},
                    .fontSize = Theme::TextSize::kPopupTitle,
                    .color = Theme::kPaper,
                    .bold = true});
    *canvasOut = canvas;
    return card->transform();
}

void BuildMatchPopup(engine::Transform* parent, SolitaireViews& views) {
    // PopupCard returns the card for the buttons and gives the canvas through its last argument,
    // since the presenter belongs on the canvas.
    engine::GameObject* canvas = nullptr;
    engine::Transform* card =
        PopupCard("PopupMatch", parent, Game::Popup::Match, "MATCH", {800, 860}, views, &canvas);
    auto* popup = canvas->AddComponent<PopupMatchPresenter>();
    views.popupMatch = popup;
    // Steps of 0.22 on a card 860 high are about 189, so buttons 140 high have 49 between them.
    const auto button = [&](const char* name, const char* caption, float y, engine::Color color) {
        return Control(name, card,
                       {.caption = caption, .anchor = {0.5f, y}, .size = {600, 140}, .color = color}, views);
    };
    popup->_buttonRestart = button("btnRestart", "RESTART", 0.66f, Theme::kAccent);
    popup->_buttonNewMatch = button("btnNewMatch", "NEW MATCH", 0.44f, Theme::kAccent);
    popup->_buttonContinue = button("btnContinue", "CONTINUE", 0.22f, Theme::kMint);
    // The shade behind the card closes the popup too.
    engine::GameObject* shade = canvas->transform()->Find("Shade")->gameObject();
    // Depends on the name Shade that PopupCard gives the backdrop; change one and the other must
    // follow. The shade becomes a plain button without the fade and the sound that Control adds.
    popup->_buttonContinueAll = shade->AddComponent<engine::Button>();
}

void BuildOptionsPopup(engine::Transform* parent, SolitaireViews& views) {
    engine::GameObject* canvas = nullptr;
    engine::Transform* card =
        PopupCard("PopupOptions", parent, Game::Popup::Options, "OPTIONS", {840, 900}, views, &canvas);
    auto* popup = canvas->AddComponent<PopupOptionsPresenter>();
    views.popupOptions = popup;
    // Each switch only makes its row and returns the toggle. The presenter gets the references
    // here and its link to the options from the composition.
    popup->_toggleDraw = Switch("toggleDraw", card, "DRAW THREE", {0.5f, 0.68f});
    popup->_toggleAudio = Switch("toggleAudio", card, "SOUND", {0.5f, 0.5f});
    // The presenter gets the label's object instead of its text, because the words are fixed and
    // only its visibility changes.
    popup->_labelRestart = UiBuild::Label("labelRestart", card,
                                          {.text = "A NEW DEAL STARTS WHEN YOU CLOSE",
                                           .anchor = {0.5f, 0.34f},
                                           .size = {760, 80},
                                           .fontSize = Theme::TextSize::kHint,
                                           .color = Theme::kGold})
                               ->gameObject();
    popup->_buttonClose =
        Control("btnClose", card, {.caption = "CLOSE", .anchor = {0.5f, 0.15f}, .size = {520, 140}}, views);
}

void BuildLeaderboardPopup(engine::Transform* parent, SolitaireViews& views) {
    engine::GameObject* canvas = nullptr;
    engine::Transform* card = PopupCard("PopupLeaderboard", parent, Game::Popup::Leaderboard, "LEADERBOARD",
                                        {880, 1300}, views, &canvas);
    auto* popup = canvas->AddComponent<PopupLeaderboardPresenter>();
    views.popupLeaderboard = popup;
    // Makes a fixed set of MaxCount rows once, so the presenter has rows to fill instead of
    // creating them. The steps of 0.072 on a card 1300 high are 93.6, which leaves 9.6 between
    // rows 84 high: row 1 stands at 0.83 and row 2 at 0.758.
    for (int i = 0; i < Leaderboard::MaxCount; ++i) {
        engine::GameObject* row =
            UiBuild::Placed("Row" + std::to_string(i + 1), card,
                            {.anchor = {0.5f, 0.83f - 0.072f * static_cast<float>(i)}, .size = {760, 84}});
        auto* item = row->AddComponent<LeaderboardItemPresenter>();
        item->_label = UiBuild::AddLabel(row, {.fontSize = Theme::TextSize::kRow, .color = Theme::kPaper});
        // Pushed from the top row down, so the index in the list is the place on the board.
        popup->_itemPresenters.push_back(item);
    }
    // Nothing in the game records a score on this board: it says so rather than "not yet".
    popup->_labelEmpty = UiBuild::Label("labelEmpty", card,
                                        {.text = "THIS VERSION KEEPS NO SCORES HERE: THE BOARD STAYS EMPTY",
                                         .anchor = {0.5f, 0.55f},
                                         .size = {760, 200},
                                         .fontSize = Theme::TextSize::kButton,
                                         .color = {1, 1, 1, 0.7f}})
                             ->gameObject();
    popup->_buttonClose =
        Control("btnClose", card, {.caption = "CLOSE", .anchor = {0.5f, 0.08f}, .size = {520, 130}}, views);
}

// Finds the layer by name, or names the default one when no layer has that name yet. The test is
// for less than 0 because 0 is a valid layer. The camera's mask and the stock's object both use
// the result, so it is fetched once and passed on.
int CardLayer() {
    int layer = engine::Physics2D::NameToLayer(CardPresenter::kLayerName);
    if (layer < 0) {
        layer = CardPresenter::kLayer;
        engine::Physics2D::SetLayerName(layer, CardPresenter::kLayerName);
    }
    return layer;
}

// Publishes values that can be read from outside while the scene runs. The functions keep plain
// pointers to the engine and the audio service, which the installer hands out, so the probes are
// published under the installer. It must come after InstallBindings, as the engine is read at
// once.
void PublishProbes(GameInstaller& installer, engine::Camera* camera) {
    SolitaireEngine* s = installer.solitaire();
    AudioService* audio = installer.audioService();
    // The camera is held by a reference that can be tested, since it does not belong to the
    // installer; once it is gone the probe below gives 0.
    engine::Ref<engine::Camera> tableCamera = camera;
    engine::Probes::Publish(installer, "cards_shown", [tableCamera] {
        const engine::Camera* live = tableCamera.get();
        // A mask of -1 has all its bits set, so the camera draws every layer. Any other mask gives
        // 0.
        return engine::ProbeValue(live && live->cullingMask == -1 ? 1.0 : 0.0);
    });
    engine::Probes::Publish(installer, "music_volume", [audio] {
        const engine::AudioSource* music = audio->music();
        // Gives 0 both when there is no music and when it is stopped, so a volume above 0 means
        // that music is playing.
        return engine::ProbeValue(music && music->isPlaying() ? double(music->volume()) : 0.0);
    });
    engine::Probes::Publish(installer, "state", [s] {
        // The state's number is the index here, so the names must stay in the order of Game::State
        // and a new state needs its name added.
        static const char* kNames[] = {"Home", "Dealing", "Playing", "Paused", "Win"};
        return engine::ProbeValue(std::string(kNames[static_cast<int>(s->gameState.State.Value())]));
    });
    engine::Probes::Publish(installer, "points",
                            [s] { return engine::ProbeValue(double(s->pointsService.Points.Value())); });
    engine::Probes::Publish(installer, "moves",
                            [s] { return engine::ProbeValue(double(s->movesService.Moves.Value())); });
    engine::Probes::Publish(installer, "stock", [s] {
        // The game has no stock before its Init, and the probe then gives 0.
        return engine::ProbeValue(double(s->game.PileStock ? s->game.PileStock->Cards.size() : 0));
    });
    engine::Probes::Publish(installer, "waste", [s] {
        return engine::ProbeValue(double(s->game.PileWaste ? s->game.PileWaste->Cards.size() : 0));
    });
    engine::Probes::Publish(installer, "flying", [s] {
        int flying = 0;
        // Adds 1 for each card whose move is not done, so the result is 0 once the whole table is
        // at rest.
        for (const Card* card : s->game.Cards) flying += !card->isMoveDone;
        return engine::ProbeValue(double(flying));
    });
}

void BuildSolitaireScene() {
    // Comes first, because the camera's mask and the piles built below need the number.
    const int cardLayer = CardLayer();
    minigame::SceneDefinition definition;
    definition.rootName = SceneKeyOf(kLevel);
    definition.backdrop = kFelt;
    definition.counts = false;  // the table keeps its own points and moves
    definition.cameraSize = kCameraSize;
    // The table's camera comes first, so the kit makes none of its own when the scene runs alone.
    engine::GameObject* cameraHolder = engine::GameObject::Create("SolitaireCamera");
    const Table table = BuildTableCamera(cameraHolder->transform(), cardLayer);
    const minigame::SceneKit kit = minigame::BuildSceneKit(definition);
    // The camera had to exist before the kit did, so it joins the kit's world only now.
    cameraHolder->transform()->SetParent(kit.world, false);
    // The kit's mission time and instructions are hidden, as the table has its own bars and
    // screens.
    if (kit.screens.missionTime) kit.screens.missionTime->gameObject()->SetActive(false);
    if (engine::Transform* howTo = kit.canvas->Find("HowTo")) howTo->gameObject()->SetActive(false);

    // Every view waits, inactive, until the composition has given it its references.
    engine::GameObject* holder = engine::GameObject::Create("Solitaire", kit.world);
    holder->SetActive(false);
    // The shell and its hud are added while the holder is inactive, so they can be given their
    // references before they start.
    auto* shell = holder->AddComponent<SolitaireManager>();
    shell->solitaireUIOut = holder->AddComponent<SolitaireUIOut>();
    shell->Camera = table.camera;
    shell->deckDatabase = CardDeckDatabase::Load();  // the beginners' hand-made deals

    // Collects what the composition needs. The Build functions fill it further down, and
    // InstallBindings takes it after the last of them.
    SolitaireViews views;
    views.sceneRoot = kit.world;
    engine::GameObject* tableObject = engine::GameObject::Create("Table", holder->transform());
    views.cardParentAll = engine::GameObject::Create("Cards", tableObject->transform())->transform();
    auto* presenter = tableObject->AddComponent<GamePresenter>();
    presenter->Camera = table.camera;
    // The presenter gets the same raycaster that watches the card layer, so it can govern presses
    // on the cards.
    presenter->_cardRaycaster = table.raycaster;
    views.table = presenter;

    engine::Transform* piles = engine::GameObject::Create("Piles", tableObject->transform())->transform();
    using Type = Pile::PileType;
    using Arrangement = Pile::CardArrangement;
    PilePresenter* stock =
        BuildPile("PileStock", piles, Type::Stock, Arrangement::Stack, {ColumnX(0), kTopRowY, 0}, cardLayer);
    presenter->_pileStock = stock;
    presenter->_pileWaste = BuildPile("PileWaste", piles, Type::Waste, Arrangement::TopThree,
                                      {ColumnX(1), kTopRowY, 0}, cardLayer);
    // The list begins with stock and waste, and the loops add the foundations and then the
    // tableaus.
    views.piles = {stock, presenter->_pileWaste.get()};
    // The foundations take columns 3 to 6, above the last four tableau columns. Column 2 stays
    // empty beside the waste, whose TopThree arrangement needs more width than one card.
    for (int i = 0; i < 4; ++i) {
        PilePresenter* foundation = BuildPile("PileFoundation" + std::to_string(i), piles, Type::Foundation,
                                              Arrangement::Stack, {ColumnX(3 + i), kTopRowY, 0}, cardLayer);
        presenter->_pileFoundations.emplace_back(foundation);
        views.piles.push_back(foundation);
    }
    for (int i = 0; i < 7; ++i) {
        // Column i of the table is tableau i, from left to right; SolitaireEngine keeps seven
        // tableaus to match.
        PilePresenter* tableau = BuildPile("PileTableau" + std::to_string(i), piles, Type::Tableau,
                                           Arrangement::Waterfall, {ColumnX(i), kTableauY, 0}, cardLayer);
        presenter->_pileTableaus.emplace_back(tableau);
        views.piles.push_back(tableau);
    }
    // Is 0.16 larger than the slot in both directions, so 0.08 shows as a rim on each side.
    // Sorting order -11 puts it beneath the slot's -10. As a child of the stock it moves with it.
    engine::SpriteRenderer* hintStock =
        minigame::Shape("HintStock", stock->transform(), engine::SpriteShape::RoundedRectangle,
                        {kSlotSize.x + 0.16f, kSlotSize.y + 0.16f}, kHintRing, {0, 0, 0.4f}, -11);
    // Starts hidden; the presenter holds the object and can show it.
    hintStock->gameObject()->SetActive(false);
    presenter->objHintStock = hintStock->gameObject();

    // The burst of each suit that a card landing on a foundation takes with it (Aces and Kings bring
    // their own); drawn over the cards.
    const engine::Color suitColors[] = {
        {0.3f, 0.55f, 1, 1}, {0.55f, 1, 0.6f, 1}, {1, 0.35f, 0.4f, 1}, {1, 0.7f, 0.3f, 1}};
    // The suit's number is the index into the colours and into fxDone, so the colours must follow
    // the order of the suits and there must be one for each.
    for (int suit = 0; suit < Card::kSuitCount; ++suit) {
        engine::ParticleSystem* burst =
            minigame::Burst("FxDone" + std::to_string(suit), tableObject->transform(), {0, 0, -1},
                            {suitColors[suit], Theme::kGold}, 18, 3, 0.16f, 2);
        // The high order and the z of -1 both put the burst in front of the cards.
        burst->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder = 2000;
        shell->fxDone.emplace_back(burst);
    }

    // These must all run before InstallBindings, since each puts its presenters in views, and
    // before the shell looks for their canvases by name.
    BuildInfoBar(holder->transform(), views);
    BuildControlBar(holder->transform(), views);
    BuildHomeScreen(holder->transform(), views);
    BuildMatchPopup(holder->transform(), views);
    BuildOptionsPopup(holder->transform(), views);
    BuildLeaderboardPopup(holder->transform(), views);

    // Sits on the kit's root and not on the inactive holder, so it is not held back with the
    // views.
    auto* installer = kit.root->AddComponent<GameInstaller>();
    // The settings and the data are loaded before the bindings that are made from them.
    installer->config = GameConfigInstaller::Load();
    installer->dataSolitaire = LoadDataSolitaire();
    installer->InstallBindings(views);
    PublishProbes(*installer, table.camera);
    engine::Transform* shellParent = holder->transform();
    // Needs the engine that InstallBindings made, for the address of its game. SoliControls,
    // SoliInfo and SoliHome are found by the names that the Build functions gave them, so a
    // renamed canvas must be renamed here too.
    BuildSolitaireShell({.holder = shellParent,
                         .world = kit.world,
                         .shell = shell,
                         .game = &installer->solitaire()->game,
                         .dataSolitaire = installer->dataSolitaire,
                         .uiWin = kit.screens.uIGameWin,
                         .objGameControl = shellParent->Find("SoliControls")->gameObject(),
                         .objGameInfo = shellParent->Find("SoliInfo")->gameObject(),
                         .homeScreen = shellParent->Find("SoliHome")->gameObject()});
    // The last step: the views start only now, with their references in place. SolitaireManager's
    // Awake, for one, reads the hud to set the background and the hint button.
    holder->SetActive(true);
}

}  // namespace

void RegisterSolitaireScenes() {
    // Only registers the builder; the scene is built when the manager calls it. The lambda ignores
    // the scene it is given, because BuildSolitaireScene creates its own root through the kit.
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildSolitaireScene(); });
    // The thumbnails are made from this data, so they are left out when it does not load; the
    // scene itself is registered either way.
    if (const std::shared_ptr<DataSolitaire> data = LoadDataSolitaire())
        RegisterSolitaireThumbnails(*data, SolitaireShellData::Load());
}
