/*
 * Builds the popup's objects in code and hands their pointers to the two components, whose own
 * code does the rest. BuildPopupShopStamp makes the card, title, text and close button and takes
 * one pack from BuildVideoPack into listPackStamp. The amount and the sold-out state are left for
 * ItemPackStamp::InitPackVideo to fill when the shop opens, and the clicks are hooked in the
 * components' Start.
 */
#include "lobby/shop/PopupShopStampView.h"

#include "lobby/popups/PopupCard.h"
#include "lobby/shop/PopupShopStamp.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

// The pack does not yet know its shop; PopupShopStamp::Init sets shopStamp through listPackStamp.
ItemPackStamp* BuildVideoPack(engine::Transform* parent) {
    engine::Image* card = UiBuild::Panel(
        "ItemPackStamp", parent, {.anchor = {0.5f, 0.45f}, .size = {560, 480}, .color = Theme::kPackCard});
    card->cornerRadius = 40;
    auto* pack = card->gameObject()->AddComponent<ItemPackStamp>();
    engine::Transform* root = card->transform();
    UiBuild::Label("imgStar", root,
                   {.text = "★",
                    .anchor = {0.5f, 0.74f},
                    .size = {200, 170},
                    .fontSize = Theme::TextSize::kIconInitials,
                    .color = Theme::kStar,
                    .bold = true});
    // Made without text: InitPackVideo writes it, for example "x5".
    pack->txtAmounts = UiBuild::Label("txtAmounts", root,
                                      {.anchor = {0.5f, 0.47f},
                                       .size = {300, 80},
                                       .fontSize = Theme::TextSize::kTitle,
                                       .color = Colors::kInk,
                                       .bold = true});
    // The built-in click sound is off because OnClickVideo plays the sound itself; with both on, a
    // click would sound twice.
    pack->btnVideo = UiBuild::LabelledButton("btnVideo", root,
                                             {.caption = "▶ FREE",
                                              .anchor = {0.5f, 0.18f},
                                              .size = {360, 120},
                                              .color = Theme::kVideoButton,
                                              .clickSound = false});
    // Same anchor and size as btnVideo, since one takes the other's place; InitPackVideo shows one
    // of the two and hides the other.
    engine::Image* soldOut = UiBuild::Panel(
        "btnVideoSoldOut", root, {.anchor = {0.5f, 0.18f}, .size = {360, 120}, .color = Theme::kSoldOut});
    soldOut->cornerRadius = 36;
    UiBuild::Label("Text", soldOut->transform(),
                   {.text = "SOLD OUT",
                    .size = {330, 90},
                    .fontSize = Theme::TextSize::kTab,
                    .color = Colors::kPaper,
                    .bold = true});
    // Hidden so that the two do not overlap before the first InitPackVideo.
    soldOut->gameObject()->SetActive(false);
    pack->btnVideoSoldOut = soldOut->gameObject();
    return pack;
}
}  // namespace

PopupShopStamp* BuildPopupShopStamp(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("PopupShopStamp", parent, {880, 980});
    auto* shop = PopupCard::AddScreen<PopupShopStamp>(built);
    engine::Transform* card = built.card->transform();
    UiBuild::Label("txtTitle", card,
                   {.text = "STAMP SHOP",
                    .anchor = {0.5f, 0.9f},
                    .size = {780, 120},
                    .fontSize = Theme::TextSize::kCardTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    // Show copies offerText into txtBody on each opening, so a change to the offer belongs here.
    // The 3 is plain text and must be kept equal to numberVideoOneDay by hand.
    shop->offerText = "Watch a video, get stars! Up to 3 videos a day.";
    shop->txtBody = UiBuild::Label("txtBody", card,
                                   {.text = shop->offerText,
                                    .anchor = {0.5f, 0.79f},
                                    .size = {760, 100},
                                    .fontSize = Theme::TextSize::kHudButton,
                                    .color = Colors::kInk});
    shop->listPackStamp.push_back(BuildVideoPack(card));
    // The listener added in PopupShopStamp::Start plays the sound for this button, so its own is
    // off.
    shop->btnClose = UiBuild::LabelledButton("btnClose", card,
                                             {.caption = "CLOSE",
                                              .anchor = {0.5f, 0.1f},
                                              .size = {380, 110},
                                              .color = Colors::kAccent,
                                              .clickSound = false});
    return shop;
}
