#include "lobby/popups/LobbyPopupViews.h"

#include "lobby/popups/LobbyPopups.h"
#include "lobby/popups/PopupCard.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

constexpr engine::Vector2 kCardSize{880, 820};

void Heading(engine::Image* card, const std::string& title, const std::string& body) {
    UiBuild::Label("txtTitle", card->transform(), title, {0.5f, 0.86f}, {780, 120}, 76, Colors::kAccentDark,
                   true);
    UiBuild::Label("txtBody", card->transform(), body, {0.5f, 0.62f}, {760, 260}, 48, Colors::kInk);
}
}  // namespace

UiPopupNewMode* BuildUiPopupNewMode(engine::Transform* parent, const std::string& name,
                                    const std::string& title, const std::string& body) {
    PopupCard::Built built = PopupCard::Make(name, parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UiPopupNewMode>(built);
    Heading(built.card, title, body);
    popup->btnConfirm = PopupCard::Button("btnConfirm", built.card->transform(), "GOT IT!", {0.5f, 0.18f},
                                          {460, 140}, Colors::kAccent);
    return popup;
}

UIPopUpTryMode* BuildUiPopUpTryMode(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("UiPopUpTryMode", parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UIPopUpTryMode>(built);
    Heading(built.card, "TRY IT!", "Merge the meme characters in a brand-new game. Give it a free try!");
    popup->btnPlay = PopupCard::Button("btnPlay", built.card->transform(), "PLAY", {0.5f, 0.3f}, {460, 140},
                                       Colors::kAccent);
    popup->btnNoThanks = PopupCard::Button("btnNoThanks", built.card->transform(), "NO THANKS", {0.5f, 0.11f},
                                           {380, 100}, Colors::kMint);
    return popup;
}

UIPopUpTryModeUnlock* BuildUiPopUpTryModeUnlock(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("UiPopUpTryModeUnlock", parent, kCardSize);
    auto* popup = PopupCard::AddScreen<UIPopUpTryModeUnlock>(built);
    Heading(built.card, "LOCKED",
            "Unlock the merge game for good with your stars, or play it once after a video.");
    engine::Transform* card = built.card->transform();
    popup->btnUnlockStamp =
        PopupCard::Button("btnUnlockStamp", card, "", {0.28f, 0.3f}, {360, 150}, Colors::kAccent);
    engine::Transform* unlock = popup->btnUnlockStamp->transform();
    UiBuild::Label("txtUnlock", unlock, "UNLOCK", {0.5f, 0.7f}, {320, 60}, 44, Colors::kPaper, true);
    // Written by Init with the price of the day.
    popup->txtUnlockStamp = UiBuild::Label("txtUnlockStamp", unlock, "", {0.5f, 0.3f}, {320, 60}, 48,
                                           Colors::kPaper, true, {20, 0});
    UiBuild::Label("txtStar", unlock, "★", {0.5f, 0.3f}, {60, 60}, 48, Colors::kPaper, true, {-60, 0});
    popup->btnTryVideo =
        PopupCard::Button("btnTryVideo", card, "▶ TRY", {0.72f, 0.3f}, {360, 150}, Theme::kVideoButton);
    popup->btnNoThanks =
        PopupCard::Button("btnNoThanks", card, "NO THANKS", {0.5f, 0.11f}, {380, 100}, Colors::kMint);
    return popup;
}

UiPopupNoti* BuildUiPopupNoti(engine::Transform* parent) {
    engine::GameObject* object = UiBuild::Stretched("uiPopupNoti", parent);
    object->SetActive(false);
    auto* toast = object->AddComponent<UiPopupNoti>();
    engine::GameObject* holder = UiBuild::Placed("Holder", object->transform(), {0.5f, 0.3f}, {860, 150});
    // It rises into place from a little below, fading in.
    engine::Image* bg =
        UiBuild::Panel("imgBg", holder->transform(), {0.5f, 0.5f}, {860, 150}, Theme::kCaptionDark, {0, -80});
    bg->cornerRadius = 75;
    bg->raycastTarget = false;
    bg->color.a = 0;
    engine::Text* text =
        UiBuild::Label("txtDisplay", bg->transform(), "", {0.5f, 0.5f}, {800, 120}, 48, Colors::kPaper, true);
    text->raycastTarget = false;
    text->color.a = 0;
    toast->imgBg = bg;
    toast->txtDisplay = text;
    return toast;
}
