/*
 * Builds the profile window as a tree of UI objects and stores the pieces in the fields of the
 * components that work them. BuildUiChooseAvatar is the entry: it registers the pictures, lays out
 * the card, then adds the window's tabs, the profile page, the level page and the video prompt,
 * and returns the window hidden. The helpers above it make one piece each and return what the
 * caller has to keep. One avatar table is shared by the window, the page, the large preview and
 * the cells; a cell gets the table here, but not its record.
 */
#include "lobby/profile/ProfileViews.h"

#include <string>

#include "core/helpers/StringFormat.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/level_reward/ContentLevel.h"
#include "lobby/level_reward/LevelRewardViews.h"
#include "lobby/popups/PopupCard.h"
#include "lobby/profile/ItemChooseAvatar.h"
#include "lobby/profile/ItemChooseFrames.h"
#include "lobby/profile/ProfilePictures.h"
#include "lobby/profile/ProfileVideoPrompt.h"
#include "lobby/profile/UIProfile.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/top_bar/TopBarBuilder.h"
#include "lobby/top_bar/UiAvatar.h"
#include "ui/BannerFit.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

constexpr float kCardWidth = 1020;
constexpr float kCardTop = 110;     // from the top of the screen
constexpr float kCardBottom = 200;  // from the bottom, without a banner
constexpr float kCell = 200;
// From one cell's centre to the next, so cells of 200 px stand 32 px apart; four columns take 3 *
// 232 + 200 = 896 px of the card's 1020.
constexpr float kCellStep = 232;
constexpr int kColumns = 4;
// 110 px times 2.4 shows it 264 px wide.
constexpr float kPreviewScale = 2.4f;  // the 110 px avatar view, shown large

