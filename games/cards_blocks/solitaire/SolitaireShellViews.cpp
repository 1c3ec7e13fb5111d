/*
 * Builds the solitaire shell's objects in code: the table background and firework, the HUD parts,
 * and the tutorial, decor and statistics canvases. BuildSolitaireShell is the way in; it loads the
 * authored look once and passes it to the builders that need it. The builders share no state but
 * SolitaireManager and its SolitaireUIOut, whose fields they fill with what they made, so both
 * must exist beforehand. Pictures are looked up by sprite name, which is why the builders also
 * register drawn swatches under the names they hand out.
 */
#include "games/cards_blocks/solitaire/SolitaireShellViews.h"

#include <algorithm>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"
#include "games/cards_blocks/solitaire/ButtonDecorManagers.h"
#include "games/cards_blocks/solitaire/ButtonToggleManager.h"
#include "games/cards_blocks/solitaire/CardArt.h"
#include "games/cards_blocks/solitaire/CardMovement.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/ImageSwitcher.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireShellData.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"
#include "games/cards_blocks/solitaire/TimedNotice.h"
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"
#include "games/common/Shapes.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenLayers.h"
#include "ui/end_screens/UIGameWin.h"

namespace {

using engine::Color;
using engine::Vector2;
namespace Colors = Theme;

// Canvas orders: the HUD over the engine's bars (2) and home screen (3); the panels beside its popups
// (made after them, so drawn over them) and under the shared end screens, which stay on top.
constexpr int kHudOrder = 4;
constexpr int kPanelOrder = kEndScreenSortingOrder - 1;
constexpr int kStatisticsOrder = kEndScreenSortingOrder - 1;
constexpr Vector2 kTableCover{12, 16};  // world units: more than the table camera shows
constexpr Color kFireworkShade{0, 0, 0.05f, 0.6f};
constexpr Color kLocked{0, 0, 0, 0.55f};
constexpr Color kVideo{0.85f, 0.2f, 0.3f, 1};
constexpr Color kChosen{1.f, 0.85f, 0.2f, 1};
constexpr int kBackgroundOrder = -90;  // over the kit's backdrop (-100), under the pile slots (-10)
constexpr int kShadeOrder = -5;        // over the slots, under every card
// Canvas units. It sizes the thumbnails and is also the base of the picker's column spacing, so
// changing it moves the items as well.
constexpr float kPickerItem = 180;
constexpr float kPickerGap = 20;

// Searches depth first: a child's name is tested, then everything below that child, then its next
// sibling. A nested match under an early child therefore wins over a direct child further on. The
// root's own name is not tested, and a null root gives null.
engine::Transform* FindDeep(engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (engine::Transform* child : root->children()) {
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// Stops at the first object with the name, even if that object carries no Button; a later namesake
// is not tried. A null root or an unknown name gives null, so callers can pass scene parts that
// may be absent.
engine::Button* FindButton(engine::GameObject* root, const std::string& name) {
    engine::Transform* found = FindDeep(root ? root->transform() : nullptr, name);
    return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
}

engine::GameObject* BuildCanvas(const std::string& name, engine::Transform* parent, int order) {
    engine::GameObject* object = UiBuild::CanvasRoot(name, order, parent);
    return object;
}

// Registers a drawing function under a sprite name: a pale rounded frame, a coloured face inside
// it, and an optional mark in the middle. The function runs when the sprite is drawn, after this
// call has returned, so colour and mark are captured by value.
void RegisterSwatch(const std::string& sprite, Vector2 size, Color color, const std::string& mark = {}) {
    engine::DrawnSprites::Register(
        sprite, size, [color, mark](engine::UIDrawContext& ctx, const engine::Rect& local, Color tint) {
            // From here on the sizes are in screen space, so frame and text scale with the
            // picture.
            const engine::Rect on = ctx.ScreenRect(local);
            // Radius and inset come from the shorter side, which keeps the frame equally thick all
            // round on a portrait swatch. A 180 by 180 area gets a radius of 21.6 and an inset of
            // 10.8, leaving a face of 158.4; a 126 by 180 area gets an inset of 7.56 on all four
            // sides.
            const float radius = std::min(on.width, on.height) * 0.12f;
            ctx.painter.FillRoundedRect(on, radius, Color{0.95f, 0.95f, 0.95f, 1} * tint);
            const float inset = std::min(on.width, on.height) * 0.06f;
            const engine::Rect inner{on.x + inset, on.y + inset, on.width - 2 * inset, on.height - 2 * inset};
            // The face's corners are a little tighter than the frame's, at 0.8 of the radius,
            // because the face is the smaller rectangle. Multiplying by the tint lets the image's
            // own colour shade the whole swatch.
            ctx.painter.FillRoundedRect(inner, radius * 0.8f, color * tint);
            if (mark.empty()) return;
            const float textSize = inner.height * 0.42f;
            // The text is measured with the same size and the same last flag as it is drawn with;
            // if they differed, the mark would sit off centre.
            const Vector2 extent = ctx.painter.MeasureText(mark, textSize, true);
            ctx.painter.DrawText(
                mark, {inner.x + (inner.width - extent.x) / 2, inner.y + (inner.height - extent.y) / 2},
                textSize, Color{0.8f, 0.1f, 0.15f, 1} * tint, true);
        });
}

}  // namespace

// The decor's thumbnails drawn from the authored colours, under the names the data asset lists. Backs
// and face styles the card art knows are drawn as the cards will wear them; other names get a swatch.
void RegisterSolitaireThumbnails(const DataSolitaire& data, const SolitaireShellData& look) {
    // The data asset's names decide how many swatches there are, and the colours are matched by
    // index. With five names and three colours, the last two fall back to kNight; surplus colours
    // are ignored.
    for (size_t i = 0; i < data.spritesBGBtn.size(); ++i)
        RegisterSwatch(data.spritesBGBtn[i], {kPickerItem, kPickerItem},
                       i < look.backgrounds.size() ? look.backgrounds[i].color : Colors::kNight);
    CardArt::RegisterUiSprites(static_cast<int>(data.spritesCardBack.size()),
                               static_cast<int>(data.spritesCardFaceIcon.size()));
    // The fallback colour comes from CardArt by index, not from look.cardBacks, whose entries
    // serve the picker's blind bag marks. The size is 126 by 180, a portrait card.
    for (size_t i = 0; i < data.spritesCardBack.size(); ++i)
        if (!CardArt::Knows(data.spritesCardBack[i]))
            RegisterSwatch(data.spritesCardBack[i], {kPickerItem * 0.7f, kPickerItem},
                           CardArt::BackColor(static_cast<int>(i)));
    // The mark "A" makes the swatch read as a card face. Without an authored colour for the index,
    // it is plain paper.
    for (size_t i = 0; i < data.spritesCardFaceIcon.size(); ++i)
        if (!CardArt::Knows(data.spritesCardFaceIcon[i]))
            RegisterSwatch(data.spritesCardFaceIcon[i], {kPickerItem * 0.7f, kPickerItem},
                           i < look.cardFaces.size() ? look.cardFaces[i].color : Colors::kPaper, "A");
}

namespace {

// A row of picker items in a tab panel, with lock, chosen and video marks on each.
template <class Picker>
Picker* BuildPicker(const std::string& name, engine::Transform* panel, int count,
                    const std::vector<SolitaireShellData::Item>& items,
                    const std::vector<std::string>* faces) {
    // Picker may be any component that has the six lists filled below. Each pass of the loop
    // appends one entry to every list, so index i means the same item in all of them; an item that
    // skipped a list would shift those after it.
    engine::GameObject* row = UiBuild::Placed(name, panel, {.anchor = {0.5f, 0.55f}, .size = {1000, 400}});
    auto* picker = row->AddComponent<Picker>();
    const int perRow = 3;
    for (int i = 0; i < count; ++i) {
        // Columns are 180 + 40 + 60 = 280 apart, so items 0, 1 and 2 stand at x = -280, 0 and 280,
        // and items 220 wide leave gaps of 60. Items from index 3 on use the lower row. The grid
        // has room for six: index 6 would get the same place as index 3.
        const float x = (static_cast<float>(i % perRow) - 1) * (kPickerItem + 2 * kPickerGap + 60);
        const float y = i < perRow ? 110.f : -150.f;
        engine::Image* picture = UiBuild::Panel("item" + std::to_string(i), row->transform(),
                                                {.size = {kPickerItem + 40, kPickerItem + 40},
                                                 .offset = {x, y},
                                                 .color = Colors::kPaper,
                                                 .shape = engine::Image::Shape::Rectangle});
        // Only a caller that passes faces gets a sprite at build time; the index check covers a
        // name list shorter than count. Otherwise the picture starts as a plain paper rectangle.
        if (faces && i < static_cast<int>(faces->size())) picture->sprite = (*faces)[i];
        auto* button = picture->gameObject()->AddComponent<engine::Button>();
        picker->buttons.emplace_back(button);
        picker->buttonImages.emplace_back(picture);
        engine::Image* lock = UiBuild::Panel("objLock", picture->transform(),
                                             {.anchor = {0.5f, 0.5f},
                                              .size = {90, 90},
                                              .color = kLocked,
                                              .shape = engine::Image::Shape::Circle});
        // The lock covers the middle of the item, so it must let taps through to the item's own
        // button below it.
        lock->raycastTarget = false;
        UiBuild::Label(
            "Text", lock->transform(),
            {.text = "LOCK", .size = {90, 90}, .fontSize = 24, .color = Colors::kPaper, .bold = true});
        picker->objLocks.emplace_back(lock->gameObject());
        engine::Image* chosen = UiBuild::Panel(
            "objChoose", picture->transform(),
            {.anchor = {0.5f, 0.f}, .size = {kPickerItem, 16}, .offset = {0, -14}, .color = kChosen});
        chosen->raycastTarget = false;
        picker->objChooses.emplace_back(chosen->gameObject());
        engine::Image* video = UiBuild::Pill(
            "objVideo", picture->transform(),
            {.text = "AD", .anchor = {0.85f, 0.85f}, .size = {80, 50}, .color = kVideo, .fontSize = 28});
        picker->objVideos.emplace_back(video->gameObject());
        // An item with no authored record counts as not being from the blind bag, so a missing
        // file marks none.
        picker->isInBlindBag.push_back(i < static_cast<int>(items.size()) && items[i].blindBag);
    }
    return picker;
}

// Makes the parts that live in the table's world rather than on a canvas. It dereferences the
// shell and its solitaireUIOut without a test, relying on the check in BuildSolitaireShell.
void BuildWorld(const SolitaireShellParts& parts, const SolitaireShellData& look) {
    SolitaireManager& shell = *parts.shell;
    SolitaireUIOut& hud = *shell.solitaireUIOut;
    engine::SpriteRenderer* background =
        minigame::Shape("imgBG", parts.world, engine::SpriteShape::Rectangle, kTableCover, Colors::kNight,
                        {0, 0, 5}, kBackgroundOrder);
    hud.imgBG = background;
    // Copies the colours in file order, so an index into bgColors is a background's index. The
    // colours are appended, so a second run on the same hud would double the list. The background
    // itself starts as kNight.
    for (const auto& item : look.backgrounds) hud.bgColors.push_back(item.color);
    // The shade has the table's full cover size and lies over the background and slots while
    // leaving the cards bright. It starts hidden and is reached through hud.objBGFirework.
    engine::SpriteRenderer* shade =
        minigame::Shape("objBGFirework", parts.world, engine::SpriteShape::Rectangle, kTableCover,
                        kFireworkShade, {0, 0, 4}, kShadeOrder);
    shade->gameObject()->SetActive(false);
    hud.objBGFirework = shade->gameObject();

    engine::GameObject* firework = engine::GameObject::Create("CardMovement", parts.world);
    auto* movement = firework->AddComponent<CardMovement>();
    // The table camera shows about 7.9 by 14 units: the cards land inside it.
    movement->targetAreaMin = {-3, -4};
    movement->targetAreaMax = {3, 4};
    shell.cardMovement = movement;
    engine::ParticleSystem* burst = minigame::Burst("FxFirework", firework->transform(), {0, 0, -1},
                                                    {Colors::kGold, Color{1, 0.4f, 0.6f, 1}}, 24, 4, 0.2f, 2);
    // Far above the shade's -5 and the background's -90, so neither can hide the sparks. The
    // renderer is used without a null test: the burst must come with one.
    burst->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder = 2000;
    // Kept inactive until something takes it from shell.fxFirework and switches it on.
    burst->gameObject()->SetActive(false);
    shell.fxFirework.emplace_back(burst);
}

// Adds the timer, the tutorial and decor buttons and the hint badges, and picks up buttons that
// other views have already made. Those views must be built first, because the lookups go by object
// name; a button that isn't found leaves its field null. With no objGameInfo, the HUD gets a
// canvas of its own.
void BuildHud(const SolitaireShellParts& parts) {
    SolitaireUIOut& hud = *parts.shell->solitaireUIOut;
    // The timer and the two panel buttons ride on the points bar, which shows while a match is on.
    engine::Transform* root = parts.objGameInfo
                                  ? parts.objGameInfo->transform()
                                  : BuildCanvas("SoliShellHud", parts.holder, kHudOrder)->transform();
    // The engine views' own buttons take the hand-over too.
    hud.btnNewGame = FindButton(parts.homeScreen, "btnNewMatch");
    hud.btnContinue = FindButton(parts.homeScreen, "btnContinue");
    hud.btnHome = FindButton(parts.objGameControl, "btnHome");

    engine::Image* timer = UiBuild::Pill("timer", root,
                                         {.text = "00:00",
                                          .anchor = {0.5f, 1.f},
                                          .size = {220, 70},
                                          .offset = {0, -330},
                                          .fontSize = Theme::TextSize::kBody});
    // Depends on UiBuild::Pill naming its caption child "Text" and giving it a Text component.
    // Nothing in this chain is tested for null, so a change of that name would break here.
    hud.timerText = timer->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();

    hud.btnTut = UiBuild::RoundButton(
        "btnTut", root,
        {.glyph = "?", .anchor = {0.f, 1.f}, .diameter = 100, .offset = {110, -90}, .color = Colors::kNight});
    hud.btnDecor = UiBuild::RoundButton("btnDecor", root,
                                        {.glyph = "*",
                                         .anchor = {1.f, 1.f},
                                         .diameter = 100,
                                         .offset = {-110, -90},
                                         .color = Colors::kNight});

    // The hint badges sit on the control bar's hint button.
    engine::Button* hint = FindButton(parts.objGameControl, "btnHint");
    // Without a hint button the badges hang on the HUD root instead, so the hud fields are still
    // filled. Their anchor is the top right corner of whichever parent they get.
    engine::Transform* badgeParent = hint ? hint->transform() : root;
    engine::Image* count = UiBuild::Panel("objNumHint", badgeParent,
                                          {.anchor = {1.f, 1.f},
                                           .size = {64, 64},
                                           .offset = {-8, -8},
                                           .color = Color{0.85f, 0.15f, 0.2f, 1},
                                           .shape = engine::Image::Shape::Circle});
    // The badge overlaps the hint button, so it must not take the taps meant for it.
    count->raycastTarget = false;
    hud.objNumHint = count->gameObject();
    hud.txtNumHint = UiBuild::Label(
        "txtNumHint", count->transform(),
        {.text = "10", .size = {64, 64}, .fontSize = 32, .color = Colors::kPaper, .bold = true});
    engine::Image* video = UiBuild::Pill("objVidMoreHint", badgeParent,
                                         {.text = "AD",
                                          .anchor = {1.f, 1.f},
                                          .size = {80, 50},
                                          .offset = {-10, -8},
                                          .color = kVideo,
                                          .fontSize = 28});
    video->raycastTarget = false;
    hud.objVidMoreHint = video->gameObject();
    // Both badges start hidden. They sit in nearly the same corner spot, so showing both at once
    // would stack one on the other.
    count->gameObject()->SetActive(false);
    video->gameObject()->SetActive(false);
}

// Builds the how-to-play canvas, with one picture and one dot for each authored page. There are
// two close buttons: the dimmed backdrop carries one itself, besides the round X on the card.
void BuildTutorial(const SolitaireShellParts& parts, const SolitaireShellData& look) {
    SolitaireUIOut& hud = *parts.shell->solitaireUIOut;
    engine::GameObject* canvas = BuildCanvas("objTutUI", parts.holder, kPanelOrder);
    hud.objTutUI = canvas;
    engine::Image* dim = UiBuild::Backdrop("btnCloseTutAll", canvas->transform(), Colors::kShade);
    hud.btnCloseTutAll = dim->gameObject()->AddComponent<engine::Button>();
    engine::Image* card =
        UiBuild::Panel("card", canvas->transform(), {.size = {940, 1200}, .color = Colors::kPaper});
    UiBuild::Label("title", card->transform(),
                   {.text = "HOW TO PLAY",
                    .anchor = {0.5f, 0.93f},
                    .size = {800, 90},
                    .fontSize = Theme::TextSize::kTitle,
                    .bold = true});
    hud.btnCloseTut = UiBuild::RoundButton(
        "btnCloseTut", card->transform(),
        {.glyph = "X", .anchor = {1.f, 1.f}, .diameter = 90, .offset = {-40, -40}, .color = Colors::kNight});

    engine::GameObject* pages = UiBuild::Placed("pages", card->transform(), {.size = {900, 1000}});
    auto* switcher = pages->AddComponent<ImageSwitcher>();
    switcher->sizeImage = 1000;
    // The lit dot comes first and the unlit one second. Both names are registered just below, and
    // the dots made in the loop use the same two strings, so a rename has to reach all three
    // places.
    switcher->imgBottom = {"soli_dot_on", "soli_dot_off"};
    RegisterSwatch("soli_dot_on", {30, 30}, Colors::kAccent);
    RegisterSwatch("soli_dot_off", {30, 30}, Color{0.75f, 0.75f, 0.8f, 1});
    // With no authored pages the loop adds nothing and the switcher's lists stay empty, though the
    // arrows are still made.
    const int count = static_cast<int>(look.tutorialPages.size());
    for (int i = 0; i < count; ++i) {
        const SolitaireShellData::TutorialPage& page = look.tutorialPages[i];
        // The pages all take the same spot. The picture is raised by 108 to leave room for the
        // dots beneath: 700 tall, it reaches down to 108 - 350 = -242, while the dots are at -330.
        // The arrows below repeat the 108 so they stay level with the picture's middle, and must
        // change with it.
        engine::Image* picture =
            UiBuild::Panel("page" + std::to_string(i), pages->transform(),
                           {.size = {760, 700}, .offset = {0, 108}, .color = page.color});
        picture->raycastTarget = false;
        UiBuild::Label("title", picture->transform(),
                       {.text = page.title,
                        .anchor = {0.5f, 0.8f},
                        .size = {700, 100},
                        .fontSize = Theme::TextSize::kTitle,
                        .color = Colors::kPaper,
                        .bold = true});
        UiBuild::Label("text", picture->transform(),
                       {.text = page.text,
                        .anchor = {0.5f, 0.4f},
                        .size = {680, 380},
                        .fontSize = Theme::TextSize::kBody,
                        .color = Colors::kPaper});
        switcher->imageObjects.emplace_back(picture->gameObject());
        // Dots are 50 apart and centred as a group: three stand at -50, 0 and 50, four at -75,
        // -25, 25 and 75. Dividing by 2.f matters, since whole-number division would push an even
        // group 25 to the right.
        engine::Image* dot =
            UiBuild::Panel("dot" + std::to_string(i), pages->transform(),
                           {.size = {30, 30},
                            .offset = {(static_cast<float>(i) - (count - 1) / 2.f) * 50, -330},
                            .color = Colors::kPaper,
                            .shape = engine::Image::Shape::Circle});
        dot->sprite = i == 0 ? "soli_dot_on" : "soli_dot_off";
        // Added in the same pass as the page, so a dot and its page share an index.
        switcher->imageBottom.emplace_back(dot);
    }
    switcher->btnLeft = UiBuild::RoundButton("btnLeft", pages->transform(),
                                             {.glyph = "<",
                                              .anchor = {0.f, 0.5f},
                                              .diameter = 100,
                                              .offset = {40, 108},
                                              .color = Colors::kAccent});
    switcher->btnRight = UiBuild::RoundButton("btnRight", pages->transform(),
                                              {.glyph = ">",
                                               .anchor = {1.f, 0.5f},
                                               .diameter = 100,
                                               .offset = {-40, 108},
                                               .color = Colors::kAccent});
    // Hidden once complete; hud.objTutUI is the handle for showing it.
    canvas->SetActive(false);
}

// Builds the decor canvas: three tabs, a panel for each, and a picker in each panel. The
// thumbnails are registered first, so the names in the data asset already have a drawing when the
// pickers and their managers use them.
void BuildDecor(const SolitaireShellParts& parts, const SolitaireShellData& look) {
    SolitaireUIOut& hud = *parts.shell->solitaireUIOut;
    const DataSolitaire& data = *parts.dataSolitaire;
    RegisterSolitaireThumbnails(data, look);
    engine::GameObject* canvas = BuildCanvas("UIDecor", parts.holder, kPanelOrder);
    UiBuild::Backdrop("dim", canvas->transform(), Colors::kShade);
    engine::Image* card =
        UiBuild::Panel("card", canvas->transform(), {.size = {1000, 1100}, .color = Colors::kPaper});
    UiBuild::Label("title", card->transform(),
                   {.text = "TABLE DECOR",
                    .anchor = {0.5f, 0.93f},
                    .size = {800, 90},
                    .fontSize = Theme::TextSize::kTitle,
                    .bold = true});
    hud.btnCloseDecor = UiBuild::RoundButton(
        "btnCloseDecor", card->transform(),
        {.glyph = "X", .anchor = {1.f, 1.f}, .diameter = 90, .offset = {-40, -40}, .color = Colors::kNight});

    auto* tabs = canvas->AddComponent<ButtonToggleManager>();
    hud.shopManager = tabs;
    // The selected tab's swatch is 40 taller than the other, 132 against 92, so the chosen tab
    // stands out by height as well as by colour.
    RegisterSwatch("soli_tab_on", {280, 132}, Colors::kAccent);
    RegisterSwatch("soli_tab_off", {280, 92}, Color{0.55f, 0.55f, 0.62f, 1});
    tabs->selectedSprite = "soli_tab_on";
    tabs->defaultSprite = "soli_tab_off";
    const char* captions[] = {"TABLE", "BACKS", "FACES"};
    // The loop runs to kTabCount but captions holds three strings, so raising the constant needs
    // another caption here, or the array is read past its end. Tabs are 310 apart and 280 wide,
    // leaving gaps of 30.
    for (int i = 0; i < ButtonToggleManager::kTabCount; ++i) {
        engine::Image* tab = UiBuild::Panel(std::string("tab") + captions[i], card->transform(),
                                            // low enough that a raised tab clears the title
                                            {.anchor = {0.5f, 0.75f},
                                             .size = {280, ButtonToggleManager::kDefaultHeight},
                                             .offset = {(static_cast<float>(i) - 1) * 310, 0},
                                             .color = Colors::kPaper,
                                             .shape = engine::Image::Shape::Rectangle});
        tab->sprite = "soli_tab_off";
        // With the pivot on the bottom edge, a change of height grows the tab upwards and its foot
        // stays in line with its neighbours. The caption is anchored to that same edge, 46 up,
        // which is half of the unselected 92, so it doesn't move when the tab is raised.
        tab->rectTransform()->SetPivot({0.5f, 0.f});
        UiBuild::Label("Text", tab->transform(),
                       {.text = captions[i],
                        .anchor = {0.5f, 0.f},
                        .size = {260, 80},
                        .offset = {0, 46},
                        .fontSize = Theme::TextSize::kSmall,
                        .color = Colors::kPaper,
                        .bold = true});
        // Button, image and panel are appended together, so one index names a tab in all three
        // lists.
        tabs->buttonsTab.emplace_back(tab->gameObject()->AddComponent<engine::Button>());
        tabs->buttonImages.emplace_back(tab);
        tabs->panels.emplace_back(UiBuild::Placed(std::string("panel") + captions[i], card->transform(),
                                                  {.anchor = {0.5f, 0.4f}, .size = {1000, 800}}));
    }
    // The panel indices follow the order of captions: 0 for the table, 1 for the backs, 2 for the
    // faces. Swapping captions without swapping these calls would put a picker under the wrong
    // tab. Counts come from the data asset, not from the look, so a missing look file still gives
    // a full set of items.
    BuildPicker<ButtonBGManager>("ButtonBGManager", tabs->panels[0]->transform(),
                                 static_cast<int>(data.spritesBGBtn.size()), look.backgrounds, nullptr);
    BuildPicker<ButtonCardBackManager>("ButtonCardBackManager", tabs->panels[1]->transform(),
                                       static_cast<int>(data.spritesCardBack.size()), look.cardBacks,
                                       nullptr);
    BuildPicker<ButtonCardFaceManager>("ButtonCardFaceManager", tabs->panels[2]->transform(),
                                       static_cast<int>(data.spritesCardFaceIcon.size()), look.cardFaces,
                                       &data.spritesCardFaceIcon);

    // Made after the card on the same canvas, so the notice appears over it.
    engine::Image* notice = UiBuild::Pill(
        "objNotiBlindBag", canvas->transform(),
        {.text = "Only from the lobby's blind bag!", .size = {860, 120}, .fontSize = Theme::TextSize::kBody});
    auto* timed = notice->gameObject()->AddComponent<TimedNotice>();
    timed->button = notice->gameObject()->AddComponent<engine::Button>();
    // The notice is its own button, and it can be tapped only while its picture takes part in hit
    // tests, so this has to stay on.
    notice->raycastTarget = true;
    notice->gameObject()->SetActive(false);
    hud.objNotiBlindBag = notice->gameObject();
}

// Builds the win statistics as a table of three rows, with this match beside the best. The
// UIHighscoreSoli component sits on the very canvas it receives as highscorePanel, so hiding the
// panel also deactivates the component's own object.
void BuildStatistics(const SolitaireShellParts& parts) {
    SolitaireUIOut& hud = *parts.shell->solitaireUIOut;
    engine::GameObject* canvas = BuildCanvas("UIHighscoreSoli", parts.holder, kStatisticsOrder);
    auto* panel = canvas->AddComponent<UIHighscoreSoli>();
    panel->highscorePanel = canvas;
    UiBuild::Backdrop("dim", canvas->transform(), Colors::kShade);
    engine::Image* card =
        UiBuild::Panel("card", canvas->transform(), {.size = {900, 900}, .color = Colors::kPaper});
    engine::Transform* at = card->transform();
    UiBuild::Label("title", at,
                   {.text = "YOU WIN!",
                    .anchor = {0.5f, 0.88f},
                    .size = {800, 110},
                    .fontSize = Theme::TextSize::kTitle,
                    .bold = true});
    UiBuild::Label("captionNow", at,
                   {.text = "THIS MATCH",
                    .anchor = {0.55f, 0.72f},
                    .size = {300, 70},
                    .fontSize = Theme::TextSize::kSmall,
                    .bold = true});
    UiBuild::Label("captionBest", at,
                   {.text = "BEST",
                    .anchor = {0.82f, 0.72f},
                    .size = {240, 70},
                    .fontSize = Theme::TextSize::kSmall,
                    .bold = true});
    const char* rows[] = {"TIME", "SCORE", "MOVES"};
    // These arrays hold the addresses of the panel's own text fields, so the loop's assignments
    // through them fill the panel directly. Their order has to match rows: a swapped pair would
    // show moves under the score caption, for instance.
    engine::Ref<engine::Text>* current[] = {&panel->textTime, &panel->textScoreCurrent,
                                            &panel->textMovesCurrent};
    engine::Ref<engine::Text>* best[] = {&panel->textTimeBest, &panel->textScoreBest, &panel->textMovesBest};
    for (int i = 0; i < 3; ++i) {
        // Rows fall at 0.6, 0.47 and 0.34 of the card's height, between the column captions at
        // 0.72 and the OK button at 0.12. On a card 900 tall the step is 117, which leaves 37
        // between labels 80 high. The values read "--" until they are filled in.
        const float y = 0.6f - 0.13f * static_cast<float>(i);
        UiBuild::Label(std::string("caption") + rows[i], at,
                       {.text = rows[i],
                        .anchor = {0.2f, y},
                        .size = {260, 80},
                        .fontSize = Theme::TextSize::kBody,
                        .bold = true});
        *current[i] = UiBuild::Label(
            std::string("current") + rows[i], at,
            {.text = "--", .anchor = {0.55f, y}, .size = {300, 80}, .fontSize = Theme::TextSize::kBody});
        *best[i] = UiBuild::Label(std::string("best") + rows[i], at,
                                  {.text = "--",
                                   .anchor = {0.82f, y},
                                   .size = {240, 80},
                                   .fontSize = Theme::TextSize::kBody,
                                   .color = Colors::kAccent,
                                   .bold = true});
    }
    panel->okButton = UiBuild::LabelledButton(
        "okButton", at, {.caption = "OK", .anchor = {0.5f, 0.12f}, .size = {360, 130}, .clickSound = false});
    // Deactivated after its last child is in place; the way back to it is hud.uIHighscoreSoli.
    canvas->SetActive(false);
    hud.uIHighscoreSoli = panel;
}

}  // namespace

// Returns before making anything if the shell, its solitaireUIOut or the data asset is missing,
// because the builders use all three without testing them. The home screen, control bar and info
// bar may be null: button lookups then give null, and the HUD falls back to its own canvas.
void BuildSolitaireShell(const SolitaireShellParts& parts) {
    if (!parts.shell || !parts.shell->solitaireUIOut || !parts.dataSolitaire) return;
    // A failed load gives an empty look rather than stopping the build: backgrounds fall back to
    // kNight, the tutorial has no pages and no item is marked as blind bag.
    const SolitaireShellData look = SolitaireShellData::Load();
    SolitaireManager& shell = *parts.shell;
    // The shell receives the scene's parts before the builders run, so its references are already
    // set while components are being added. The builders themselves read from parts, not from
    // these copies.
    shell.game = parts.game;
    shell.dataSolitaire = parts.dataSolitaire;
    shell.uiWin = parts.uiWin;
    shell.objGameControl = parts.objGameControl;
    shell.objGameInfo = parts.objGameInfo;
    BuildWorld(parts, look);
    BuildHud(parts);
    BuildTutorial(parts, look);
    BuildDecor(parts, look);
    BuildStatistics(parts);
}
