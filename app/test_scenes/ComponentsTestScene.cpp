/*
 * Builds a scene out of small motion, scaling, tutorial, removal and animation components, with
 * buttons to set them off and named probes that report their state. BuildComponentsTest lays out
 * the camera, then the world squares and the HUD section by section, and publishes the probes
 * last, once the objects built up front exist. Buttons and probes do not call each other: they
 * meet through Ref handles to scene objects, or through shared_ptr state where an object is only
 * made on a press. The pool templates are registered first, because the POOL and BURST buttons
 * spawn them by name.
 */
#include "app/test_scenes/ComponentsTestScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/level/CameraShake.h"
#include "core/pool/SimplePool.h"
#include "core/scene_components/CameraMotion.h"
#include "core/scene_components/Movers.h"
#include "core/scene_components/RemovalEffects.h"
#include "core/scene_components/ScreenScalers.h"
#include "core/scene_components/TutorialAids.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleRenderer.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace {
namespace Colors = UiBuild::Colors;

constexpr const char* kPuffTemplate = "components_test_puff";    // pooled, put back by its timer
constexpr const char* kBurstTemplate = "components_test_burst";  // pooled, put back when it stops

// How far the turning objects went in the last frame, in degrees (after every Update has run).
struct TurnRates : Behaviour {
    Ref<Transform> rotated, spun;
    float rotatedStep = 0, spunStep = 0;
    // Measures in LateUpdate so that the turns made in this frame's Update calls are already in
    // the angles. Each object has its own last angle, so the two steps do not mix.
    void LateUpdate() override {
        rotatedStep = Step(rotated, lastRotated_);
        spunStep = Step(spun, lastSpun_);
    }

private:
    // Returns the turn since the previous call and stores the new angle in last. An empty Ref
    // gives 0 and leaves last as it was.
    static float Step(const Ref<Transform>& t, float& last) {
        if (!t) return 0;
        const float now = t->eulerAngles().z;
        // The angle can wrap at a full turn, so the raw difference is brought into -180 to 180.
        // From 359 to 2 the difference is -357, and adding 360 gives the true step of 3; from 1 to
        // 359 it is 358, which becomes -2. A real turn of more than half a circle in one frame
        // would read as a turn the other way.
        float step = now - last;
        while (step < -180) step += 360;
        while (step > 180) step -= 360;
        last = now;
        return step;
    }
    // Both start at 0, so the first step is measured from an unturned object, which is how Square
    // leaves the two objects.
    float lastRotated_ = 0, lastSpun_ = 0;
};

// Calls the follow camera's per-frame step, as the games that own one do.
struct FollowOwner : Behaviour {
    Ref<CameraFollow> follow;
    void Update() override {
        if (follow) follow->UpdateInGame();
    }
};

// Makes a plain world object at z 0, ten units in front of the camera. The position is set as a
// world position even though a parent is given. It returns the renderer, so callers go through
// gameObject() to add the component under test.
SpriteRenderer* Square(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color color,
                       SpriteShape shape = SpriteShape::Rectangle) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition({at.x, at.y, 0});
    auto* look = object->AddComponent<SpriteRenderer>();
    look->size = size;
    look->color = color;
    look->shape = shape;
    return look;
}

// Takes the button's centre in pixels of a 1080 by 1920 canvas and turns it into an anchor
// fraction: {540, 640} becomes {0.5, 0.333}. Buttons are 196 wide, so neighbours in a row need
// centres at least that far apart; X and Y at 250 and 450 leave a gap of 4.
Button* SmallButton(const std::string& name, Transform* canvas, const std::string& caption, Vector2 at) {
    return UiBuild::LabelledButton(name, canvas,
                                   {.caption = caption,
                                    .anchor = {at.x / 1080.f, at.y / 1920.f},
                                    .size = {196, 96},
                                    .color = Colors::kMint,
                                    .captionShare = 0.3f});
}