// For decoration that lies on a button: it takes no raycasts, so a tap on it reaches the button's
// face. The same pointer comes back, which lets the call wrap the one that makes the image.
engine::Image* Quiet(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

// Fills `object`'s parent but for insets from each edge (reference px).
void Inset(engine::GameObject* object, float left, float right, float top, float bottom) {
    // With the anchors in the parent's corners, the offsets are distances from its edges. The
    // upper right offset points inwards when negative, hence the minus signs on right and top.
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin({left, bottom});
    rect->SetOffsetMax({-right, -top});
}

// A vertical scroll view filling its parent's lower part; the cells go in its content, from the top.
engine::Transform* BuildGrid(const std::string& name, engine::Transform* parent, int cells) {
    engine::GameObject* view = engine::ui::CreateUIObject(name, parent);
    // The 450 px at the top belong to the preview, the name field and the page's tabs, which stay
    // put while the cells scroll.
    Inset(view, 0, 0, 450, 20);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* viewport = UiBuild::Stretched("Viewport", view->transform());
    UiBuild::AddImage(viewport, {1, 1, 1, 0});  // takes the drags between the cells
    // Clips the cells that scroll out of the viewport, so they don't show over the tabs.
    viewport->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
    engine::RectTransform* rect = engine::ui::GetRectTransform(content);
    // Anchored along the top edge with the pivot there too, so more rows make the content grow
    // downwards and the first row stays at the top.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetPivot({0.5f, 1});
    // Rounds up, so a part-filled row counts: 9 cells give (9 + 3) / 4 = 3 rows and a height of 3
    // * 232 + 20 = 716. No cells give no rows and a height of 20.
    const int rows = (cells + kColumns - 1) / kColumns;
    rect->SetSizeDelta({0, static_cast<float>(rows) * kCellStep + 20});
    rect->SetAnchoredPosition({0, 0});
    scroll->viewport = engine::ui::GetRectTransform(viewport);
    scroll->content = rect;
    // The content is returned, not the view; BuildProfilePage climbs two parents from here to
    // reach the view again.
    return content->transform();
}

// A button whose handler plays the click itself.
engine::Button* AddButton(engine::Image* face) {
    // The button sits on the face's own object, so the face has to stay a raycast target and must
    // not go through Quiet.
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->scaleOnPress = true;
    return button;
}

// A tab: a transparent button with its two looks, the chosen one brighter.
ButtonTabAvatar BuildTab(const std::string& name, engine::Transform* parent, const std::string& caption,
                         Vector2 offset, Vector2 size) {
    engine::Image* face = UiBuild::Panel(
        name, parent, {.anchor = {0.5f, 1.f}, .size = size, .offset = offset, .color = {1, 1, 1, 0}});
    ButtonTabAvatar tab;
    tab.buttonChoose = AddButton(face);
    // The order is a contract with ButtonTabAvatar::ToggleInteractable, which finds the looks by
    // index: 0 for a tab to choose, 1 for the current one.
    const std::pair<const char*, std::pair<Color, Color>> looks[] = {
        {"visualCanChoose", {Theme::kLockGrey, Colors::kInk}},
        {"visualCurrent", {Colors::kAccent, Colors::kPaper}}};
    for (const auto& [look, colors] : looks) {
        engine::Image* panel = Quiet(UiBuild::Panel(
            look, face->transform(), {.anchor = {0.5f, 0.5f}, .size = size, .color = colors.first}));
        // Half the height rounds the ends fully: a tab 100 px high gets a radius of 50.
        panel->cornerRadius = size.y / 2;
        UiBuild::Label("Text", panel->transform(),
                       {.text = caption,
                        .anchor = {0.5f, 0.5f},
                        .size = {size.x - 30, size.y - 20},
                        .fontSize = Theme::TextSize::kLine,
                        .color = colors.second,
                        .bold = true});
        tab.arrVisuals.emplace_back(panel->gameObject());
    }
    // A new tab looks as if it can be chosen; ProfileTabs::Show marks the current one once the
    // whole row is built.
    tab.arrVisuals[1]->SetActive(false);
    return tab;
}

// A round tick in the cell's lower right corner. It is built hidden, and its object is returned
// for the cell's chosenHolder, so one switch takes the disc and the tick together.
engine::GameObject* CheckMark(engine::Transform* cell) {
    engine::Image* mark = Quiet(UiBuild::Panel("chosenHolder", cell,
                                               {.anchor = {1.f, 0.f},
                                                .size = {64, 64},
                                                .offset = {-34, 34},
                                                .color = Colors::kMint,
                                                .shape = engine::Image::Shape::Circle}));
    UiBuild::Label("Text", mark->transform(),
                   {.text = "✓",
                    .anchor = {0.5f, 0.5f},
                    .size = {56, 56},
                    .fontSize = Theme::TextSize::kRow,
                    .color = Colors::kPaper,
                    .bold = true});
    mark->gameObject()->SetActive(false);
    return mark->gameObject();
}

// The offset from the middle of the content's top edge, filling rows from the left. The columns
// lie at -348, -116, 116 and 348. Index 5 is column 1 of row 1: x = (1 - 1.5) * 232 = -116 and y =
// -116 - 232 = -348.
Vector2 CellPlace(int index) {
    const int column = index % kColumns, row = index / kColumns;
    return {(static_cast<float>(column) - (kColumns - 1) / 2.f) * kCellStep,
            -kCellStep / 2 - static_cast<float>(row) * kCellStep};
}

// Makes the cell's pieces from the background up to the tick and stores them in its component. The
// index serves only the object's name and its place; the component isn't told it here.
ItemChooseAvatar* BuildAvatarCell(engine::Transform* grid, int index,
                                  const std::shared_ptr<D_Avatars>& avatars) {
    engine::Image* face = UiBuild::Panel(
        "ItemChooseAvatar" + std::to_string(index), grid,
        {.anchor = {0.5f, 1.f}, .size = {kCell, kCell}, .offset = CellPlace(index), .color = Colors::kPaper});
    face->cornerRadius = 36;
    auto* cell = face->gameObject()->AddComponent<ItemChooseAvatar>();
    engine::Transform* at = face->transform();
    cell->btnChoose = AddButton(face);
    cell->bgIcon = Quiet(UiBuild::Panel("bgIcon", at,
                                        {.anchor = {0.5f, 0.5f},
                                         .size = {176, 176},
                                         .offset = {},
                                         .color = Colors::kPaper,
                                         .shape = engine::Image::Shape::Circle}));
    cell->icon = Quiet(UiBuild::Panel("icon", at,
                                      {.anchor = {0.5f, 0.5f},
                                       .size = {140, 140},
                                       .offset = {},
                                       .color = Colors::kPaper,
                                       .shape = engine::Image::Shape::Circle}));

    // A dark shade at 45 percent, as large as the coloured disc, so it dims the whole avatar. The
    // padlock is its child and goes on and off with it.
    engine::Image* lock = Quiet(UiBuild::Panel("lockHolder", at,
                                               {.anchor = {0.5f, 0.5f},
                                                .size = {176, 176},
                                                .offset = {},
                                                .color = {0.1f, 0.08f, 0.2f, 0.45f},
                                                .shape = engine::Image::Shape::Circle}));
    engine::Image* padlock = Quiet(UiBuild::Panel(
        "imgLock", lock->transform(), {.anchor = {0.5f, 0.5f}, .size = {72, 72}, .color = Colors::kPaper}));
    padlock->sprite = ProfilePictures::kLock;
    // This mark and the star price below share one place at the cell's foot, so showing both at
    // once would lay one over the other.
    engine::Image* video = Quiet(UiBuild::Panel(
        "videoHolder", at,
        {.anchor = {0.5f, 0.f}, .size = {150, 56}, .offset = {0, 30}, .color = Theme::kVideoButton}));
    video->cornerRadius = 28;
    UiBuild::Label("Text", video->transform(),
                   {.text = "▶ AD",
                    .anchor = {0.5f, 0.5f},
                    .size = {140, 50},
                    .fontSize = Theme::TextSize::kBadge,
                    .color = Colors::kPaper,
                    .bold = true});
    engine::Image* star = Quiet(
        UiBuild::Panel("starHolder", at,
                       {.anchor = {0.5f, 0.f}, .size = {150, 56}, .offset = {0, 30}, .color = Theme::kStar}));
    star->cornerRadius = 28;
    UiBuild::Label("Star", star->transform(),
                   {.text = "★",
                    .anchor = {0.5f, 0.5f},
                    .size = {50, 50},
                    .offset = {-38, 0},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true});
    // Empty until a price is written into it; it stands to the right of the star, which is moved
    // left to make room.
    cell->txtPriceStar = UiBuild::Label("txtPriceStar", star->transform(),
                                        {.text = "",
                                         .anchor = {0.5f, 0.5f},
                                         .size = {90, 50},
                                         .offset = {22, 0},
                                         .fontSize = Theme::TextSize::kSmall,
                                         .color = Colors::kInk,
                                         .bold = true});
    // The holders are the objects that carry the labels, so one SetActive call switches a mark
    // with its text.
    cell->lockHolder = lock->gameObject();
    cell->videoHolder = video->gameObject();
    cell->starHolder = star->gameObject();
    cell->chosenHolder = CheckMark(at);
    // The marks start hidden, so a cell without a record yet claims neither a lock nor a price.
    // The list copies the references, but these still point at the same objects.
    for (auto& mark : {cell->lockHolder, cell->videoHolder, cell->starHolder}) mark->SetActive(false);
    cell->dataAvatars = avatars;
    return cell;
}

// Plainer than the avatar's cell: a lock and a tick, with no price and no video mark. Its
// videoPrompt stays unset here, because the prompt is built later and BuildUiChooseAvatar then
// hands it to the cells.
ItemChooseFrames* BuildFrameCell(engine::Transform* grid, int index,
                                 const std::shared_ptr<D_Frames>& frames) {
    engine::Image* face = UiBuild::Panel(
        "ItemChooseFrames" + std::to_string(index), grid,
        {.anchor = {0.5f, 1.f}, .size = {kCell, kCell}, .offset = CellPlace(index), .color = Colors::kPaper});
    face->cornerRadius = 36;
    auto* cell = face->gameObject()->AddComponent<ItemChooseFrames>();
    engine::Transform* at = face->transform();
    cell->btnChoose = AddButton(face);
    cell->icon = Quiet(UiBuild::Panel("icon", at,
                                      {.anchor = {0.5f, 0.5f},
                                       .size = {160, 160},
                                       .offset = {},
                                       .color = Colors::kPaper,
                                       .shape = engine::Image::Shape::Circle}));
    cell->iconLockHolder = Quiet(UiBuild::Panel(
        "iconLockHolder", at, {.anchor = {0.5f, 0.5f}, .size = {84, 84}, .color = Colors::kPaper}));
    // A starting picture under a name that ProfilePictures registers, even when the file of looks
    // can't be loaded.
    cell->iconLockHolder->sprite = ProfilePictures::kStarLock;
    cell->iconLockHolder->gameObject()->SetActive(false);
    cell->chosenHolder = CheckMark(at);
    cell->dataFrames = frames;
    return cell;
}

engine::InputField* BuildNameField(engine::Transform* page) {
    UiBuild::Label("txtNameCaption", page,
                   {.text = "YOUR NAME",
                    .anchor = {0.5f, 1.f},
                    .size = {520, 60},
                    .offset = {170, -90},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Theme::kIndicator,
                    .bold = true});
    engine::Image* box = UiBuild::Panel(
        "inputFieldName", page,
        {.anchor = {0.5f, 1.f}, .size = {520, 120}, .offset = {170, -180}, .color = Colors::kPaper});
    box->cornerRadius = 30;
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    // Unlike the decoration, the box keeps taking raycasts, so a tap anywhere on it can reach the
    // field.
    field->targetGraphic = box;
    // The typed text and the placeholder have the same place and box, so one stands where the
    // other was. Both are moved 30 px to the left to leave the right end to the pencil.
    field->textComponent = UiBuild::Label("Text", box->transform(),
                                          {.text = "",
                                           .anchor = {0.5f, 0.5f},
                                           .size = {420, 90},
                                           .offset = {-30, 0},
                                           .fontSize = Theme::TextSize::kHeading,
                                           .color = Colors::kInk,
                                           .bold = true});
    field->placeholder = UiBuild::Label("Placeholder", box->transform(),
                                        {.text = "Your name",
                                         .anchor = {0.5f, 0.5f},
                                         .size = {420, 90},
                                         .offset = {-30, 0},
                                         .fontSize = Theme::TextSize::kLine,
                                         .color = Theme::kUnavailableTint,
                                         .bold = false});
    UiBuild::Label("Pencil", box->transform(),
                   {.text = "✎",
                    .anchor = {1.f, 0.5f},
                    .size = {70, 70},
                    .offset = {-50, 0},
                    .fontSize = Theme::TextSize::kOffer,
                    .color = Theme::kIndicator,
                    .bold = true});
    return field;
}

// Builds the page under the window's tabs: the preview and the name field on top, then two tabs
// with a grid each. It needs a loaded avatar table, since the grid's size and the number of cells
// are read from it.
UIProfile* BuildProfilePage(engine::Transform* parent, const std::shared_ptr<D_Avatars>& avatars) {
    engine::GameObject* page = engine::ui::CreateUIObject("ProfilePage", parent);
    // The top 160 px of the card are left to the window's own tabs and the close button.
    Inset(page, 0, 0, 160, 0);
    auto* profile = page->AddComponent<UIProfile>();
    engine::Transform* at = page->transform();
    profile->dataAvatars = avatars;
    // The frames are loaded here, as only this page and its cells get them; the avatars are handed
    // in because the window keeps the same table.
    profile->dataFrames = LoadDFrames();

    engine::GameObject* preview =
        UiBuild::Placed("uiAvatar", at, {.anchor = {0.5f, 1.f}, .size = {110, 110}, .offset = {-290, -170}});
    // Scaling the holder enlarges whatever is built inside it, so the avatar view keeps its own
    // 110 px measures.
    preview->transform()->SetLocalScale({kPreviewScale, kPreviewScale, 1});
    profile->uiAvatar = BuildUiAvatar(preview, avatars);
    profile->inputFieldName = BuildNameField(at);
    // Under the field, over the tabs' gap: the sign that the name is as long as it may be.
    engine::Text* limit =
        UiBuild::Label("txtNameLimit", at,
                       {.text = StringFormat::Format("{0} LETTERS AT MOST", UIProfile::kNameLimit),
                        .anchor = {0.5f, 1.f},
                        .size = {520, 50},
                        .offset = {170, -268},
                        .fontSize = Theme::TextSize::kSmall,
                        .color = Theme::kAccentDark,
                        .bold = true});
    // Built hidden; the page is given the object and not the text, as it has only to be switched.
    limit->gameObject()->SetActive(false);
    profile->txtNameLimit = limit->gameObject();

    const Vector2 tabSize{320, 100};
    // The order follows UserLevel::TabType, avatars at 0 and frames at 1. Offsets of 170 to either
    // side leave 20 px between tabs 320 px wide.
    profile->arrButtonTabs.push_back(BuildTab("btnTabAvatar", at, "AVATAR", {-170, -380}, tabSize));
    profile->arrButtonTabs.push_back(BuildTab("btnTabFrame", at, "FRAME", {170, -380}, tabSize));
    engine::Transform* avatarGrid =
        BuildGrid("AvatarContent", at, static_cast<int>(avatars->arrDataAvatars.size()));
    engine::Transform* frameGrid =
        BuildGrid("FrameContent", at, static_cast<int>(profile->dataFrames->arrDataFrames.size()));
    // The grid is the scroll content, its parent the viewport and its grandparent the whole view.
    // The view is what a tab must switch: hiding the content alone would leave the viewport there
    // to take drags. The order must match the tabs', because ProfileTabs::Show pairs the two lists
    // by index.
    for (engine::Transform* grid : {avatarGrid, frameGrid})
        profile->arrContents.emplace_back(grid->parent()->parent()->gameObject());
    // Cells are added in the table's order, so a cell's place in arrAvatars is also its record's
    // index; the frames below keep the same rule.
    for (int i = 0; i < static_cast<int>(avatars->arrDataAvatars.size()); ++i)
        profile->arrAvatars.emplace_back(BuildAvatarCell(avatarGrid, i, avatars));
    for (int i = 0; i < static_cast<int>(profile->dataFrames->arrDataFrames.size()); ++i)
        profile->arrFrames.emplace_back(BuildFrameCell(frameGrid, i, profile->dataFrames));
    // Both grids fill the same area, so one has to be hidden from the start; the avatars open
    // first.
    ProfileTabs::Show(profile->arrButtonTabs, profile->arrContents, 0);
    return profile;
}
// Over the whole window, its shade taking the taps meant for the cells beneath.
ProfileVideoPrompt* BuildVideoPrompt(engine::Transform* window) {
    // The prompt is a card of its own, 840 by 620 px, and its pieces are placed by shares of that
    // height: 0.35 puts WATCH 217 px above the card's foot.
    PopupCard::Built built = PopupCard::Make("FrameVideoPrompt", window, {840, 620});
    auto* prompt = PopupCard::AddScreen<ProfileVideoPrompt>(built);
    engine::Transform* card = built.card->transform();
    UiBuild::Label("txtTitle", card,
                   {.text = "WATCH A VIDEO?",
                    .anchor = {0.5f, 0.83f},
                    .size = {760, 110},
                    .fontSize = Theme::TextSize::kCardTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    UiBuild::Label("txtBody", card,
                   {.text = "One video and it is yours.",
                    .anchor = {0.5f, 0.6f},
                    .size = {740, 140},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kInk});
    // The click sound is off on both buttons because the prompt's handlers play it themselves;
    // with it on, a tap would sound twice.
    prompt->btnWatch = UiBuild::LabelledButton("btnWatch", card,
                                               {.caption = "▶ WATCH",
                                                .anchor = {0.5f, 0.35f},
                                                .size = {440, 130},
                                                .color = Theme::kVideoButton,
                                                .clickSound = false});
    prompt->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", card,
                                                  {.caption = "NO THANKS",
                                                   .anchor = {0.5f, 0.13f},
                                                   .size = {380, 100},
                                                   .color = Colors::kMint,
                                                   .clickSound = false});
    return prompt;
}
}  // namespace

// Call it once for a window; the whole tree is made anew each time. The window comes back
// inactive, so whoever asked for it has to switch it on.
UiChooseAvatar* BuildUiChooseAvatar(engine::Transform* parent) {
    // Comes before the views, so the sprite names they use already have their pictures when they
    // are first drawn.
    ProfilePictures::Register();
    engine::GameObject* screen = UiBuild::Stretched("UiChooseAvatar", parent);
    auto* window = screen->AddComponent<UiChooseAvatar>();
    UiBuild::Backdrop("Shade", screen->transform(), Colors::kShade);
    engine::Image* card = UiBuild::AddImage(engine::ui::CreateUIObject("Card", screen->transform()),
                                            Colors::kPanel, engine::Image::Shape::RoundedRectangle);
    card->cornerRadius = 48;
    engine::RectTransform* cardRect = card->rectTransform();
    // The card is centred at a fixed width, 510 px to either side, and stretches with the height:
    // in a parent 1920 px high it is 1920 - 110 - 200 = 1610 px high.
    cardRect->SetAnchors({0.5f, 0}, {0.5f, 1});
    cardRect->SetPivot({0.5f, 0.5f});
    cardRect->SetOffsetMin({-kCardWidth / 2, kCardBottom});
    cardRect->SetOffsetMax({kCardWidth / 2, -kCardTop});
    // The cells scroll in what is left above the banner; the tabs and the name keep their places.
    BannerFit::Keep(card->gameObject());
    // The card grows from 85 percent to full size in a quarter of a second; OutBack carries it
    // slightly past full size before it settles. The shade isn't part of the card and doesn't
    // scale with it.
    auto* pop = card->gameObject()->AddComponent<engine::TweenAnimation>();
    pop->kind = engine::TweenAnimationKind::Scale;
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.25f;
    pop->ease = engine::Ease::OutBack;
    engine::Transform* at = card->transform();

    // Loaded once and shared from here, so the window, the page and the cells look at the same
    // records.
    auto avatars = LoadDAvatars();
    const Vector2 tabSize{340, 110};
    // The order follows LobbyDecoration::TabType, the profile at 0 and the level at 1, and
    // arrContents below has to keep it.
    window->arrButtonTabs.push_back(BuildTab("btnTabProfile", at, "PROFILE", {-300, -85}, tabSize));
    window->arrButtonTabs.push_back(BuildTab("btnTabLevel", at, "LEVEL", {60, -85}, tabSize));
    // The badge hangs from the button and not from one of its two looks, so it stays in place
    // whichever look is showing. It needs the level tab, which is why it comes after the tabs.
    engine::Image* badge =
        Quiet(UiBuild::Panel("notiLevel", window->arrButtonTabs[1].buttonChoose->transform(),
                             {.anchor = {1.f, 1.f},
                              .size = {40, 40},
                              .offset = {-16, -12},
                              .color = Theme::kNotiDot,
                              .shape = engine::Image::Shape::Circle}));
    window->notiLevel = badge->gameObject();
    engine::Image* close = UiBuild::Panel("btnClose", at,
                                          {.anchor = {1.f, 1.f},
                                           .size = {110, 110},
                                           .offset = {-80, -85},
                                           .color = Colors::kAccentDark,
                                           .shape = engine::Image::Shape::Circle});
    UiBuild::Label("Text", close->transform(),
                   {.text = "✕",
                    .anchor = {0.5f, 0.5f},
                    .size = {90, 90},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = Colors::kPaper,
                    .bold = true});
    window->btnClose = AddButton(close);

    window->uIProfile = BuildProfilePage(at, avatars);
    engine::GameObject* levelPage =
        UiBuild::AddImage(engine::ui::CreateUIObject("LevelPage", at), Theme::kListArea)->gameObject();
    // Starts at the same height as the profile page, but keeps 30 px from the other edges.
    Inset(levelPage, 30, 30, 160, 30);
    window->contentLevel = BuildContentLevel(levelPage->transform());
    // In the order of the tabs above: index 0 is the profile page, index 1 the level page.
    window->arrContents = {window->uIProfile->gameObject(), levelPage};
    // Its parent is the screen and not the card, so it covers the whole window and takes no part
    // in the card's scaling. It is made after the card for the same reason.
    ProfileVideoPrompt* prompt = BuildVideoPrompt(screen->transform());
    // The frame cells were built before the prompt existed, so they get it now; a frame cell added
    // later would need the same step.
    for (const auto& cell : window->uIProfile->arrFrames)
        if (cell) cell->videoPrompt = prompt;
    window->dataAvatars = avatars;
    // Opens on the profile. This sets the window's own tabs; the page has already set its inner
    // pair.
    ProfileTabs::Show(window->arrButtonTabs, window->arrContents, 0);
    // Hidden last, when the tree is complete and its fields are filled.
    screen->SetActive(false);
    return window;
}
