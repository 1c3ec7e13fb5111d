// The singing block's scene: the piece on its bounce holder at the origin, seen from behind and to the
// left through the scene's own perspective camera; the road mover carrying an authored road or the
// random builder; the sensor behind the piece that clears passed gates; and on the canvas the level
// line, the prompt, the height gauge, the microphone warning, the tap hint, the back button and the
// mode chooser.
#include "games/voice/singing_block/SingingBlockScenes.h"

#include "core/catalogue/ListLevels.h"
#include "core/scene_components/CameraMotion.h"
#include "core/sound/SoundAll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "games/common/SceneKit.h"
#include "games/common/Shapes.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/singing_block/DoReMiManager.h"
#include "games/voice/singing_block/SingingBlockData.h"
#include "games/voice/singing_block/SkinManager.h"
#include "games/voice/singing_block/TutDoreMi.h"
#include "services/microphone/MicrophoneInput.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/UIGameWin.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
namespace Colors = UiBuild::Colors;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_DOREMI;
constexpr float kHalfGap = 0.75f;  // a gate's hole reaches this far above and below its note
// The upper edge shared by the high box and the pillars. For the highest note, 7, the hole ends at
// 7.75, which leaves an upper box 1.75 high.
constexpr float kGateTop = 9.5f;
constexpr float kGround = -0.5f;
// Gates stand 8 units apart, so each trigger lies 3 units past the gate before it: the note
// changes only after the previous hole is behind the piece.
constexpr float kWallAhead = 5;  // the note trigger stands this far before its gate
// The tutorial sorts one below this, so the chooser covers it when both are open.
constexpr int kChooserSorting = 30;
const Color kGateColor = Color::FromHex(0xF26B5B);
const Color kPillarColor = Color::FromHex(0xF6E7C8);
const Color kRoadColor = Color::FromHex(0x7A9CC6);

// One copy shared by the scene builder and BuildHud. BuildSingingBlockScene refills it at every
// build, so it must run before anything reads the texts from here.
SingingBlockData& Data() {
    static SingingBlockData data;
    return data;
}

// These three name helpers tie registration to use: RegisterTemplates and the lists filled in
// BuildSingingBlockScene call them with the same index, so a changed name stays in step on both
// sides.
std::string RoadTemplate(int i) {
    return "SingingBlock/Road" + std::to_string(i);
}
std::string KaraokeTemplate(int i) {
    return "SingingBlock/Karaoke" + std::to_string(i);
}
std::string PieceTemplate(int i) {
    return "SingingBlock/Piece" + std::to_string(i);
}

enum class Themed { None, Road, Pillar };

// Returns a material owned by the SkinManager, or null when there is no manager or skins yet, or
// the block is not themed. Null tells Block to use the plain colour, so the manager has to be in
// place before themed blocks are built.
engine::Material* ThemeMaterial(Themed themed) {
    SkinManager* skins = DoReMiManager::Ins ? DoReMiManager::Ins->skinManager.get() : nullptr;
    if (!skins || themed == Themed::None) return nullptr;
    return themed == Themed::Road ? skins->matRoad.get() : skins->matPillar.get();
}

// The common builder for visible boxes and invisible triggers. A colour with zero alpha gets no
// renderer at all, which is how walls, finishes, markers and the sensor exist only as colliders.
// The collider takes the same size as the mesh, so what is seen and what is touched agree.
GameObject* Block(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Color color,
                  const std::string& tag = {}, bool collider = false, Themed themed = Themed::None) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(center);
    if (color.a > 0) {
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Box(size);
        // Themed blocks point at the one shared material, so recolouring that material changes
        // every gate and road already built.
        if (engine::Material* shared = ThemeMaterial(themed))
            renderer->sharedMaterial = engine::Ref<engine::Material>(shared);
        else
            renderer->material().SetColor("_BaseColor", color);
    }
    if (!tag.empty()) object->tag = tag;
    if (collider) {
        auto* box = object->AddComponent<engine::BoxCollider3D>();
        box->size = size;
        // Triggers report contact without pushing the piece or the road.
        box->isTrigger = true;
    }
    return object;
}

