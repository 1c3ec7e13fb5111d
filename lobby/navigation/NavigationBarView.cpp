/*
 * Builds the navigation bar's objects from code and hands them to a NavigationBar component.
 * BuildNavigationBar makes two siblings, an empty holder and the visible bar, then hangs the
 * backing strip, the tabs with their badges and hands, and the lock card under the bar. Badges,
 * hands, the selected look, the lock mark and the card start hidden and are switched later by
 * NavigationBar and NavBarButton. The tabs get no tap handlers here; NavigationBar::Init adds
 * them, while the lock card wires its own close button.
 */
#include "lobby/navigation/NavigationBarView.h"

#include <string>

#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/navigation/NavigationBar.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
using engine::Vector2;
namespace Colors = UiBuild::Colors;

constexpr float kBarWidth = 1080;
constexpr float kBarHeight = 170;
constexpr float kTabWidth = 330;
constexpr float kTabHeight = 170;  // the hit area: the bar's height, so the list above keeps its taps
// Standing 14 above the bar's lower edge, a normal background tops out at 154, inside the 170 bar;
// a selected one reaches 204, 34 above it.
constexpr float kNormalTabHeight = 140;
constexpr float kSelectedTabHeight = 190;
// This gives -170 - 40 = -210: the pivot is the lower edge, so the bar's top starts 40 below the
// parent's bottom.
constexpr float kHiddenBarY = -kBarHeight - 40;  // just below the screen: the bar slides up from there

// Bobs a tutorial hand up and down for as long as it is shown.
class TutHandBob : public engine::Behaviour {
public:
    void OnEnable() override {
        engine::RectTransform* rect = engine::ui::GetRectTransform(gameObject());
        if (!rect) return;
        // The first showing records the resting height and later ones return to it, since hiding
        // can stop the bob halfway. Starting from wherever it stopped would let a hand resting at
        // 250 and hidden at 262 bob from 262 next time and creep upwards.
        if (!hasRest_) {
            rest_ = rect->anchoredPosition().y;
            hasRest_ = true;
        }
        rect->SetAnchoredPosition({rect->anchoredPosition().x, rest_});
        bob_ = engine::DOAnchorPosY(rect, rest_ + 24, 0.45f)
                   .SetEase(engine::Ease::InOutSine)
                   .SetLoops(-1, engine::LoopType::Yoyo);
    }
    void OnDisable() override { bob_.Kill(); }

private:
    engine::Tween bob_;
    float rest_ = 0;
    bool hasRest_ = false;
};

// Anchored to the bottom middle of its parent, growing upwards.
engine::RectTransform* FromBottom(engine::GameObject* object, Vector2 size, Vector2 at) {
    engine::RectTransform* rect = engine::ui::GetRectTransform(object);
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    // With the pivot on the lower edge, a later change of height moves only the top: the tab
    // background goes from 140 to 190 while its bottom stays at 14. The position comes last, as it
    // is measured to the new pivot.
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text, float y,
                      float size, Color color, bool bold) {
    // The box is 1.4 times the font size high, so size 40 gets 56, and 30 narrower than the tab.
    // Raycasts are off so that a tap on the text reaches the tab's hit area.
    engine::Text* label = UiBuild::Label(name, parent,
                                         {.text = text,
                                          .anchor = {0.5f, 0},
                                          .size = {kTabWidth - 30, size * 1.4f},
                                          .offset = {0, y},
                                          .fontSize = size,
                                          .color = color,
                                          .bold = bold});
    label->raycastTarget = false;
    return label;
}

