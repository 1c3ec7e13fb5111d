/*
 * Builds the widgets of both in-game HUDs and the win emoji in code and stores them in the fields
 * the screens work with. Each fill function first empties its screen's root and then creates
 * everything anew, so pointers to the old children must not be kept across a call. Creation order
 * matters where things overlap, since later siblings are drawn over earlier ones. Parts that wait
 * for an event are built inactive or with autoPlay off, and the screens start them through the
 * stored fields. FillHuds runs the three for whichever screens the UI root has.
 */
#include "ui/hud/HudViews.h"

#include <string>
#include <tuple>

#include "engine/tween/TweenAnimation.h"
#include "services/camera/BtnCamera.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/hud/UiConfetti.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

// A game's instruction line (130 high) stands just over the banner: the favourites hint keeps above it.
constexpr float kClearOfInstructionLine = BannerRoom::kGap * 2 + 130;

// Shared by both HUDs: the button hangs from the parent's top right corner, and the caller picks
// the distance. It returns the BtnCamera component rather than the button, because that is what
// the HUDs store.
BtnCamera* AddCameraButton(engine::Transform* parent, engine::Vector2 anchored, DeviceCamera* camera) {
    engine::Button* button = UiBuild::LabelledButton("btnCamera", parent,
                                                     {.caption = "CAM",
                                                      .anchor = {1.f, 1.f},
                                                      .size = {150, 120},
                                                      .offset = anchored,
                                                      .color = Colors::kMint,
                                                      .captionSize = Theme::TextSize::kHudButton,
                                                      .captionShare = 0.42f,
                                                      .clickSound = false});
    // The component sits on the button's own object, so switching that object off takes button and
    // camera control away together.
    auto* toggle = button->gameObject()->AddComponent<BtnCamera>();
    toggle->btnCamera = button;
    toggle->deviceCamera = camera;
    return toggle;
}

}  // namespace

void FillUIInGameNormal(UIInGameNormal& hud, DeviceCamera* lobbyCamera) {
    engine::Transform* root = hud.transform();
    UiBuild::ClearChildren(root);
    // Home and heart on the left, next and the camera on the right: a game hides either side.
    engine::GameObject* left = UiBuild::Stretched("objLeftSide", root);
    // Both sides are stretched over the root, so the corner anchors of their children refer to the
    // whole screen, and hiding a side removes all its buttons in one step.
    engine::GameObject* right = UiBuild::Stretched("objRightSide", root);
    hud.objLeftSide = left;
    hud.objRightSide = right;

    hud.btnHome = UiBuild::LabelledButton("btnHome", left->transform(),
                                          {.caption = "HOME",
                                           .anchor = {0.f, 1.f},
                                           .size = {170, 130},
                                           .offset = {114, -114},
                                           .color = Colors::kAccent,
                                           .captionSize = Theme::TextSize::kHudButton,
                                           .captionShare = 0.42f,
                                           .clickSound = false});
    // Its offset is 163 below that of HOME; both are 130 high, which leaves a gap of 33 between
    // them.
    engine::Button* heart = UiBuild::RoundButton("btnHeart", left->transform(),
                                                 {.glyph = "♥",
                                                  .anchor = {0.f, 1.f},
                                                  .diameter = 130,
                                                  .offset = {114, -277},
                                                  .color = Theme::kPaper,
                                                  .glyphColor = Theme::kHeartRed});
    hud.btnHeart = heart;
    // Depends on RoundButton naming the glyph's child "Text"; a rename there has to be followed
    // here.
    hud.txtHeartGlyph = heart->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();

    // Built without a caption: the next game's icon and the "NEXT ▶" label are added below as
    // children of their own, and so pulse along with the button.
    engine::Button* next = UiBuild::LabelledButton("btnNextLevel", right->transform(),
                                                   {.anchor = {1.f, 1.f},
                                                    .size = {180, 190},
                                                    .offset = {-114, -277},
                                                    .color = Theme::kPaper,
                                                    .captionShare = 0.42f,
                                                    .clickSound = false});
    // Icon hands back the text for the initials through its last argument, so the HUD holds both
    // the picture and the text and can fill either.
    engine::Text* initials = nullptr;
    hud.iconNextLevel = UiBuild::Icon(
        "iconNextLevel", next->transform(),
        {.anchor = {0.5f, 0.6f}, .size = {140, 120}, .initialsSize = Theme::TextSize::kHeading}, &initials);
    hud.txtIconNextInitials = initials;
    UiBuild::Label("txtNext", next->transform(),
                   {.text = "NEXT ▶",
                    .anchor = {0.5f, 0.f},
                    .size = {170, 50},
                    .offset = {0, 30},
                    .fontSize = Theme::TextSize::kTag,
                    .color = Colors::kInk,
                    .bold = true});
    hud.btnNextLevel = next;
    auto* pulse = next->gameObject()->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Scale;
    pulse->from = {1, 1, 1};
    // One swing takes 0.6 s, so out and back take 1.2 s. At its largest the button is 190 * 1.08 =
    // 205.2 high and its top edge lies 277 - 102.6 = 174.4 below the screen's top, just under the
    // camera button, which ends at 114 + 60 = 174. A stronger pulse or a taller button would run
    // into it.
    pulse->to = {1.08f, 1.08f, 1};
    pulse->duration = 0.6f;
    pulse->ease = engine::Ease::InOutSine;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    pulse->autoPlay = false;  // restarted by the HUD each time it opens, never part of its open or close
    hud.doScaleBtnNext = pulse;
    // A child of the right side, so a game that hides that side hides the camera button too.
    hud.btnCamera = AddCameraButton(right->transform(), {-114, -114}, lobbyCamera);

    // Low on the screen, clear of the score at the top; over a banner it keeps above a game's
    // instruction line, which stands just over the banner.
    engine::Image* hint = UiBuild::Pill("txtMoveTopList", root,
                                        {.text = "Favourites move to the top of the list!",
                                         .anchor = {0.5f, 0.f},
                                         .size = {900, 130},  // two lines with room round them
                                         .offset = {0, 500},
                                         .color = Theme::kCaptionDark,
                                         .fontSize = Theme::TextSize::kHint});
    // The clearance is the line's height of 130 plus two gaps, one on either side of the line.
    BannerRoom::Keep(hint->gameObject(), BannerRoom::Reach::Strip, kClearOfInstructionLine);
    hint->gameObject()->SetActive(false);
    // The field holds the whole pill, so activating it brings up background and text together.
    hud.txtMoveTopList = hint->gameObject();
}

