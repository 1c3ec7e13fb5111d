/*
 * Builds the lobby's pop-ups and its toast in code and hands back the screen component with its
 * controls filled in. The three card pop-ups take the same path: PopupCard makes the card,
 * AddScreen attaches the screen, Heading writes the title and text, and then the buttons are
 * placed and stored in the screen's fields. The toast has no card and no buttons; it is a
 * stretched object with a holder, a panel and a label. What the buttons do is left to the screen
 * classes.
 */
#include "lobby/popups/LobbyPopupViews.h"

#include "lobby/popups/LobbyPopups.h"
#include "lobby/popups/PopupCard.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

// Anchors are fractions of this size, so changing it moves everything on the cards, while the
// sizes of labels and buttons stay fixed. Check the gaps between them after a change.
constexpr engine::Vector2 kCardSize{880, 820};

// Shared by the three cards, so a change here shows on all of them. The buttons have to stay below
// the body text.
void Heading(engine::Image* card, const std::string& title, const std::string& body) {
    // On a card 820 high, 0.86 puts the middle of the title near 705, so its box covers about 645
    // to 765.
    UiBuild::Label("txtTitle", card->transform(),
                   {.text = title,
                    .anchor = {0.5f, 0.86f},
                    .size = {780, 120},
                    .fontSize = Theme::TextSize::kCardTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    // The middle is near 508 and the box covers about 378 to 638, which leaves only some 7 units
    // below the title. A taller box would run into it.
    UiBuild::Label("txtBody", card->transform(),
                   {.text = body,
                    .anchor = {0.5f, 0.62f},
                    .size = {760, 260},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kInk});
}
}  // namespace

// The object's name and both texts come from the caller, so one layout can serve several
// announcements. The other two card builders fix theirs here.
UiPopupNewMode* BuildUiPopupNewMode(engine::Transform* parent, const std::string& name,
                                    const std::string& title, const std::string& body) {
    PopupCard::Built built = PopupCard::Make(name, parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UiPopupNewMode>(built);
    Heading(built.card, title, body);
    // The only button on this card, so it sits lower than the main buttons of the other two, which
    // need room for a refusal below them.
    popup->btnConfirm = UiBuild::LabelledButton("btnConfirm", built.card->transform(),
                                                {.caption = "GOT IT!",
                                                 .anchor = {0.5f, 0.18f},
                                                 .size = {460, 140},
                                                 .color = Colors::kAccent,
                                                 .clickSound = false});
    return popup;
}

UIPopUpTryMode* BuildUiPopUpTryMode(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("UiPopUpTryMode", parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UIPopUpTryMode>(built);
    Heading(built.card, "TRY IT!", "Merge the meme characters in a brand-new game. Give it a free try!");
    popup->btnPlay = UiBuild::LabelledButton("btnPlay", built.card->transform(),
                                             {.caption = "PLAY",
                                              .anchor = {0.5f, 0.3f},
                                              .size = {460, 140},
                                              .color = Colors::kAccent,
                                              .clickSound = false});
    // The middle is near 90 and the box reaches up to about 140, while PLAY starts near 176. The
    // refusal is also smaller and in another colour, so PLAY stays the main choice.
    popup->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", built.card->transform(),
                                                 {.caption = "NO THANKS",
                                                  .anchor = {0.5f, 0.11f},
                                                  .size = {380, 100},
                                                  .color = Colors::kMint,
                                                  .clickSound = false});
    return popup;
}

// Offers two ways in side by side, stars on the left and a video on the right, with the refusal
// centred below.
UIPopUpTryModeUnlock* BuildUiPopUpTryModeUnlock(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("UiPopUpTryModeUnlock", parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UIPopUpTryModeUnlock>(built);
    Heading(built.card, "LOCKED",
            "Unlock the merge game for good with your stars, or play it once after a video.");
    engine::Transform* card = built.card->transform();
    // Has no caption of its own, because its face needs two rows: the word on top, the star and
    // the price below. The labels are children of the button and move with it.
    popup->btnUnlockStamp = UiBuild::LabelledButton(
        "btnUnlockStamp", card,
        {.anchor = {0.28f, 0.3f}, .size = {360, 150}, .color = Colors::kAccent, .clickSound = false});
    engine::Transform* unlock = popup->btnUnlockStamp->transform();
    // On a button 150 high the two rows are centred at 105 and 45. Each is 60 high, so they meet
    // at 75 without overlapping.
    UiBuild::Label("txtUnlock", unlock,
                   {.text = "UNLOCK",
                    .anchor = {0.5f, 0.7f},
                    .size = {320, 60},
                    .fontSize = Theme::TextSize::kHudButton,
                    .color = Colors::kPaper,
                    .bold = true});
    // Written by Init with the price of the day.
    popup->txtUnlockStamp = UiBuild::Label("txtUnlockStamp", unlock,
                                           {.anchor = {0.5f, 0.3f},
                                            .size = {320, 60},
                                            .offset = {20, 0},
                                            .fontSize = Theme::TextSize::kBody,
                                            .color = Colors::kPaper,
                                            .bold = true});
    // The star is a label of its own, so Init can write the price without repeating the sign. It
    // sits 60 left of the middle and the price 20 right of it, which keeps the pair roughly
    // centred.
    UiBuild::Label("txtStar", unlock,
                   {.text = "★",
                    .anchor = {0.5f, 0.3f},
                    .size = {60, 60},
                    .offset = {-60, 0},
                    .fontSize = Theme::TextSize::kBody,
                    .color = Colors::kPaper,
                    .bold = true});
    // Same size and height as the unlock button. On a card 880 wide the two are centred near 246
    // and 634, which leaves a gap of about 28 between them.
    popup->btnTryVideo = UiBuild::LabelledButton("btnTryVideo", card,
                                                 {.caption = "▶ TRY",
                                                  .anchor = {0.72f, 0.3f},
                                                  .size = {360, 150},
                                                  .color = Theme::kVideoButton,
                                                  .clickSound = false});
    popup->btnNoThanks = UiBuild::LabelledButton("btnNoThanks", card,
                                                 {.caption = "NO THANKS",
                                                  .anchor = {0.5f, 0.11f},
                                                  .size = {380, 100},
                                                  .color = Colors::kMint,
                                                  .clickSound = false});
    return popup;
}

// The toast is layered as holder, panel and label. The holder marks the resting place, and the
// panel moves inside it and carries the label along.
UiPopupNoti* BuildUiPopupNoti(engine::Transform* parent) {
    engine::GameObject* object = UiBuild::Stretched("uiPopupNoti", parent);
    // Nothing below turns the object on again, so the toast is returned hidden.
    object->SetActive(false);
    auto* toast = object->AddComponent<UiPopupNoti>();
    engine::GameObject* holder =
        UiBuild::Placed("Holder", object->transform(), {.anchor = {0.5f, 0.3f}, .size = {860, 150}});
    BannerRoom::Keep(holder, BannerRoom::Reach::Open);  // read while the open banner is up, too
    // It rises into place from a little below, fading in.
    engine::Image* bg = UiBuild::Panel(
        "imgBg", holder->transform(), {.size = {860, 150}, .offset = {0, -80}, .color = Theme::kCaptionDark});
    // Half the panel's height of 150, which makes the ends full half circles. Change both
    // together.
    bg->cornerRadius = 75;
    // The toast only informs, so touches pass through it to what lies beneath; the label needs the
    // same setting below.
    bg->raycastTarget = false;
    bg->color.a = 0;
    engine::Text* text = UiBuild::Label(
        "txtDisplay", bg->transform(),
        {.size = {800, 120}, .fontSize = Theme::TextSize::kBody, .color = Colors::kPaper, .bold = true});
    text->raycastTarget = false;
    // The panel and the label each have their own colour, so both start at zero alpha and both
    // have to be faded in.
    text->color.a = 0;
    // The screen gets the panel and the label, the two parts that are faded, and not the holder.
    toast->imgBg = bg;
    toast->txtDisplay = text;
    return toast;
}