// A gate at local z: a box below and above the hole at the note, two pillars, the note trigger ahead,
// the floor that leads to it and the Christmas sock on its pillar (hidden).
SkinNot* BuildGate(Transform* parent, float z, int note) {
    GameObject* gate = GameObject::Create("Gate" + std::to_string(note), parent);
    gate->transform()->SetLocalPosition({0, 0, z});
    auto* skin = gate->AddComponent<SkinNot>();
    const float h = static_cast<float>(note);
    // For note 4 the low box runs from -0.5 to 3.25, so it is 3.75 high and centred at 1.375; the
    // high box runs from 4.75 to 9.5.
    const float lowTop = h - kHalfGap;
    // A box needs a positive height. Note 1 still passes, with its low box reaching from -0.5 to
    // 0.25.
    if (lowTop > kGround)
        Block("BoxLow", gate->transform(), {0, (kGround + lowTop) / 2, 0}, {3, lowTop - kGround, 0.6f}, kGateColor,
              "BoxCheckItem", true);
    const float highBottom = h + kHalfGap;
    Block("BoxHigh", gate->transform(), {0, (highBottom + kGateTop) / 2, 0}, {3, kGateTop - highBottom, 0.6f},
          kGateColor, "BoxCheckItem", true);
    for (float x : {-1.75f, 1.75f})
        Block("Pillar", gate->transform(), {x, (kGround + kGateTop) / 2, 0}, {0.5f, kGateTop - kGround, 0.7f},
              kPillarColor, {}, false, Themed::Pillar);
    // Centred at 4 and 12 high, the trigger spans -2 to 10, so it meets the piece at any height
    // from 0 to 8. It uses an alpha of zero to stay unseen.
    GameObject* wall = Block("Wall", gate->transform(), {0, 4, -kWallAhead}, {3, 12, 0.2f}, Color{0, 0, 0, 0}, "Wall", true);
    // The trigger carries the note of the gate behind it, so the target is known before the hole
    // arrives.
    wall->AddComponent<ObjCheckVoice>()->numVoice = note;
    // The floor reaches from the gate back 8 units, the gate spacing, so the floors of
    // neighbouring gates meet edge to edge. Its centre lies 0.1 under the ground height, which
    // puts its top face exactly on it.
    GameObject* floor = Block("Floor", gate->transform(), {0, kGround - 0.1f, -4}, {3.4f, 0.2f, 8}, kRoadColor, {}, false, Themed::Road);
    auto* mat = floor->AddComponent<MatChange>();
    mat->objectRenderer = floor->GetComponent<engine::MeshRenderer>();
    GameObject* sock = Block("objSock", gate->transform(), {1.75f, kGateTop + 0.4f, 0}, {0.4f, 0.7f, 0.3f},
                             Color::FromHex(0xD32F2F));
    // The sock starts hidden, and the SkinNot keeps the pointer through which it can be shown
    // later.
    sock->SetActive(false);
    skin->objSock = sock;
    return skin;
}

GameObject* BuildFinish(Transform* parent, float z) {
    // Like the gate walls, the finish trigger is taller than the piece's range, here from -1.83 to
    // 10.17, so no height slips past it.
    GameObject* finish = Block("Finish", parent, {0, 4.17f, z}, {3, 12, 0.4f}, Color{0, 0, 0, 0}, "Finish", true);
    // Six tiles of 0.5 starting at -1.25 cover -1.5 to 1.5, the width of the trigger. Their local
    // height of -4.6 puts them at -0.43, with the underside just above the road at -0.5.
    for (int i = 0; i < 6; ++i)
        Block("Flag", finish->transform(), {-1.25f + 0.5f * static_cast<float>(i), -4.6f, 0}, {0.5f, 0.12f, 1.2f},
              i % 2 ? Color::FromHex(0x222222) : Color::FromHex(0xFFFFFF));
    return finish;
}