void FillUIInGameChallenge(UIInGameChallenge& hud, DeviceCamera* lobbyCamera) {
    engine::Transform* root = hud.transform();
    UiBuild::ClearChildren(root);
    // The offset is half the strip's height, which puts its upper edge on the screen's top. The
    // buttons and the level text are its children and move with it.
    engine::Image* strip = UiBuild::Panel("TopStrip", root,
                                          {.anchor = {0.5f, 1.f},
                                           .size = {1080, 200},
                                           .offset = {0, -100},
                                           .color = Theme::kHudStrip,
                                           .shape = engine::Image::Shape::Rectangle});
    engine::Transform* top = strip->transform();
    hud.btnHome = UiBuild::LabelledButton("btnHome", top,
                                          {.caption = "HOME",
                                           .anchor = {0.f, 0.5f},
                                           .size = {170, 130},
                                           .offset = {114, 0},
                                           .color = Colors::kAccent,
                                           .captionSize = Theme::TextSize::kHudButton,
                                           .captionShare = 0.42f,
                                           .clickSound = false});
    // HOME ends at 114 + 85 = 199 and this button starts at 310 - 95 = 215, so a wider caption box
    // has just 16 to grow into.
    hud.btnLevel = UiBuild::LabelledButton("btnLevel", top,
                                           {.caption = "GAMES",
                                            .anchor = {0.f, 0.5f},
                                            .size = {190, 130},
                                            .offset = {310, 0},
                                            .color = Colors::kAccent,
                                            .captionSize = Theme::TextSize::kHint,
                                            .captionShare = 0.42f,
                                            .clickSound = false});
    // Set 70 right of the middle because two buttons stand on the left: on a strip of 1080, GAMES
    // ends at 405 and SKIP starts at 830, so the text's centre at 610 is near the middle of the
    // free room. The caption is a placeholder until the HUD's Init writes the level.
    hud.txtLevel = UiBuild::Label("txtLevel", top,
                                  {.text = "LEVEL 1",
                                   .size = {300, 110},
                                   .offset = {70, 0},
                                   .fontSize = Theme::TextSize::kTitle,
                                   .color = Colors::kPaper,
                                   .bold = true});
    hud.btnSkip = UiBuild::LabelledButton("btnSkip", top,
                                          {.caption = "▶ SKIP",
                                           .anchor = {1.f, 0.5f},
                                           .size = {220, 130},
                                           .offset = {-140, 0},
                                           .color = Colors::kMint,
                                           .captionSize = Theme::TextSize::kHudButton,
                                           .captionShare = 0.42f,
                                           .clickSound = false});
    // Placed on the root, not in the strip: it covers 240 to 360 below the top, 40 clear of the
    // strip's lower edge at 200.
    BtnCamera* camera = AddCameraButton(root, {-114, -300}, lobbyCamera);
    // Starts hidden, yet is stored all the same, so a game that needs the camera can activate it
    // through the field.
    camera->gameObject()->SetActive(false);
    hud.btnCamera = camera;
}

