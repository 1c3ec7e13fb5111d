/*
 * Builds the unlock card's objects and returns pointers to the pieces a popup fills in later. The
 * shade is made first and the card after it; everything else is parented to the card, so it moves
 * and scales with it. The level, progress, offer and button caption texts start empty, and a popup
 * reaches them through the returned view, which owns none of the objects.
 */
#include "ui/UnlockCardView.h"

#include "engine/tween/TweenAnimation.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;
}  // namespace

UnlockCardView BuildUnlockCard(engine::Transform* screen, const std::string& title) {
    UnlockCardView view;
    UiBuild::Backdrop("Shade", screen, Colors::kShade);
    engine::Image* card = UiBuild::Panel("Card", screen, {.size = {880, 1120}, .color = Colors::kPanel});
    card->cornerRadius = 48;
    BannerRoom::Keep(card->gameObject(), BannerRoom::Reach::Open);  // its buttons stay over the open banner
    // The tween sits on the card, not on the screen, so the shade keeps its size while the card
    // grows. OutBack carries the scale a little past 1 before it settles.
    auto* popIn = card->gameObject()->AddComponent<engine::TweenAnimation>();
    popIn->kind = engine::TweenAnimationKind::Scale;
    popIn->from = {0.8f, 0.8f, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.25f;
    popIn->ease = engine::Ease::OutBack;
    engine::Transform* c = card->transform();
    view.card = c;

    UiBuild::Label("txtTitle", c,
                   {.text = title,
                    .anchor = {0.5f, 0.92f},
                    .size = {700, 100},
                    .fontSize = Theme::TextSize::kPopupTitle,
                    .color = Colors::kAccentDark,
                    .bold = true});
    // With a radius of 50, an offset of 62 from the corner leaves 12 pixels between the button and
    // the card's top and right edges.
    view.btnClosePopUp = UiBuild::RoundButton("btnClosePopUp", c,
                                              {.glyph = "✕",
                                               .anchor = {1.f, 1.f},
                                               .diameter = 100,
                                               .offset = {-62, -62},
                                               .color = {0.85f, 0.83f, 0.88f, 1},
                                               .glyphColor = Colors::kInk});
    // Centred at 0.47 x 1120 = 526 from the card's bottom, this line reaches up to about 571. The
    // title's rect starts near 980, so the picture has some 400 pixels between them.
    view.txtLimitLevel = UiBuild::Label("txtLimitLevel", c,
                                        {.anchor = {0.5f, 0.47f},
                                         .size = {760, 90},
                                         .fontSize = Theme::TextSize::kTitle,
                                         .color = Colors::kInk,
                                         .bold = true});
    view.txtProgress = UiBuild::Label("txtProgress", c,
                                      {.anchor = {0.5f, 0.4f},
                                       .size = {760, 70},
                                       .fontSize = Theme::TextSize::kHudButton,
                                       .color = Colors::kInk});
    view.txtVideo = UiBuild::Label("txtVideo", c,
                                   {.anchor = {0.5f, 0.31f},
                                    .size = {760, 90},
                                    .fontSize = Theme::TextSize::kOffer,
                                    .color = Colors::kAccentDark,
                                    .bold = true});
    // No captionSize is given, so the caption takes 0.42 x 150 = 63 unless the button text cap is
    // lower.
    view.btnUnlockVideo = UiBuild::LabelledButton("btnUnlockVideo", c,
                                                  {.anchor = {0.5f, 0.14f},
                                                   .size = {540, 150},
                                                   .color = Colors::kMint,
                                                   .captionShare = 0.42f,
                                                   .clickSound = false});
    view.txtVideoBtn = UiBuild::Caption(view.btnUnlockVideo);
    // From here the caption's path is btnUnlockVideo/txtVideoBtn, and a search for "Text" under
    // the button misses it.
    view.txtVideoBtn->gameObject()->name = "txtVideoBtn";
    UiBuild::Label("Play", view.btnUnlockVideo->transform(),
                   {.text = "▶",
                    .anchor = {0.18f, 0.5f},
                    .size = {90, 90},
                    .fontSize = Theme::TextSize::kHeading,
                    .color = Colors::kPaper,
                    .bold = true});
    return view;
}
