#include "lobby/shop/PopupShopStampView.h"

#include "lobby/popups/PopupCard.h"
#include "lobby/shop/PopupShopStamp.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

ItemPackStamp* BuildVideoPack(engine::Transform* parent) {
    engine::Image* card =
        UiBuild::Panel("ItemPackStamp", parent, {0.5f, 0.45f}, {560, 480}, Theme::kPackCard);
    card->cornerRadius = 40;
    auto* pack = card->gameObject()->AddComponent<ItemPackStamp>();
    engine::Transform* root = card->transform();
    UiBuild::Label("imgStar", root, "★", {0.5f, 0.74f}, {200, 170}, 150, Theme::kStar, true);
    pack->txtAmounts =
        UiBuild::Label("txtAmounts", root, "", {0.5f, 0.47f}, {300, 80}, 64, Colors::kInk, true);
    pack->btnVideo =
        PopupCard::Button("btnVideo", root, "▶ FREE", {0.5f, 0.18f}, {360, 120}, Theme::kVideoButton);
    engine::Image* soldOut =
        UiBuild::Panel("btnVideoSoldOut", root, {0.5f, 0.18f}, {360, 120}, Theme::kSoldOut);
    soldOut->cornerRadius = 36;
    UiBuild::Label("Text", soldOut->transform(), "SOLD OUT", {0.5f, 0.5f}, {330, 90}, 50, Colors::kPaper,
                   true);
    soldOut->gameObject()->SetActive(false);
    pack->btnVideoSoldOut = soldOut->gameObject();
    return pack;
}
}  // namespace

PopupShopStamp* BuildPopupShopStamp(engine::Transform* parent) {
    PopupCard::Built built = PopupCard::Make("PopupShopStamp", parent, {880, 980});
    auto* shop = PopupCard::AddScreen<PopupShopStamp>(built);
    engine::Transform* card = built.card->transform();
    UiBuild::Label("txtTitle", card, "STAMP SHOP", {0.5f, 0.9f}, {780, 120}, 76, Colors::kAccentDark, true);
    UiBuild::Label("txtBody", card, "Watch a video, get stars! Up to 3 videos a day.", {0.5f, 0.79f},
                   {760, 100}, 44, Colors::kInk);
    shop->listPackStamp.push_back(BuildVideoPack(card));
    shop->btnClose = PopupCard::Button("btnClose", card, "CLOSE", {0.5f, 0.1f}, {380, 110}, Colors::kAccent);
    return shop;
}