void FillUIInGame(UIInGame& emoji) {
    engine::Transform* root = emoji.transform();
    UiBuild::ClearChildren(root);
    // Confetti first, so the emoji is drawn over it; the emoji sits high, clear of the end screens.
    for (auto [name, x, seed] :
         {std::tuple{"psConfetti1", 0.25f, 11u}, std::tuple{"psConfetti2", 0.75f, 23u}}) {
        // The confetti hang on the root and not on the badge, so PlayFxConfetti1 can run them
        // while the emoji stays hidden. The small box merely marks a spot, a quarter of the width
        // in from either side.
        engine::GameObject* spot = UiBuild::Placed(name, root, {.anchor = {x, 0.62f}, .size = {10, 10}});
        auto* confetti = spot->AddComponent<UiConfetti>();
        confetti->seed = seed;
        (name == std::string("psConfetti1") ? emoji.psConfetti1 : emoji.psConfetti2) = confetti;
    }
    // Parent of picture, face and praise: the pop-in scales them as one, and deactivating the
    // badge hides them all.
    engine::GameObject* badge = UiBuild::Placed("Emoji", root, {.anchor = {0.5f, 0.82f}, .size = {600, 420}});
    auto* popIn = badge->AddComponent<engine::TweenAnimation>();
    popIn->kind = engine::TweenAnimationKind::Scale;
    popIn->from = {0.3f, 0.3f, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.3f;
    // OutBack overshoots, so the badge grows a little past full size before it settles at 1.
    popIn->ease = engine::Ease::OutBack;
    popIn->autoPlay = false;  // TurnOnEmoji pops it in
    emoji.aniEmoji = popIn;

    engine::Image* picture = UiBuild::Panel("imgCamThan", badge->transform(),
                                            {.anchor = {0.5f, 0.62f},
                                             .size = {300, 300},
                                             .color = Theme::kPaper,
                                             .shape = engine::Image::Shape::Rectangle});
    // Keeps the picture from catching taps meant for what lies beneath it.
    picture->raycastTarget = false;
    // TurnOnEmoji shows either this or the face, depending on whether the reaction's sprite
    // exists.
    picture->gameObject()->SetActive(false);
    emoji.imgCamThan = picture;
    // The second TweenAnimation on the same object: a lookup by type could not tell the two apart,
    // so use aniEmoji for the pop-in and aniFade for this one.
    auto* fade = badge->AddComponent<engine::TweenAnimation>();
    fade->kind = engine::TweenAnimationKind::Value;
    fade->fromValue = 0;
    fade->toValue = 1;
    fade->duration = 0.3f;
    fade->autoPlay = false;
    engine::Ref<engine::Image> faded(picture);
    // A Value tween only produces numbers; this callback turns them into the picture's alpha and
    // leaves its colour channels alone. The reference is tested because the tween sits on another
    // object than the picture.
    fade->onValue = [faded](float alpha) {
        if (faded) faded->color.a = alpha;
    };
    emoji.aniFade = fade;

    // Shares the picture's anchor, so either one appears in the same place over the praise.
    engine::Image* face = UiBuild::Panel("Face", badge->transform(),
                                         {.anchor = {0.5f, 0.62f},
                                          .size = {280, 280},
                                          .color = Theme::kEmojiFace,
                                          .shape = engine::Image::Shape::Circle});
    face->raycastTarget = false;
    // The sign mirrors the eyes: -1 gives an offset of -58, 1 gives 58.
    for (float side : {-1.f, 1.f})
        UiBuild::Panel(side < 0 ? "EyeLeft" : "EyeRight", face->transform(),
                       {.size = {44, 64},
                        .offset = {side * 58, 40},
                        .color = Colors::kInk,
                        .shape = engine::Image::Shape::Circle});
    UiBuild::AddSmile("Smile", face->transform(),
                      {.size = {150, 120}, .offset = {0, -30}, .color = Colors::kInk});
    // Eyes and smile are children of the face, so switching this one object hides the whole
    // drawing.
    emoji.objFaceStandIn = face->gameObject();
    // Hangs on the badge and not on the face, so the praise also shows under a real picture.
    engine::Image* pill = UiBuild::Pill("PraisePill", badge->transform(),
                                        {.text = "GREAT!",
                                         .anchor = {0.5f, 0.12f},
                                         .size = {460, 110},
                                         .color = {0.1f, 0.08f, 0.2f, 0.9f},
                                         .fontSize = Theme::TextSize::kLarge,
                                         .textColor = Theme::kEmojiFace});
    emoji.txtPraise = pill->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    badge->SetActive(false);  // TurnOnEmoji shows it
}

// A null screen is skipped and the others are still filled. Both HUDs get the same camera; the
// emoji has no use for one.
void FillHuds(UiController& ui, DeviceCamera* lobbyCamera) {
    if (ui.UIInGameNormal) FillUIInGameNormal(*ui.UIInGameNormal, lobbyCamera);
    if (ui.UIInGameChallenge) FillUIInGameChallenge(*ui.UIInGameChallenge, lobbyCamera);
    if (ui.UIEmoji) FillUIInGame(*ui.UIEmoji);
}