void RegisterRoad(const std::string& name, const SingingRoad& road) {
    // The road is captured by value, so the template keeps its own gates and markers even after
    // the shared data is loaded again.
    engine::Templates::Register(name, [road](GameObject& root) {
        auto* map = root.AddComponent<SkinMap>();
        for (size_t i = 0; i < road.gates.size(); ++i)
            map->skinNot.emplace_back(BuildGate(root.transform(), doremi::RandomRoad::PieceZ(static_cast<int>(i)), road.gates[i]));
        // The finish takes the slot after the last gate: three gates stand at 8, 16 and 24, and
        // the finish at 32.
        BuildFinish(root.transform(), doremi::RandomRoad::PieceZ(static_cast<int>(road.gates.size())));
        // Marker positions are used as authored, in the road's own space, and are not tied to the
        // gate spacing.
        for (float z : road.shapes)
            Block("Shape", root.transform(), {0, 4, z}, {3, 12, 0.2f}, Color{0, 0, 0, 0}, "Shape", true);
    });
}

void RegisterTemplates(const SingingBlockData& data) {
    for (size_t i = 0; i < data.roads.size(); ++i) RegisterRoad(RoadTemplate(static_cast<int>(i)), data.roads[i]);
    for (size_t i = 0; i < data.karaoke.size(); ++i)
        RegisterRoad(KaraokeTemplate(static_cast<int>(i)), data.karaoke[i]);
    // The index in the pieces list is the template number that a stored random road refers to, so
    // reordering the list changes what a saved road looks like.
    for (size_t i = 0; i < data.pieces.size(); ++i) {
        const int note = data.pieces[i];
        engine::Templates::Register(PieceTemplate(static_cast<int>(i)), [note](GameObject& root) {
            // The gate is built at local z 0, so whoever places the piece decides where it stands.
            SkinNot* gate = BuildGate(root.transform(), 0, note);
            // The root gets a SkinNot of its own that shares the gate's sock, so the sock can be
            // reached from the root without searching its children.
            root.AddComponent<SkinNot>()->objSock = gate->objSock;
        });
    }
}

UIChooseModeDoReMi* BuildModeChooser(Transform* canvas, voice::MicrophoneStart* start) {
    GameObject* root = UiBuild::Stretched("UIChooseModeDoReMi", canvas);
    // An overriding canvas lifts the chooser above the rest of the HUD, whatever the order of the
    // siblings.
    auto* layer = root->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kChooserSorting;
    UiBuild::Backdrop("Shade", root->transform(), Color{0.1f, 0.12f, 0.25f, 0.8f});
    UiBuild::Label("txtTitle", root->transform(),
                   {.text = "HOW WILL YOU PLAY?", .anchor = {0.5f, 0.72f}, .size = {1000, 140},
                    .fontSize = Theme::TextSize::kLarge, .color = Colors::kPaper, .bold = true});
    auto* chooser = root->AddComponent<UIChooseModeDoReMi>();
    chooser->microphoneStart = start;
    chooser->BtnVoice = UiBuild::LabelledButton(
        "BtnVoice", root->transform(), {.caption = "SING", .anchor = {0.5f, 0.58f}, .size = {560, 160}, .color = Colors::kAccent});
    chooser->BtnTapTap = UiBuild::LabelledButton(
        "BtnTapTap", root->transform(), {.caption = "TAP AND HOLD", .anchor = {0.5f, 0.48f}, .size = {560, 160}, .color = Colors::kMint});
    chooser->BtnKaraoke = UiBuild::LabelledButton(
        "BtnKaraoke", root->transform(), {.caption = "KARAOKE", .anchor = {0.5f, 0.38f}, .size = {560, 160}, .color = Colors::kDarkButton});
    engine::Image* badge = UiBuild::Panel("objVideo", chooser->BtnKaraoke->transform(),
                                          {.anchor = {0.9f, 0.8f}, .size = {120, 70}, .color = Colors::kError});
    // The badge overlaps a corner of the karaoke button; without this it would catch presses meant
    // for the button.
    badge->raycastTarget = false;
    UiBuild::Label("txtVideo", badge->transform(), {.text = "AD", .size = {120, 70}, .fontSize = Theme::TextSize::kSmall,
                                                    .color = Colors::kPaper, .bold = true});
    chooser->objVideo = badge->gameObject();
    engine::Image* warning = UiBuild::Panel("objWarning", root->transform(),
                                            {.anchor = {0.5f, 0.27f}, .size = {900, 150}, .color = Colors::kCaptionDark});
    warning->raycastTarget = false;
    UiBuild::Label("txtWarning", warning->transform(),
                   {.text = "Allow the microphone to sing, or tap and hold", .size = {860, 130},
                    .fontSize = Theme::TextSize::kBody, .color = Colors::kPaper, .bold = true});
    // The warning is hidden separately from the root, so opening the chooser does not show it by
    // itself.
    warning->gameObject()->SetActive(false);
    chooser->objWarning = warning->gameObject();
    // Hidden last, once the whole tree is built and wired; opening it later is a single SetActive.
    root->SetActive(false);
    return chooser;
}