// Uses the same pixel coordinates as SmallButton. Raycasts are turned off so that the text does
// not catch presses or drags meant for what lies behind it.
void Caption(const std::string& name, Transform* canvas, const std::string& text, Vector2 at,
             float width = 1040) {
    UiBuild::Label(name, canvas,
                   {.text = text,
                    .anchor = {at.x / 1080.f, at.y / 1920.f},
                    .size = {width, 50},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;
}

// Objects the pool handed out, each once however often it was reused; how many are out now.
void Note(std::vector<Ref<GameObject>>& spawned, GameObject* object) {
    // The pool can hand out an object it has given before, and a second entry for it would make
    // ActiveSpawns count it twice. Entries whose object is gone compare as null and so do not
    // match a new one.
    for (const auto& known : spawned)
        if (known.get() == object) return;
    spawned.emplace_back(object);
}

// Takes being active in the hierarchy as the sign that an object is out of the pool. Entries that
// are inactive or gone add nothing but stay in the list, since an inactive one may be handed out
// again.
double ActiveSpawns(const std::vector<Ref<GameObject>>& spawned) {
    int active = 0;
    for (const auto& object : spawned)
        if (object && object->activeInHierarchy()) ++active;
    return active;
}

// Has to run before the first Spawn of either name. The builders capture nothing and set up only
// the root they are given, so any number of copies can be made from them.
void RegisterTemplates() {
    Templates::Register(kPuffTemplate, [](GameObject& root) {
        auto* look = root.AddComponent<SpriteRenderer>();
        look->size = {0.8f, 0.8f};
        look->shape = SpriteShape::Circle;
        look->color = Color::FromHex(0xB39DDB);
        auto* timer = root.AddComponent<AutoDestructor>();
        // Sends the puff back to the pool when its timer runs out; the DESTROY and HIDE sections
        // use the same component with other endings.
        timer->typeDestroy = AutoDestructor::TypeDestroy::PutToPool;
    });
    Templates::Register(kBurstTemplate, [](GameObject& root) {
        ParticleSystem* burst = AddWorldParticles(&root);
        // The burst must end by itself, because its return to the pool waits for the particles to
        // stop. With loop on it would stay out for good.
        burst->loop = false;
        burst->duration = 0.6f;
        // 40 a second for 0.6 seconds makes about 24 particles, and the last of them fade 0.5
        // seconds later, so a burst is over after roughly 1.1 seconds.
        burst->rateOverTime = 40;
        burst->startLifetime = 0.5f;
        burst->startSpeed = {1.5f, 3};
        burst->startSize = {0.15f, 0.3f};
        burst->startColor = ParticleColor::OneOf({Color::FromHex(0xFFB74D), Color::FromHex(0xFFF176)});
        burst->colorOverLifetime = Gradient::FadeOut();
        // A fixed seed in place of a random one makes the particles repeat from run to run, which
        // a scripted check can rely on.
        burst->useAutoRandomSeed = false;
        burst->randomSeed = 5;
        root.AddComponent<AutoDestructorFX>();
    });
}

void BuildComponentsTest(Scene&) {
    // Lives until the function returns, so everything created below is made inside this one scope.
    BuildScope scope;
    RegisterTemplates();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 10;  // 96 canvas pixels a unit, the origin at the canvas centre
    camera->backgroundColor = Color::FromHex(0x263238);
    auto* shake = cameraObject->AddComponent<CameraShake>();

    // With the camera at rest, world point (x, y) lies at canvas pixel (540 + 96x, 960 + 96y).
    // That is how the squares are lined up with their captions: (1.2, 2) lands at about (655,
    // 1152), below the scalers caption at 1290. Move a square and its caption together.
    GameObject* world = GameObject::Create("ComponentsWorld");
    Transform* w = world->transform();
    GameObject* hud = UiBuild::CanvasRoot("ComponentsHud", 0);
    Transform* canvas = hud->transform();
    UiBuild::Label("txtTitle", canvas,
                   {.text = "SCENE COMPONENTS",
                    .anchor = {0.5f, 0.97f},
                    .size = {1000, 80},
                    .fontSize = Theme::TextSize::kHeading,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;

    // ---- movers: a sideways drag, an upright drag (one free at a time), the sliding side panel
    Caption("txtMovers", canvas, "MOVERS: DRAG ANYWHERE, X OR Y; SLIDE", {540, 1790});
    auto* dragX = Square("dragX", w, {0, 7.6f}, {0.9f, 0.9f}, Color::FromHex(0xFF8A65))
                      ->gameObject()
                      ->AddComponent<MoveLeftRight>();
    auto* dragY = Square("dragY", w, {-4.6f, 5}, {0.9f, 0.9f}, Color::FromHex(0x4FC3F7))
                      ->gameObject()
                      ->AddComponent<MoveUpDown>();
    // Gives the square 1.4 units of travel each way from its start at 5.
    dragY->limitDown = 3.6f;
    dragY->limitUp = 6.4f;
    // Both movers react to a drag anywhere, so one has to be stopped. The sideways one is left
    // free at the start, and the X and Y buttons below always free one and stop the other.
    dragY->SetStopMove(true);
    Ref<MoveLeftRight> dragXRef(dragX);
    Ref<MoveUpDown> dragYRef(dragY);
    SmallButton("btnDragX", canvas, "X", {250, 1300})->onClick.AddListener([dragXRef, dragYRef] {
        dragXRef->SetStopMove(false);
        dragYRef->SetStopMove(true);
    });
    SmallButton("btnDragY", canvas, "Y", {450, 1300})->onClick.AddListener([dragXRef, dragYRef] {
        dragXRef->SetStopMove(true);
        dragYRef->SetStopMove(false);
    });
    // The holder hangs from the right edge: its centre is 230 left of it and it is 420 wide, so 20
    // pixels stay free beside it. It remains still and gives the card a fixed origin to slide
    // from.
    Image* side = UiBuild::Panel(
        "sidePanel", canvas,
        {.anchor = {1, 1530 / 1920.f}, .size = {420, 150}, .offset = {-230, 0}, .color = Colors::kPaper});
    // What slides is the panel's card, at x 0 of its holder in place and at -246 slid left.
    Image* card = UiBuild::Panel("card", side->transform(), {.size = {420, 150}, .color = Colors::kPaper});
    // The holder is made invisible and deaf to presses, so only the card is seen and the holder
    // does not block the place the card has left.
    side->color = Color{0, 0, 0, 0};
    side->raycastTarget = false;
    auto* panel = side->gameObject()->AddComponent<UILeftMove>();
    // The card is both what moves and what changes its picture, and the panel_x and panel_look
    // probes read those two things back from it.
    panel->pointMove = card->transform();
    panel->imgBG = card;
    panel->spriteMove = {"panel_in", "panel_left"};
    // The button is a child of the card, so it travels with it and can be pressed again in either
    // place.
    panel->btnMove = UiBuild::LabelledButton(
        "btnMove", card->transform(), {.caption = "SLIDE", .size = {200, 100}, .color = Colors::kAccent});

    // ---- scalers: each scales itself once at start on screens taller than 16:9
    Caption("txtScalers", canvas, "SCALERS: FOLLOW, SCREEN, FRUIT", {800, 1290}, 460);
    // The three squares start with the same size and no scale of their own, so the scale probes
    // show just what each component did. On a 1080 by 1920 screen, exactly 16:9, none should
    // change; 1080 by 2400 has a ratio of 2.22 against 1.78 and is tall enough to set them off.
    auto* scaleFollow = Square("scaleFollow", w, {1.2f, 2.f}, {1, 1}, Color::FromHex(0xAED581));
    scaleFollow->gameObject()->AddComponent<ScaleFollowScreen>();
    auto* scaleScreen = Square("scaleScreen", w, {2.7f, 2.f}, {1, 1}, Color::FromHex(0xFFD54F));
    scaleScreen->gameObject()->AddComponent<ScaleNguocScreen>();
    auto* scaleFruit = Square("scaleFruit", w, {4.2f, 2.f}, {1, 1}, Color::FromHex(0xF06292));
    scaleFruit->gameObject()->AddComponent<ScaleNguocFruit>();

    // ---- tutorial aids: a hand on its path, a delayed show, a blinker, a finger effect
    Caption("txtTutorial", canvas, "TUTORIAL: HAND, DELAY, BLINK, FINGER", {290, 1160}, 540);
    // Makes an empty 10 by 10 object that serves only as a place on the hand's path, in the same
    // pixel coordinates as the buttons.
    auto point = [canvas](const std::string& name, Vector2 at) {
        return UiBuild::Placed(name, canvas, {.anchor = {at.x / 1080.f, at.y / 1920.f}, .size = {10, 10}})
            ->transform();
    };
    // This aid and the two after it sit on the canvas object, which stays active, while the
    // objects they show, hide or move are separate ones.
    auto* tutHand = canvas->gameObject()->AddComponent<TutHand>();
    // The path runs 290 pixels to the right and then 100 up. The order of this list is also the
    // numbering that the hand_at probe reports.
    tutHand->listTransPoint = {point("handPoint0", {110, 960}), point("handPoint1", {400, 960}),
                               point("handPoint2", {400, 1060})};
    // Placed on the first path point, so the hand is at point 0 before it begins to move.
    Image* hand = UiBuild::Panel("hand", canvas,
                                 {.anchor = {110 / 1080.f, 960 / 1920.f},
                                  .size = {60, 60},
                                  .color = Color::FromHex(0xFFCC80),
                                  .shape = Image::Shape::Circle});
    hand->raycastTarget = false;
    tutHand->transHands = hand->transform();
    tutHand->delay = 0.2f;

    auto* tutMove = canvas->gameObject()->AddComponent<TutMove>();
    Text* shown = UiBuild::Label("txtShownLater", canvas,
                                 {.text = "SHOWN",
                                  .anchor = {560 / 1080.f, 1050 / 1920.f},
                                  .size = {200, 60},
                                  .fontSize = Theme::TextSize::kSmall,
                                  .color = Color::FromHex(0xFFF59D),
                                  .bold = true});
    // Hidden from the start, so shown_later reads 0 until the LATER button has called TurnOn and
    // the delay has passed.
    shown->gameObject()->SetActive(false);
    tutMove->objMove = shown->gameObject();
    Ref<TutMove> tutMoveRef(tutMove);
    SmallButton("btnTutMove", canvas, "LATER", {560, 960})->onClick.AddListener([tutMoveRef] {
        tutMoveRef->TurnOn();
    });

    auto* striking = canvas->gameObject()->AddComponent<TutStriking>();
    Image* blink1 = UiBuild::Panel("objTut1", canvas,
                                   {.anchor = {740 / 1080.f, 1000 / 1920.f},
                                    .size = {70, 70},
                                    .color = Color::FromHex(0x81C784),
                                    .shape = Image::Shape::Circle});
    Image* blink2 = UiBuild::Panel("objTut2", canvas,
                                   {.anchor = {820 / 1080.f, 1000 / 1920.f},
                                    .size = {70, 70},
                                    .color = Color::FromHex(0xE57373),
                                    .shape = Image::Shape::Circle});
    // The pair starts with the first lit and the second dark, so the blink probe begins at "1".
    blink2->gameObject()->SetActive(false);
    striking->objTut1 = blink1->gameObject();
    striking->objTut2 = blink2->gameObject();

    GameObject* fingerObject =
        UiBuild::Placed("fxFinger", canvas, {.anchor = {960 / 1080.f, 1040 / 1920.f}, .size = {10, 10}});
    ParticleSystem* fingerFx = AddUIParticles(fingerObject);
    // Together with the zero rate below, this keeps the effect empty until the button is pressed:
    // the particles come only from the Emit call there.
    fingerFx->playOnAwake = false;
    fingerFx->loop = false;
    fingerFx->duration = 0.3f;
    fingerFx->rateOverTime = 0;
    // Speeds and sizes here are on the canvas's pixel scale, not in world units: 150 to 300, where
    // the pooled burst in the world uses 1.5 to 3.
    fingerFx->startSpeed = {150, 300};
    fingerFx->startLifetime = 0.6f;
    fingerFx->startSize = {14, 24};
    fingerFx->startColor = ParticleColor::OneOf({Color::FromHex(0xFFF176)});
    fingerFx->colorOverLifetime = Gradient::FadeOut();
    fingerFx->useAutoRandomSeed = false;
    fingerFx->randomSeed = 9;
    auto* finger = fingerObject->AddComponent<FingerTut>();
    finger->fx = fingerFx;
    Ref<FingerTut> fingerRef(finger);
    Ref<ParticleSystem> fingerFxRef(fingerFx);
    SmallButton("btnFinger", canvas, "FINGER", {960, 960})->onClick.AddListener([fingerRef, fingerFxRef] {
        // PlayFx goes through the component under test, and then 20 particles are added by hand.
        // They live 0.6 seconds, so finger_particles rises and falls back to 0 soon after a press.
        fingerRef->PlayFx();
        fingerFxRef->Emit(20);  // the burst its animation would give
    });

    // ---- cameras and motion
    Caption("txtMotion", canvas, "MOTION: TURN, SPIN, BILLBOARD, PRESET, FOLLOW, SHAKE", {540, 860});
    auto* turned = Square("rotateObj", w, {-4.2f, -2.f}, {1, 1}, Color::FromHex(0x9575CD));
    auto* rotate = turned->gameObject()->AddComponent<RotateObject>();
    rotate->rotateObj = turned->transform();
    // This speed and the spinner's 120 are both below half a turn, the most that TurnRates can
    // measure in one frame without mistaking the direction.
    rotate->mySpeed = {0, 0, 3};  // degrees a frame
    auto* spun = Square("spinner", w, {-2.4f, -2.f}, {1, 1}, Color::FromHex(0x4DB6AC));
    spun->gameObject()->AddComponent<Spinner>()->rotationSpeed = {0, 0, 120};
    // Tall and narrow, so that its turn is easy to see when TILT rolls the camera; billboard_z
    // reports its angle.
    auto* billboard = Square("billboard", w, {-0.6f, -2.f}, {0.5f, 1.4f}, Color::FromHex(0xFFF176));
    billboard->gameObject()->AddComponent<LookAtCamera>()->mainCamera = cameraObject->transform();
    auto* posed = Square("presetObj", w, {1.2f, -2.f}, {0.9f, 0.9f}, Color::FromHex(0xFF8A65));
    auto* preset = posed->gameObject()->AddComponent<PresetPositioner>();
    // The same place Square was given, so taking the pose changes only the angle, to 45. NUDGE
    // moves it away later and PRESET brings it back here.
    preset->presetPosition = {1.2f, -2.f, 0};
    preset->presetRotation = {0, 0, 45};
    preset->presetScale = {1, 1, 1};
    preset->canSet = true;
    preset->OnEnable();  // enabled before its fields were set: take the pose now
    auto* followed = Square("followTarget", w, {3, -2.f}, {0.4f, 0.4f}, Color::FromHex(0x90A4AE));
    auto* follower =
        Square("follower", w, {4.4f, -2.f}, {0.9f, 0.9f}, Color::FromHex(0x64B5F6), SpriteShape::Circle);
    auto* follow = follower->gameObject()->AddComponent<CameraFollow>();
    follow->target = followed->transform();
    follow->distance = 10;
    // The follow component gets its step from its owner, so this driver is added to the world
    // object; without it the follower would not be stepped in this scene.
    world->AddComponent<FollowOwner>()->follow = follow;

    Ref<CameraShake> shakeRef(shake);
    Ref<Transform> cameraRef(cameraObject->transform());
    Ref<Transform> posedRef(posed->transform());
    Ref<Transform> followedRef(followed->transform());
    SmallButton("btnShake", canvas, "SHAKE", {110, 640})->onClick.AddListener([shakeRef] {
        shakeRef->Shake();
    });
    // The flag is held through a shared_ptr because the listener is a lambda that cannot change
    // its own captured copies, and every copy of it must see the same state.
    auto tilted = std::make_shared<bool>(false);
    SmallButton("btnTilt", canvas, "TILT", {320, 640})->onClick.AddListener([cameraRef, tilted] {
        *tilted = !*tilted;
        // Sets the whole angle instead of adding to it, so presses switch between exactly 20 and 0
        // with no drift.
        cameraRef->SetLocalEulerAngles({0, 0, *tilted ? 20.f : 0.f});
    });
    SmallButton("btnNudge", canvas, "NUDGE", {540, 640})->onClick.AddListener([posedRef] {
        // Each press adds to the current place: x goes from 1.2 to 2.7 and then to 4.2. The angle
        // is cleared as well, so that PRESET has both a place and a turn to restore.
        posedRef->SetPosition(posedRef->position() + Vector3{1.5f, 0.8f, 0});
        posedRef->SetLocalEulerAngles({0, 0, 0});
    });
    SmallButton("btnPreset", canvas, "PRESET", {750, 640})->onClick.AddListener([posedRef] {
        // Switching the object off and on makes the component's OnEnable run again, and that is
        // where it takes the preset pose.
        posedRef->gameObject()->SetActive(false);
        posedRef->gameObject()->SetActive(true);
    });
    SmallButton("btnFollow", canvas, "FOLLOW", {960, 640})->onClick.AddListener([followedRef] {
        // Only the depth changes, by 5 more on each press, so nothing shows on an orthographic
        // camera; compare follow_z with follow_target_z to see the follower react.
        Vector3 at = followedRef->position();
        followedRef->SetPosition({at.x, at.y, at.z + 5});
    });

    // ---- removal and effects
    Caption("txtRemoval", canvas, "REMOVAL: HIDE, POOL, DESTROY, BURST, SCROLL, FORWARD", {540, 565});
    auto* hidden = Square("hideLater", w, {-4.4f, -5.f}, {0.9f, 0.9f}, Color::FromHex(0xE57373));
    // Hidden before the timer component is added, because the timer starts with the object being
    // shown. Added to a visible square, it would run out without any press of HIDE.
    hidden->gameObject()->SetActive(false);
    hidden->gameObject()->AddComponent<AutoDestructor>();  // hides itself 1.5 s after it shows
    Ref<GameObject> hiddenRef(hidden->gameObject());
    SmallButton("btnHide", canvas, "HIDE", {110, 360})->onClick.AddListener([hiddenRef] {
        hiddenRef->SetActive(true);
    });

    // Shared between the button, which adds to the list, and the pool_active probe, which counts
    // it. Both must hold the same list, not copies of it.
    auto puffs = std::make_shared<std::vector<Ref<GameObject>>>();
    SmallButton("btnPool", canvas, "POOL", {320, 360})->onClick.AddListener([puffs] {
        // A failed spawn gives null and is passed over, so the list holds only real objects.
        if (GameObject* puff = SimplePool::Spawn(kPuffTemplate, {-2.4f, -5.f, 0}, Quaternion::identity()))
            Note(*puffs, puff);
    });

    Ref<Transform> worldRef(w);
    // A shared slot is needed because the square does not exist until the press, while the
    // destroy_exists probe is set up now. Each press puts its new square in the slot, so the probe
    // follows only the latest one.
    auto doomed = std::make_shared<Ref<GameObject>>();
    SmallButton("btnDestroy", canvas, "DESTROY", {540, 360})->onClick.AddListener([worldRef, doomed] {
        SpriteRenderer* look =
            Square("destroyLater", worldRef.get(), {-0.6f, -5.f}, {0.9f, 0.9f}, Color::FromHex(0xA1887F));
        // Its timer starts as it is added; what it does is read when it runs out.
        look->gameObject()->AddComponent<AutoDestructor>()->typeDestroy =
            AutoDestructor::TypeDestroy::Destroy;
        *doomed = look->gameObject();
    });

    // Works as the puffs list does, but for the bursts, and is read by burst_active.
    auto bursts = std::make_shared<std::vector<Ref<GameObject>>>();
    SmallButton("btnBurst", canvas, "BURST", {750, 360})->onClick.AddListener([bursts] {
        // It plays as it comes out of the pool, and goes back when it has stopped.
        if (GameObject* burst = SimplePool::Spawn(kBurstTemplate, {1.2f, -5.f, 0}, Quaternion::identity()))
            Note(*bursts, burst);
    });

    auto* scrolled = Square("scrollUV", w, {3, -5.f}, {1.2f, 1.2f}, Color::white());
    // A picture is needed here: sliding the texture would not show on a plain coloured square.
    // White leaves the picture's own colours unchanged.
    scrolled->sprite = "ui/star_lit";
    scrolled->gameObject()->AddComponent<AutoScrollUV>()->scrollSpeed = {0.5f, 0};

    GameObject* forwardObject = GameObject::Create("fastForward", w);
    forwardObject->transform()->SetPosition({4.6f, -5.f, 0});
    // Switched off before its components are added, so that nothing plays during the build, and
    // target and fastForwardTime are already set when FORWARD first enables it.
    forwardObject->SetActive(false);
    ParticleSystem* fountain = AddWorldParticles(forwardObject);
    // 25 a second living 1.2 seconds settles at about 30 particles. Skipping 2 seconds is longer
    // than one lifetime, so a fountain that was fast-forwarded opens at about that number instead
    // of growing from none.
    fountain->rateOverTime = 25;
    fountain->startLifetime = 1.2f;
    fountain->startSpeed = {1, 2.5f};
    fountain->startSize = {0.12f, 0.25f};
    fountain->gravityModifier = 2;
    fountain->startColor = ParticleColor::OneOf({Color::FromHex(0x4FC3F7), Color::FromHex(0xB3E5FC)});
    fountain->useAutoRandomSeed = false;
    fountain->randomSeed = 4;
    auto* forward = forwardObject->AddComponent<ParticleSystemFForward>();
    forward->target = fountain;
    forward->fastForwardTime = 2;
    Ref<GameObject> forwardRef(forwardObject);
    SmallButton("btnForward", canvas, "FORWARD", {960, 360})->onClick.AddListener([forwardRef] {
        // Each press flips the object, so every second press is a fresh start for the
        // fast-forward.
        forwardRef->SetActive(!forwardRef->activeSelf());
    });

    // ---- skeletons started at random points, and an animator driven through its overrider
    Caption("txtAnimation", canvas, "ANIMATION: RANDOM START, OVERRIDER", {540, 270});
    std::array<Ref<UiSkeleton>, 3> figures;
    for (size_t i = 0; i < figures.size(); ++i) {
        // The centres fall at x 120, 290 and 460; at 150 wide that leaves 20 pixels between
        // figures.
        GameObject* object = UiBuild::Placed(
            "figure" + std::to_string(i), canvas,
            {.anchor = {(120 + 170 * static_cast<float>(i)) / 1080.f, 140 / 1920.f}, .size = {150, 170}});
        object->transform()->SetLocalScale({0.4f, 0.4f, 1});  // the bag's rig is drawn at its own size
        auto* figure = object->AddComponent<UiSkeleton>();
        figure->SetRig("blind_bag");
        // Guarded because a skeleton without a state cannot play. The idle goes on track 0, the
        // track that figures_apart reads, and it is set before RandomTrackTime is added, so there
        // is something to shift.
        if (figure->state()) figure->state()->SetAnimation(0, "idle", true);
        object->AddComponent<RandomTrackTime>()->skeleton = figure;
        figures[i] = figure;
    }
    Image* badge = UiBuild::Panel("badge", canvas,
                                  {.anchor = {930 / 1080.f, 140 / 1920.f},
                                   .size = {130, 130},
                                   .color = Color::FromHex(0xFFD54F),
                                   .shape = Image::Shape::Circle});
    badge->raycastTarget = false;
    auto* animator = badge->gameObject()->AddComponent<Animator>();
    animator->SetController("test_pulse");
    auto* overrider = badge->gameObject()->AddComponent<AnimatorOverrider>();
    overrider->playerAnim = animator;
    Ref<AnimatorOverrider> overriderRef(overrider);
    // The trigger goes to the overrider, not to the animator, so a pulse on the badge shows that
    // the overrider passes it on.
    SmallButton("btnPulse", canvas, "PULSE", {740, 140})->onClick.AddListener([overriderRef] {
        overriderRef->SetTrigger("Pulse");
    });

    // ---- what a player reads off the screen, for scripts
    GameObject* owner = hud;
    // An object that is gone reads as 0, the same as one standing at x 0, so a script should not
    // take 0 as proof that the object is there.
    auto x = [](const Ref<Transform>& t) -> ProbeValue { return t ? t->position().x : 0.0; };
    Ref<Transform> dragXT(dragX->transform()), dragYT(dragY->transform());
    Ref<Transform> sideT(card->transform()), handT(hand->transform());
    Probes::Publish(*owner, "drag_x", [x, dragXT] { return x(dragXT); });
    Probes::Publish(*owner, "drag_y", [dragYT] { return ProbeValue{dragYT ? dragYT->position().y : 0.0}; });
    Probes::Publish(*owner, "panel_x",
                    [sideT] { return ProbeValue{sideT ? sideT->localPosition().x : 0.0}; });
    Ref<Image> sideImage(card);
    Probes::Publish(*owner, "panel_look",
                    [sideImage] { return ProbeValue{sideImage ? sideImage->sprite : ""}; });
    for (auto [name, look] : {std::pair{"scale_follow", scaleFollow}, std::pair{"scale_screen", scaleScreen},
                              std::pair{"scale_fruit", scaleFruit}}) {
        // A new Ref for each turn of the loop, so each of the three probes keeps its own square.
        Ref<Transform> t(look->transform());
        Probes::Publish(*owner, name, [t] { return ProbeValue{t ? t->localScale().x : 0.0}; });
    }
    // The point of its path the hand is at (within a few pixels), -1 between them.
    std::vector<Ref<Transform>> handPoints(tutHand->listTransPoint.begin(), tutHand->listTransPoint.end());
    Probes::Publish(*owner, "hand_at", [handT, handPoints] {
        for (size_t i = 0; i < handPoints.size(); ++i) {
            const Vector3 d = handT->position() - handPoints[i]->position();
            // 36 is 6 squared, which saves a square root: an offset of (3, 4) gives 25 and counts
            // as at the point, while (5, 4) gives 41 and does not. Depth is left out. The points
            // are at least 100 pixels apart, so no more than one can match.
            if (d.x * d.x + d.y * d.y < 36) return ProbeValue{static_cast<double>(i)};
        }
        return ProbeValue{-1.0};
    });
    Ref<GameObject> shownRef(shown->gameObject()), blink1Ref(blink1->gameObject()),
        blink2Ref(blink2->gameObject());
    Probes::Publish(*owner, "shown_later",
                    [shownRef] { return ProbeValue{shownRef->activeSelf() ? 1.0 : 0.0}; });
    Probes::Publish(*owner, "blink", [blink1Ref, blink2Ref] {
        return ProbeValue{blink1Ref->activeSelf() ? (blink2Ref->activeSelf() ? "both" : "1")
                                                  : (blink2Ref->activeSelf() ? "2" : "none")};
    });
    Probes::Publish(*owner, "finger_particles",
                    [fingerFxRef] { return ProbeValue{static_cast<double>(fingerFxRef->particleCount())}; });
    // The camera rests at 0, 0, so any other value in this probe or the next means that a shake is
    // moving it.
    Probes::Publish(*owner, "camera_x", [cameraRef] { return ProbeValue{cameraRef->localPosition().x}; });
    Probes::Publish(*owner, "camera_y", [cameraRef] { return ProbeValue{cameraRef->localPosition().y}; });
    Probes::Publish(*owner, "camera_tilt", [cameraRef] { return ProbeValue{cameraRef->eulerAngles().z}; });
    Ref<Transform> turnedT(turned->transform()), spunT(spun->transform()), billboardT(billboard->transform());
    auto* rates = world->AddComponent<TurnRates>();
    rates->rotated = turnedT;
    rates->spun = spunT;
    Ref<TurnRates> ratesRef(rates);
    Probes::Publish(*owner, "rotate_step", [ratesRef] { return ProbeValue{ratesRef->rotatedStep}; });
    Probes::Publish(*owner, "spinner_step", [ratesRef] { return ProbeValue{ratesRef->spunStep}; });
    Probes::Publish(*owner, "billboard_z", [billboardT] { return ProbeValue{billboardT->eulerAngles().z}; });
    Probes::Publish(*owner, "preset_x", [posedRef] { return ProbeValue{posedRef->position().x}; });
    Probes::Publish(*owner, "preset_z_angle", [posedRef] { return ProbeValue{posedRef->eulerAngles().z}; });
    Ref<Transform> followerT(follower->transform());
    Probes::Publish(*owner, "follow_z", [followerT] { return ProbeValue{followerT->position().z}; });
    Probes::Publish(*owner, "follow_target_z",
                    [followedRef] { return ProbeValue{followedRef->position().z}; });
    Probes::Publish(*owner, "hide_shown",
                    [hiddenRef] { return ProbeValue{hiddenRef->activeSelf() ? 1.0 : 0.0}; });
    Probes::Publish(*owner, "pool_active", [puffs] { return ProbeValue{ActiveSpawns(*puffs)}; });
    // Asks the pool itself instead of the puffs list, so pool_active and pool_idle are two
    // independent views of the same objects.
    Probes::Publish(*owner, "pool_idle",
                    [] { return ProbeValue{static_cast<double>(SimplePool::GetStackCount(kPuffTemplate))}; });
    // Reads 0 before the first press, when the slot is empty, and also once destruction has been
    // asked for, even if the object is still there until it is carried out.
    Probes::Publish(*owner, "destroy_exists",
                    [doomed] { return ProbeValue{*doomed && !(*doomed)->IsDestroyPending() ? 1.0 : 0.0}; });
    Probes::Publish(*owner, "burst_active", [bursts] { return ProbeValue{ActiveSpawns(*bursts)}; });
    Ref<SpriteRenderer> scrolledRef(scrolled);
    Probes::Publish(*owner, "scroll_x", [scrolledRef] { return ProbeValue{scrolledRef->textureOffset.x}; });
    Ref<ParticleSystem> fountainRef(fountain);
    // Reads 0 while the object is off, whatever particles the system may still hold from its last
    // run.
    Probes::Publish(*owner, "forward_particles", [fountainRef, forwardRef] {
        return ProbeValue{forwardRef->activeSelf() ? static_cast<double>(fountainRef->particleCount()) : 0.0};
    });
    // The least gap between two figures' places in their idle (seconds): above 0 when none moves in
    // step with another.
    Probes::Publish(*owner, "figures_apart", [figures] {
        std::vector<double> times;
        for (const auto& figure : figures) {
            TrackEntry* entry = figure && figure->state() ? figure->state()->GetCurrent(0) : nullptr;
            // One figure without a running track makes the whole answer -1, which cannot be
            // mistaken for a gap, since gaps are 0 or more.
            if (!entry) return ProbeValue{-1.0};
            // Track time is folded into one round of the idle: 5.5 seconds in a 2 second idle
            // becomes 1.5. The lower bound on the duration keeps fmod from dividing by zero.
            times.push_back(std::fmod(entry->trackTime(), std::max(entry->duration(), 1e-3f)));
        }
        // Starts above any real gap, then every pair is compared once. Places of 0.2, 0.9 and 1.1
        // have gaps of 0.7, 0.9 and 0.2, so 0.2 is returned.
        double least = 1e9;
        for (size_t a = 0; a < times.size(); ++a)
            for (size_t b = a + 1; b < times.size(); ++b)
                least = std::min(least, std::fabs(times[a] - times[b]));
        return ProbeValue{least};
    });
}
}  // namespace

// Must be called before the scene is loaded by its key; it only stores the builder and creates no
// objects.
void RegisterComponentsTestScene() {
    SceneManager::RegisterScene(kComponentsTestSceneKey, BuildComponentsTest);
}
