#include "ui/hud/HudViews.h"

#include <string>
#include <tuple>

#include "engine/tween/TweenAnimation.h"
#include "services/camera/BtnCamera.h"
#include "ui/Theme.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/hud/UiConfetti.h"
#include "ui/lobby_list/ViewKit.h"

namespace {
using engine::Color;
namespace Colors = UiBuild::Colors;

BtnCamera* AddCameraButton(engine::Transform* parent, engine::Vector2 anchored, DeviceCamera* camera) {
    engine::Button* button =
        ViewKit::Button("btnCamera", parent, "CAM", {1.f, 1.f}, {150, 120}, Colors::kMint, anchored, 44);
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
    engine::GameObject* right = UiBuild::Stretched("objRightSide", root);
    hud.objLeftSide = left;
    hud.objRightSide = right;

    hud.btnHome = ViewKit::Button("btnHome", left->transform(), "HOME", {0.f, 1.f}, {170, 130},
                                  Colors::kAccent, {114, -114}, 44);
    engine::Button* heart = ViewKit::RoundButton("btnHeart", left->transform(), "♥", {0.f, 1.f}, 130,
                                                 Theme::kPaper, Theme::kHeartRed, {114, -277});
    hud.btnHeart = heart;
    hud.txtHeartGlyph = heart->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();

    engine::Button* next = ViewKit::Button("btnNextLevel", right->transform(), "", {1.f, 1.f}, {180, 190},
                                           Theme::kPaper, {-114, -277});
    engine::Text* initials = nullptr;
    hud.iconNextLevel =
        ViewKit::Icon("iconNextLevel", next->transform(), {0.5f, 0.6f}, {140, 120}, 60, {}, &initials);
    hud.txtIconNextInitials = initials;
    UiBuild::Label("txtNext", next->transform(), "NEXT ▶", {0.5f, 0.f}, {170, 50}, 34, Colors::kInk, true,
                   {0, 30});
    hud.btnNextLevel = next;
    auto* pulse = next->gameObject()->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Scale;
    pulse->from = {1, 1, 1};
    pulse->to = {1.08f, 1.08f, 1};
    pulse->duration = 0.6f;
    pulse->ease = engine::Ease::InOutSine;
    pulse->loops = -1;
    pulse->loopType = engine::LoopType::Yoyo;
    pulse->autoPlay = false;  // restarted by the HUD each time it opens, never part of its open or close
    hud.doScaleBtnNext = pulse;
    hud.btnCamera = AddCameraButton(right->transform(), {-114, -114}, lobbyCamera);

    engine::Image* hint = ViewKit::Pill("txtMoveTopList", root, "Favourites move to the top of the list!",
                                        {0.5f, 0.5f}, {900, 110}, Theme::kCaptionDark, 42, {0, 500});
    hint->gameObject()->SetActive(false);
    hud.txtMoveTopList = hint->gameObject();
}

void FillUIInGameChallenge(UIInGameChallenge& hud, DeviceCamera* lobbyCamera) {
    engine::Transform* root = hud.transform();
    UiBuild::ClearChildren(root);
    engine::Image* strip = UiBuild::Panel("TopStrip", root, {0.5f, 1.f}, {1080, 200}, Theme::kHudStrip,
                                          {0, -100}, engine::Image::Shape::Rectangle);
    engine::Transform* top = strip->transform();
    hud.btnHome =
        ViewKit::Button("btnHome", top, "HOME", {0.f, 0.5f}, {170, 130}, Colors::kAccent, {114, 0}, 44);
    hud.btnLevel =
        ViewKit::Button("btnLevel", top, "GAMES", {0.f, 0.5f}, {190, 130}, Colors::kAccent, {310, 0}, 42);
    hud.txtLevel = UiBuild::Label("txtLevel", top, "LEVEL 1", {0.5f, 0.5f}, {300, 110}, 64, Colors::kPaper,
                                  true, {70, 0});
    hud.btnSkip =
        ViewKit::Button("btnSkip", top, "▶ SKIP", {1.f, 0.5f}, {220, 130}, Colors::kMint, {-140, 0}, 44);
    BtnCamera* camera = AddCameraButton(root, {-114, -300}, lobbyCamera);
    camera->gameObject()->SetActive(false);
    hud.btnCamera = camera;
}

void FillUIInGame(UIInGame& emoji) {
    engine::Transform* root = emoji.transform();
    UiBuild::ClearChildren(root);
    // Confetti first, so the emoji is drawn over it; the emoji sits high, clear of the end screens.
    for (auto [name, x, seed] :
         {std::tuple{"psConfetti1", 0.25f, 11u}, std::tuple{"psConfetti2", 0.75f, 23u}}) {
        engine::GameObject* spot = UiBuild::Placed(name, root, {x, 0.62f}, {10, 10});
        auto* confetti = spot->AddComponent<UiConfetti>();
        confetti->seed = seed;
        (name == std::string("psConfetti1") ? emoji.psConfetti1 : emoji.psConfetti2) = confetti;
    }
    engine::GameObject* badge = UiBuild::Placed("Emoji", root, {0.5f, 0.82f}, {600, 420});
    auto* popIn = badge->AddComponent<engine::TweenAnimation>();
    popIn->kind = engine::TweenAnimationKind::Scale;
    popIn->from = {0.3f, 0.3f, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.3f;
    popIn->ease = engine::Ease::OutBack;
    popIn->autoPlay = false;  // TurnOnEmoji pops it in
    emoji.aniEmoji = popIn;

    engine::Image* picture = UiBuild::Panel("imgCamThan", badge->transform(), {0.5f, 0.62f}, {300, 300},
                                            Theme::kPaper, {}, engine::Image::Shape::Rectangle);
    picture->raycastTarget = false;
    picture->gameObject()->SetActive(false);
    emoji.imgCamThan = picture;
    auto* fade = badge->AddComponent<engine::TweenAnimation>();
    fade->kind = engine::TweenAnimationKind::Value;
    fade->fromValue = 0;
    fade->toValue = 1;
    fade->duration = 0.3f;
    fade->autoPlay = false;
    engine::Ref<engine::Image> faded(picture);
    fade->onValue = [faded](float alpha) {
        if (faded) faded->color.a = alpha;
    };
    emoji.aniFade = fade;

    engine::Image* face = UiBuild::Panel("Face", badge->transform(), {0.5f, 0.62f}, {280, 280},
                                         Theme::kEmojiFace, {}, engine::Image::Shape::Circle);
    face->raycastTarget = false;
    for (float side : {-1.f, 1.f})
        UiBuild::Panel(side < 0 ? "EyeLeft" : "EyeRight", face->transform(), {0.5f, 0.5f}, {44, 64},
                       Colors::kInk, {side * 58, 40}, engine::Image::Shape::Circle);
    UiBuild::AddSmile("Smile", face->transform(), {0.5f, 0.5f}, {150, 120}, Colors::kInk, {0, -30});
    emoji.objFaceStandIn = face->gameObject();
    engine::Image* pill = ViewKit::Pill("PraisePill", badge->transform(), "GREAT!", {0.5f, 0.12f}, {460, 110},
                                        {0.1f, 0.08f, 0.2f, 0.9f}, 72, {}, Theme::kEmojiFace);
    emoji.txtPraise = pill->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    badge->SetActive(false);  // TurnOnEmoji shows it
}

void FillHuds(UiController& ui, DeviceCamera* lobbyCamera) {
    if (ui.UIInGameNormal) FillUIInGameNormal(*ui.UIInGameNormal, lobbyCamera);
    if (ui.UIInGameChallenge) FillUIInGameChallenge(*ui.UIInGameChallenge, lobbyCamera);
    if (ui.UIEmoji) FillUIInGame(*ui.UIEmoji);
}