// The tutorial overlay: a shaded panel with the demo ball on its track, the two fingers, the caption
// and the close button.
TutDoreMi* BuildTutorial(Transform* canvas, DoReMiManager* manager) {
    GameObject* root = UiBuild::Stretched("objTut", canvas);
    auto* layer = root->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kChooserSorting - 1;
    UiBuild::Backdrop("Shade", root->transform(), Color{0.05f, 0.05f, 0.15f, 0.75f});
    auto* tut = root->AddComponent<TutDoreMi>();
    engine::Image* track = UiBuild::Panel("Track", root->transform(),
                                          {.anchor = {0.5f, 0.55f}, .size = {120, 1100}, .color = Colors::kHudStrip});
    track->raycastTarget = false;
    // The ball is a child of the track, so its offset, and any later movement, is measured from
    // the track's centre.
    engine::Image* ball = UiBuild::Panel("pointBall", track->transform(),
                                         {.size = {110, 110}, .offset = {0, TutDoreMi::kBallRest},
                                          .color = Color::FromHex(0xFFC93C), .shape = engine::Image::Shape::Circle});
    ball->raycastTarget = false;
    tut->pointBall = ball->transform();
    // Both fingers share an anchor and size and differ only in height and colour: the second sits
    // 50 units above the first.
    auto finger = [&](const std::string& name, float y, Color color) {
        engine::Image* image = UiBuild::Panel(name, root->transform(),
                                              {.anchor = {0.72f, 0.3f}, .size = {110, 170}, .offset = {0, y}, .color = color});
        image->raycastTarget = false;
        return image->gameObject();
    };
    tut->objFinger1 = finger("objFinger1", -20, Color::FromHex(0xF4C7A1));
    tut->objFinger2 = finger("objFinger2", 30, Color::FromHex(0xE8B48C));
    auto* vibra = tut->objFinger1->AddComponent<engine::TweenAnimation>();
    vibra->kind = engine::TweenAnimationKind::LocalMove;
    // Read after the finger has been placed, so the shake starts from its laid-out position and
    // returns there; a fixed origin would pull the finger away from its anchor.
    vibra->from = tut->objFinger1->transform()->localPosition();
    vibra->to = vibra->from + Vector3{8, 0, 0};
    vibra->duration = 0.06f;
    // Endless back and forth over 8 units, so whoever starts the shake must also stop it. It does
    // not start by itself.
    vibra->loops = -1;
    vibra->loopType = engine::LoopType::Yoyo;
    vibra->autoPlay = false;
    tut->doVibra = vibra;
    engine::Image* touch = UiBuild::Panel("fxTouch", root->transform(),
                                          {.anchor = {0.72f, 0.3f}, .size = {170, 170}, .offset = {0, -100},
                                           .color = Color{1, 1, 1, 0.35f}, .shape = engine::Image::Shape::Circle});
    touch->raycastTarget = false;
    minigame::AddPulse(touch->gameObject(), 1.3f, 0.2f);
    tut->fxTouch = touch->gameObject();
    tut->txtTut = UiBuild::Label("txtTut", root->transform(),
                                 {.text = "TAP TO BRING UP", .anchor = {0.5f, 0.86f}, .size = {1000, 130},
                                  .fontSize = Theme::TextSize::kLarge, .color = Colors::kPaper, .bold = true});
    // The close button is stored on the manager, unlike the other parts of the overlay, which
    // belong to the tutorial component.
    manager->btnCloseTut = UiBuild::LabelledButton(
        "btnCloseTut", root->transform(), {.caption = "GOT IT", .anchor = {0.5f, 0.12f}, .size = {420, 130}, .color = Colors::kAccent});
    root->SetActive(false);
    return tut;
}