// CheckNotiStory or CheckNotiBlindBag decides when the dot shows. Neither the dot nor its mark
// takes raycasts, which leaves taps to the tab.
engine::GameObject* Badge(engine::Transform* parent) {
    engine::Image* dot = UiBuild::Panel("noti", parent,
                                        {.anchor = {0.5f, 0},
                                         .size = {58, 58},
                                         .offset = {112, 150},
                                         .color = Theme::kNavBadge,
                                         .shape = engine::Image::Shape::Circle});
    dot->raycastTarget = false;
    UiBuild::Label("txtNoti", dot->transform(),
                   {.text = "!",
                    .size = {50, 50},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

// The lock mark: a padlock drawn from shapes, and the level that opens the tab.
engine::GameObject* LockMark(engine::Transform* parent) {
    engine::GameObject* lock =
        UiBuild::Placed("lockObject", parent, {.anchor = {0.5f, 0}, .size = {kTabWidth, kTabHeight}});
    engine::ui::GetRectTransform(lock)->SetPivot({0.5f, 0});
    engine::ui::GetRectTransform(lock)->SetAnchoredPosition({0, 0});
    engine::Image* shackle = UiBuild::Panel("Shackle", lock->transform(),
                                            {.anchor = {0.5f, 0},
                                             .size = {58, 66},
                                             .offset = {0, 112},
                                             .color = Theme::kLockGrey,
                                             .shape = engine::Image::Shape::Circle});
    // Filled with the tint ChangeLockStage gives the tab's background, so the disc looks like a
    // hole through the shackle. Sharing the constant keeps the two equal.
    UiBuild::Panel(
        "ShackleHole", shackle->transform(),
        {.size = {32, 40}, .color = NavBarButton::kLockedTint, .shape = engine::Image::Shape::Circle});
    engine::Image* body =
        UiBuild::Panel("Body", lock->transform(),
                       {.anchor = {0.5f, 0}, .size = {78, 58}, .offset = {0, 96}, .color = Theme::kLockGrey});
    body->cornerRadius = 12;
    // Fixed text: if the opening level changes, this, the sentence in LockCard,
    // kBlindBagDisplayLevel and the display-level test in CheckBtnBlindBag have to change
    // together.
    Caption("txtLock", lock->transform(), "LV 4", 20, Theme::TextSize::kSmall, Theme::kLockGrey, true);
    for (engine::Image* image : {shackle, body}) image->raycastTarget = false;
    lock->SetActive(false);
    return lock;
}

// One row of the table in BuildNavigationBar: menu decides the slot in arrBtn and the extras a tab
// gets, x its distance from the bar's middle.
struct TabSpec {
    const char* name;
    const char* caption;
    const char* icon;
    TypeMenu menu;
    float x;
};

NavBarButton* BuildTab(const TabSpec& spec, engine::Transform* bar) {
    engine::GameObject* object = engine::ui::CreateUIObject(spec.name, bar);
    FromBottom(object, {kTabWidth, kTabHeight}, {spec.x, 0});
    // An invisible image gives the button a fixed area to be hit. The visible background has
    // raycasts off, so its growth to 190 doesn't enlarge that area.
    engine::Image* hitArea = UiBuild::AddImage(object, Color::clear());
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = hitArea;
    button->transition = engine::Selectable::Transition::None;  // the tab shows its state by its looks
    button->scaleOnPress = true;
    auto* tab = object->AddComponent<NavBarButton>();
    tab->button = button;

    engine::Image* background = UiBuild::Panel(
        "imgInteract", object->transform(),
        {.anchor = {0.5f, 0}, .size = {kTabWidth - 20, kNormalTabHeight}, .color = Color::white()});
    // Laid out again to move the pivot to the lower edge, which SetHeight relies on to grow the
    // tab upwards.
    FromBottom(background->gameObject(), {kTabWidth - 20, kNormalTabHeight}, {0, 14});
    background->cornerRadius = 36;
    background->raycastTarget = false;
    tab->imgInteract = background;

    engine::GameObject* active = UiBuild::Stretched("activeObject", object->transform());
    Caption("txtIcon", active->transform(), spec.icon, 104, Theme::TextSize::kHeading, Theme::kNavBar, true);
    Caption("txtName", active->transform(), spec.caption, 46, Theme::TextSize::kSmall, Theme::kNavBar, true);
    tab->activeObject = active;

    engine::GameObject* selected = UiBuild::Stretched("inactiveObject", object->transform());
    engine::Image* glow =
        UiBuild::Panel("Glow", selected->transform(),
                       {.anchor = {0.5f, 0}, .size = {kTabWidth - 52, 150}, .color = Colors::kAccent});
    // Spans 30 to 186, inside the selected background's 14 to 204.
    FromBottom(glow->gameObject(), {kTabWidth - 52, 156}, {0, 30});
    glow->cornerRadius = 28;
    glow->raycastTarget = false;
    Caption("txtIcon", selected->transform(), spec.icon, 132, Theme::TextSize::kCardTitle, Colors::kPaper,
            true);
    Caption("txtName", selected->transform(), spec.caption, 64, Theme::TextSize::kRow, Colors::kPaper, true);
    selected->SetActive(false);
    tab->inactiveObject = selected;

    // The other tabs leave lockObject empty, which NavBarButton's Show skips.
    if (spec.menu == TypeMenu::BLIND_BAG) tab->lockObject = LockMark(object->transform());
    return tab;
}

// Shown by a tap on the locked blind-bag tab; its own button closes it.
engine::GameObject* LockCard(engine::Transform* bar) {
    // A child of the bar, so it moves and hides with it. The position is the same constant the
    // locked tap sets again at each showing.
    engine::Image* card = UiBuild::Panel("cardNotiLockBlindBag", bar,
                                         {.anchor = {0.5f, 0}, .size = {820, 330}, .color = Colors::kPanel});
    FromBottom(card->gameObject(), {820, 330}, NavigationBar::kLockCardPosition);
    card->cornerRadius = 44;
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = "BLIND BAGS",
                    .anchor = {0.5f, 0.76f},
                    .size = {640, 90},
                    .fontSize = Theme::TextSize::kPageTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    UiBuild::Label("txtBody", card->transform(),
                   {.text = "Reach level 4 to open blind bags!",
                    .anchor = {0.5f, 0.4f},
                    .size = {720, 130},
                    .fontSize = Theme::TextSize::kRow,
                    .color = Colors::kInk});
    engine::Image* close = UiBuild::Panel("btnClose", card->transform(),
                                          {.anchor = {1, 1},
                                           .size = {90, 90},
                                           .offset = {-30, -30},
                                           .color = Colors::kAccent,
                                           .shape = engine::Image::Shape::Circle});
    UiBuild::Label("Text", close->transform(),
                   {.text = "✕",
                    .size = {70, 70},
                    .fontSize = Theme::TextSize::kTab,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
    closeButton->targetGraphic = close;
    closeButton->scaleOnPress = true;
    engine::Ref<engine::GameObject> self(card->gameObject());
    closeButton->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    card->gameObject()->SetActive(false);
    return card->gameObject();
}
}  // namespace

engine::GameObject* BuildTutHand(const std::string& name, engine::Transform* parent) {
    engine::GameObject* hand =
        UiBuild::Placed(name, parent, {.anchor = {0.5f, 0}, .size = {150, 130}, .offset = {0, 250}});
    // A 50 square turned by 45 degrees makes a diamond with a half diagonal of about 35. Its
    // centre lies 48 below the bubble's, whose half height is 42, so about 41 of the point sticks
    // out below.
    engine::Image* tip = UiBuild::Panel("Tip", hand->transform(),
                                        {.size = {50, 50}, .offset = {0, -38}, .color = Theme::kHand});
    tip->cornerRadius = 8;
    tip->transform()->SetLocalEulerAngles({0, 0, 45});
    engine::Image* bubble = UiBuild::Panel("Bubble", hand->transform(),
                                           {.size = {150, 84}, .offset = {0, 10}, .color = Theme::kHand});
    bubble->cornerRadius = 42;
    UiBuild::Label("txtTap", bubble->transform(),
                   {.text = "TAP!",
                    .size = {130, 70},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Colors::kInk,
                    .bold = true});
    for (engine::Image* image : {tip, bubble}) image->raycastTarget = false;
    // The bob starts and stops with the hand's visibility, so showing or hiding the object is all
    // a caller has to do.
    hand->AddComponent<TutHandBob>();
    hand->SetActive(false);
    return hand;
}

NavigationBar* BuildNavigationBar(engine::Transform* parent) {
    // Where the bar belongs; only its position is ever read.
    engine::GameObject* holder = engine::ui::CreateUIObject("NavigationBarHolder", parent);
    // Same parent, anchors and pivot as the bar below: RefreshAnchor takes this anchored position
    // as the bar's slide target, which only matches if both are measured from the same point.
    FromBottom(holder, {kBarWidth, kBarHeight}, {0, 0});

    engine::GameObject* barObject = engine::ui::CreateUIObject("NavigationBar", parent);
    engine::RectTransform* barRect = FromBottom(barObject, {kBarWidth, kBarHeight}, {0, 0});
    UiBuild::AddImage(barObject, Theme::kNavBar);
    auto* bar = barObject->AddComponent<NavigationBar>();
    bar->rectTransformBar = engine::ui::GetRectTransform(holder);
    bar->rectTransformRealBar = barRect;
    bar->objectNavBar = barObject;
    bar->pendingAnchorY = kHiddenBarY;
    bar->arrSpriteBtnInteract = {"nav_tab_normal", "nav_tab_selected"};
    // Order matters: MakeNormal takes [0], MakeSelected [1].
    bar->arrFloatInteract = {kNormalTabHeight, kSelectedTabHeight};
    bar->arrTypeMenu = {TypeMenu::LIST_LEVEL, TypeMenu::HOME_DECOR, TypeMenu::BLIND_BAG};

    // Below the bar, down to the screen's edge: the banner's backing once the bar stands over one.
    engine::Image* strip =
        UiBuild::Panel("objBg", barObject->transform(),
                       {.anchor = {0.5f, 0}, .size = {kBarWidth, 0}, .color = Theme::kNight});
    // With the pivot on its upper edge and position 0 at the bar's lower edge, the strip hangs
    // downwards, and PlaceForBanner can make it longer without covering the bar.
    engine::ui::GetRectTransform(strip->gameObject())->SetPivot({0.5f, 1});
    engine::ui::GetRectTransform(strip->gameObject())->SetSizeDelta({kBarWidth, NavigationBar::kBannerBarY});
    engine::ui::GetRectTransform(strip->gameObject())->SetAnchoredPosition({0, 0});
    strip->gameObject()->SetActive(false);
    bar->objBg = strip->gameObject();
    UiBuild::Panel("Edge", barObject->transform(),
                   {.anchor = {0.5f, 1},
                    .size = {kBarWidth, 8},
                    .offset = {0, -4},
                    .color = Theme::kNavBarEdge,
                    .shape = engine::Image::Shape::Rectangle})
        ->raycastTarget = false;

    // The rows below run left to right, but the slot is the menu value: DECOR is built first and
    // lands in slot 1, GAMES in slot 0. So the vector is sized before the loop.
    bar->arrBtn.resize(3);
    // Centres 360 apart with 330 wide tabs leave 30 between them; the outer edges reach 360 + 165
    // = 525 of the bar's 540 half width.
    for (const TabSpec& spec : {TabSpec{"btnHomeDecor", "DECOR", "⌂", TypeMenu::HOME_DECOR, -360},
                                TabSpec{"btnListLevel", "GAMES", "▶", TypeMenu::LIST_LEVEL, 0},
                                TabSpec{"btnBlindBag", "BAGS", "✦", TypeMenu::BLIND_BAG, 360}}) {
        NavBarButton* tab = BuildTab(spec, barObject->transform());
        bar->arrBtn[static_cast<size_t>(spec.menu)] = tab;
        if (spec.menu == TypeMenu::LIST_LEVEL) bar->notiStory = Badge(tab->transform());
        if (spec.menu == TypeMenu::BLIND_BAG) bar->notiBlindBag = Badge(tab->transform());
        if (spec.menu == TypeMenu::HOME_DECOR)
            bar->decorTutHand = BuildTutHand("decorTutHand", tab->transform());
        if (spec.menu == TypeMenu::BLIND_BAG)
            bar->blindBagTutHand = BuildTutHand("blindBagTutHand", tab->transform());
    }
    bar->cardNotiLockBlindBag = LockCard(barObject->transform());

    barObject->SetActive(false);  // the lobby shows it when it opens
    return bar;
}