void BuildHud(Transform* canvas, DoReMiManager* manager, SquereMovement* piece) {
    // Reads the shared data, so the scene's load must already have happened.
    const SingingBlockData& data = Data();
    engine::Text* level = UiBuild::Label("txtLevelNum", canvas,
                                         {.text = "LEVEL 1", .anchor = {0.5f, 0.8f}, .size = {600, 120},
                                          .fontSize = Theme::TextSize::kLarge, .color = Colors::kPaper, .bold = true});
    manager->txtLevelNum = level;
    engine::Image* prompt = UiBuild::Panel("objTapToPlay", canvas,
                                           {.anchor = {0.5f, 0.6f}, .size = {640, 170}, .color = Colors::kAccent});
    prompt->raycastTarget = false;  // a tap anywhere off the buttons starts the tap mode
    // The tap prompt is only the starting text; the manager also receives both prompts, for voice
    // and for tap, so it can swap them.
    manager->txtToPlay = UiBuild::Label("txtToPlay", prompt->transform(),
                                        {.text = data.promptTap, .size = {620, 150}, .fontSize = Theme::TextSize::kLarge,
                                         .color = Colors::kPaper, .bold = true});
    manager->objTapToPlay = prompt->gameObject();
    prompt->gameObject()->SetActive(false);

    engine::Image* track = UiBuild::Panel("objPowerBar", canvas,
                                          {.anchor = {0.08f, 0.5f}, .size = {70, 560}, .color = Colors::kHudStrip});
    track->raycastTarget = false;
    engine::Image* fill = UiBuild::Panel("powerBar", track->transform(),
                                         {.size = {50, 540}, .color = Colors::kMint, .shape = engine::Image::Shape::Rectangle});
    // The gauge grows by fill amount and not by resizing, which keeps the bar's rectangle fixed
    // inside the track. It starts empty.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Vertical;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    auto* bar = track->gameObject()->AddComponent<PowerBar>();
    bar->powerBar = fill;
    // The gauge watches the piece's transform directly, so it needs the piece to exist before the
    // HUD is built.
    bar->pointSquere = piece->transform();
    manager->objPowerBar = track->gameObject();
    // The MIC and TAP labels share the same spot under the gauge, and both are active when built,
    // so the manager holds each one to show the label that fits the mode.
    manager->objPowerVoice = UiBuild::Label("objPowerVoice", track->transform(),
                                            {.text = "MIC", .size = {140, 60}, .offset = {0, -320},
                                             .fontSize = Theme::TextSize::kSmall, .color = Colors::kNight, .bold = true})
                                 ->gameObject();
    manager->objPowerTap = UiBuild::Label("objPowerTap", track->transform(),
                                          {.text = "TAP", .size = {140, 60}, .offset = {0, -320},
                                           .fontSize = Theme::TextSize::kSmall, .color = Colors::kNight, .bold = true})
                               ->gameObject();

    engine::Image* warning = UiBuild::Panel("textWarning", canvas,
                                            {.anchor = {0.5f, 0.42f}, .size = {800, 200}, .color = Colors::kCaptionDark});
    warning->raycastTarget = false;
    UiBuild::Label("txtWarning", warning->transform(), {.text = data.warningText, .size = {760, 180},
                                                        .fontSize = Theme::TextSize::kBody, .color = Colors::kPaper,
                                                        .bold = true});
    warning->gameObject()->SetActive(false);
    manager->textWarning = warning->gameObject();

    engine::Image* hint = UiBuild::Panel("objTutTap", canvas,
                                         {.anchor = {0.5f, 0.3f}, .size = {420, 120}, .color = Colors::kCaptionDark});
    hint->raycastTarget = false;
    // The hint's label and panel go to the piece and not to the manager, since the tap hint
    // belongs to the piece's own play.
    piece->txtTut = UiBuild::Label("txtTut", hint->transform(), {.text = "TAP TAP", .size = {400, 110},
                                                                 .fontSize = Theme::TextSize::kLine,
                                                                 .color = Colors::kPaper, .bold = true});
    hint->gameObject()->SetActive(false);
    piece->objTutTap = hint->gameObject();

    manager->btnBackChoose = UiBuild::LabelledButton(
        "btnBackChoose", canvas, {.caption = "MODES", .anchor = {0.14f, 0.86f}, .size = {220, 110}, .color = Colors::kDarkButton});
    manager->btnOpenTut = UiBuild::LabelledButton(
        "btnOpenTut", canvas, {.caption = "?", .anchor = {0.88f, 0.7f}, .size = {110, 110}, .color = Colors::kDarkButton});
    // The group that is switched together for play. The prompt, the warning and the tutorial
    // button are left out, so they need their own switching.
    manager->listObjPlayInGame = {level->gameObject(), track->gameObject(), manager->btnBackChoose->gameObject()};
}

// The order matters throughout. Data comes first, then the templates made from it, then the
// manager and skins that themed blocks look up, then the road, the piece and the camera, and last
// the HUD and overlays, which write into the manager and the piece.
void BuildSingingBlockScene() {
    SingingBlockData& data = Data();
    data = LoadSingingBlockData();
    // Registration only stores the builders. The gates are made when a template is used, by which
    // time the manager and its materials are in place.
    RegisterTemplates(data);

    minigame::SceneKit kit = minigame::BuildSceneKit(
        {.rootName = SceneKeyOf(kLevel),
         .clips = data.clips,
         .instruction = "Hold the ball at each gate's note",
         .counts = false,
         .view3D = minigame::Scene3D{.cameraPosition = {-7, 8, -13},
                                     .cameraAngles = {16, 24, 0},
                                     .fieldOfView = 60,
                                     .farClipPlane = 120,
                                     .lightAngles = {45, -40, 0},
                                     .lightIntensity = 0.85f,
                                     .ambient = {0.45f, 0.45f, 0.5f, 1},
                                     .sky = engine::SkyLook::Gradient(Color::FromHex(0x6C8CE0), Color::FromHex(0xF3D9F0))},
         .missions = false});
    // The note loops hold while the player holds a note.
    if (kit.soundAll && kit.soundAll->fxSound) kit.soundAll->fxSound->SetLoop(true);

    GameObject* root = kit.root;
    auto* manager = root->AddComponent<DoReMiManager>();
    manager->Ins = engine::Ref<DoReMiManager>(manager);  // the road templates read the theme materials
    auto* skins = root->AddComponent<SkinManager>();
    DefineDoReMiThemes(*skins);
    // The SkinManager owns these three materials, and renderers only refer to them, so they must
    // exist before the first themed block and live as long as the blocks do.
    skins->matBall = std::make_unique<engine::Material>("matBall");
    skins->matRoad = std::make_unique<engine::Material>("matRoad");
    skins->matPillar = std::make_unique<engine::Material>("matPillar");
    skins->skyboxs = {engine::SkyLook::Gradient(Color::FromHex(0x6C8CE0), Color::FromHex(0xF3D9F0)),
                      engine::SkyLook::Gradient(Color::FromHex(0x1A0B2E), Color::FromHex(0xE2763A))};
    // Called only after the materials and both skies are set, as the first theme has to have
    // something to work on.
    skins->ChangeMatAll(0);
    // ThemeMaterial reads this field, so blocks built before this line would fall back to their
    // plain colours.
    manager->skinManager = skins;
    auto* start = root->AddComponent<voice::MicrophoneStart>();

    GameObject* micObject = GameObject::Create("MicrophoneInput", kit.world);
    auto* mic = micObject->AddComponent<MicrophoneInput>();
    auto* micSource = micObject->AddComponent<engine::AudioSource>();
    // Left silent at the start, so nothing sounds from this source until it is told to play.
    micSource->playOnAwake = false;
    mic->audioSource = micSource;

    GameObject* melody = GameObject::Create("Melody", kit.world);
    manager->melodySource = melody->AddComponent<engine::AudioSource>();
    manager->melodySource->playOnAwake = false;

    GameObject* road = GameObject::Create("MapMove", kit.world);
    auto* mover = road->AddComponent<MapMove>();
    manager->mapMove = mover;
    // The random road hangs under the mover, so it travels exactly as an authored road does.
    GameObject* randomRoad = GameObject::Create("MapRandom", road->transform());
    auto* builder = randomRoad->AddComponent<MapRandom>();
    // Filled in the same order as the registered pieces, so entry i is the template that index i
    // of a stored road means.
    for (size_t i = 0; i < data.pieces.size(); ++i) builder->objMap.push_back(PieceTemplate(static_cast<int>(i)));
    // The value 56 equals PieceZ(6), the slot after a road of the default six pieces. The builder
    // keeps the transform so the finish can follow roads of other lengths.
    builder->pointEnd = BuildFinish(randomRoad->transform(), 56)->transform();
    manager->mapRandom = builder;
    for (size_t i = 0; i < data.roads.size(); ++i) manager->objMap.push_back(RoadTemplate(static_cast<int>(i)));
    // The two karaoke lists grow together, so one index picks both a road and its tune; adding to
    // only one of them would pair later roads with the wrong melody.
    for (size_t i = 0; i < data.karaoke.size(); ++i) {
        manager->objMapKaraoke.push_back(KaraokeTemplate(static_cast<int>(i)));
        manager->melodyKaraoke.push_back(data.karaoke[i].melody);
    }
    // Under the piece: a short stretch of road that never moves.
    Block("Start", kit.world, {0, kGround - 0.1f, -3}, {3.4f, 0.2f, 8}, kRoadColor, {}, false, Themed::Road);
    // Halloween: lanterns along the start; Christmas: a tree beside it.
    for (float x : {-3.f, 3.f}) {
        GameObject* lantern = Block("Lantern", kit.world, {x, 0.2f, 2}, {0.9f, 0.9f, 0.9f}, Color::FromHex(0xFF8F00));
        Block("Lid", lantern->transform(), {0, 0.55f, 0}, {0.25f, 0.3f, 0.25f}, Color::FromHex(0x33691E));
        // Seasonal props start inactive and are listed with the skins, which hold them for the
        // themes that use them.
        lantern->SetActive(false);
        skins->objMapHallowen.emplace_back(lantern);
    }
    GameObject* tree = Block("ChristmasTree", kit.world, {-3.2f, 0.6f, 3}, {1.6f, 1.4f, 1.6f}, Color::FromHex(0x2E7D32));
    Block("Top", tree->transform(), {0, 1.1f, 0}, {1.0f, 1.0f, 1.0f}, Color::FromHex(0x388E3C));
    Block("Star", tree->transform(), {0, 1.8f, 0}, {0.35f, 0.35f, 0.35f}, Color::FromHex(0xFFD600));
    tree->SetActive(false);
    skins->objChristmas.emplace_back(tree);

    GameObject* pieceObject = GameObject::Create("Squere", kit.world);
    auto* piece = pieceObject->AddComponent<SquereMovement>();
    auto* sphere = pieceObject->AddComponent<engine::SphereCollider3D>();
    // The radius matches the ball mesh. A hole reaches 0.75 either way from its note, so the
    // ball's centre can be 0.3 off the note and still pass untouched.
    sphere->radius = 0.45f;
    auto* body = pieceObject->AddComponent<engine::RigidBody3D>();
    // Kinematic and without gravity, the piece is placed by the height rules and does not fall or
    // get pushed by physics.
    body->isKinematic = true;
    body->useGravity = false;
    // The bounce moves this holder and not the piece itself, so the collider stays at the true
    // height while the ball bobs by up to 0.15.
    GameObject* holder = GameObject::Create("Holder", pieceObject->transform());
    auto* bounce = holder->AddComponent<engine::TweenAnimation>();
    bounce->kind = engine::TweenAnimationKind::LocalMove;
    bounce->from = Vector3::zero();
    bounce->to = {0, 0.15f, 0};
    bounce->duration = 0.25f;
    bounce->loops = -1;
    bounce->loopType = engine::LoopType::Yoyo;
    // Starts stopped; the piece holds the tween so that it can run it while a note is held.
    bounce->autoPlay = false;
    GameObject* ball = GameObject::Create("objBallNormal", holder->transform());
    auto* ballRenderer = ball->AddComponent<engine::MeshRenderer>();
    ballRenderer->mesh = engine::Mesh::Sphere(0.45f, 18, 14);
    // The ball uses the shared ball material, so a theme change reaches it without touching the
    // renderer.
    ballRenderer->sharedMaterial = engine::Ref<engine::Material>(skins->matBall.get());
    skins->objBallNormal = ball;
    GameObject* pumpkin = GameObject::Create("objBallHalloween", holder->transform());
    auto* pumpkinRenderer = pumpkin->AddComponent<engine::MeshRenderer>();
    pumpkinRenderer->mesh = engine::Mesh::Sphere(0.45f, 18, 14);
    pumpkinRenderer->material().SetColor("_BaseColor", Color::FromHex(0xFF8F00));
    pumpkin->transform()->SetLocalScale({1.15f, 0.9f, 1.15f});
    Block("Stem", pumpkin->transform(), {0, 0.5f, 0}, {0.12f, 0.25f, 0.12f}, Color::FromHex(0x33691E));
    pumpkin->SetActive(false);
    // The pumpkin joins the lanterns in one list, so the same switch that shows the Halloween
    // scenery also shows this ball.
    skins->objMapHallowen.emplace_back(pumpkin);
    piece->holder = holder->transform();
    piece->bounce = bounce;
    piece->mapMove = mover;
    piece->microInput = mic;
    piece->soundAll = kit.soundAll;
    piece->numMoc = data.numMoc;
    manager->squereMove = piece;
    manager->soundAll = kit.soundAll;
    manager->promptVoice = data.promptVoice;
    manager->promptTap = data.promptTap;

    auto* follow = kit.camera->gameObject()->AddComponent<CameraFollow>();
    follow->target = pieceObject->transform();
    // Equal to the camera's starting distance of 13 units behind the origin, where the piece
    // stands.
    follow->distance = 13;
    piece->cameraFollow = follow;

    // Wider and taller than a gate and 2.5 units behind the piece, so a gate reaches it only after
    // it has passed the piece.
    GameObject* sensor = Block("DestroyBox", kit.world, {0, 4, -2.5f}, {6, 20, 0.4f}, Color{0, 0, 0, 0}, {}, true);
    sensor->AddComponent<DestroyBox>();
    auto* sensorBody = sensor->AddComponent<engine::RigidBody3D>();
    // The sensor stays where it is, and the road carries the gates into it.
    sensorBody->isKinematic = true;
    sensorBody->useGravity = false;

    // Built after the piece because the gauge and the tap hint are wired to it.
    BuildHud(kit.canvas, manager, piece);
    manager->uIChooseModeDoReMi = BuildModeChooser(kit.canvas, start);
    manager->objTut = BuildTutorial(kit.canvas, manager);
    manager->uIWin = kit.screens.uIGameWin;
}

}  // namespace

// The builder runs each time the scene is built, so the data file is read again then. The key
// comes from the same level constant as the root's name, which keeps the two equal.
void RegisterSingingBlockScenes() {
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildSingingBlockScene(); });
}
