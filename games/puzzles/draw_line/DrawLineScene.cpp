// The draw-line scene: a calm sky, one level at a time on a canvas of its own (outlines waiting to fill,
// the bar on its foot, the finger that sets its top and the percentage poured), the countdown, and the
// shared end screens.
#include <cmath>
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/common/SceneKit.h"
#include "games/puzzles/draw_line/DrawLineData.h"
#include "games/puzzles/draw_line/DrawLineLevel.h"
#include "games/puzzles/draw_line/DrawLineScenes.h"
#include "games/puzzles/draw_line/LevelManagerDraw.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenLayers.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

const char* const kDrawLineDataFile = "games/draw_line/draw_line.json";

// Names count from 1 and indexes from 0, so index 0 is Level_1. Registration and the manager's
// list both build their names here, which keeps them matching.
std::string DrawLineLevelTemplate(int index) {
    return "LVL_DRAW_1_LINE/Level_" + std::to_string(index + 1);
}

namespace {
using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_DRAW_1_LINE;
constexpr Color kFootColor{0.24f, 0.2f, 0.36f, 1};
constexpr Color kSkin{1.f, 0.84f, 0.7f, 1};
constexpr Color kKnob{1, 1, 1, 1};
constexpr Color kSpark{1.f, 0.95f, 0.55f, 1};
constexpr Vector2 kPercentAt{640, 1480};
constexpr float kOrbitStartAngle = 2.9f;  // radians: circle 1's upper left, so the orbit starts round it

// Loaded on the first call and kept for the rest of the run, so the registered templates and the
// scene's level list come from the same data, and references into it stay valid while levels are
// built.
const DrawLineData& Data() {
    static const std::unique_ptr<const DrawLineData> data =
        std::make_unique<const DrawLineData>(LoadDrawLineData(kDrawLineDataFile));
    return *data;
}

// A UI object at a canvas point of the level's full-canvas field (anchored at the bottom left).
engine::GameObject* At(const std::string& name, Transform* field, Vector2 at, Vector2 size) {
    engine::GameObject* object = UiBuild::Placed(name, field, {.anchor = {0, 0}, .size = size, .offset = at});
    return object;
}

Image* Picture(engine::GameObject* object, Color color, Image::Shape shape) {
    Image* image = UiBuild::AddImage(object, color, shape);
    image->raycastTarget = false;  // a press anywhere on the field drags the bar
    return image;
}

// One outline: its guide (the whole of what is to fill, dim) and the ring that fills over it.
Image* BuildOutline(Transform* field, const DrawLineOutlineData& outline, const std::string& name, Color color,
                    int origin, bool clockwise, float sweep) {
    const DrawLineData& data = Data();
    const Vector2 size{outline.size, outline.size};
    // The guide is created before the ring, which puts the filling ring on top of it.
    Image* guide = Picture(At(name + "Guide", field, outline.at, size), data.guide, Image::Shape::Ring);
    Image* line = Picture(At(name, field, outline.at, size), color, Image::Shape::Ring);
    // Both rings share origin and direction, so the fill runs exactly over its guide; they differ
    // only in colour and amount.
    for (Image* ring : {guide, line}) {
        ring->ringThickness = data.ringThickness;
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        ring->fillOrigin = origin;
        ring->fillClockwise = clockwise;
    }
    // The guide shows at once what a full pour covers: 1 for a circle, 0.5 for the arch. The ring
    // starts at 0 and is filled by the controller.
    guide->fillAmount = sweep;
    line->fillAmount = 0;
    return line;
}

// The finger: a knob on the bar's top and the hand that holds it, to its right.
RectTransform* BuildFinger(Transform* field, const DrawLineLevelData& level) {
    // The finger's own position marks the bar's top, since GetHeightBar measures from it to the
    // foot. It starts at fingerLow, the foot of the hint's swing.
    engine::GameObject* finger =
        At("transFinger", field, {level.barFoot.x, level.fingerLow}, {level.barWidth, level.barWidth});
    Transform* f = finger->transform();
    const float knob = level.barWidth * 1.5f;
    // Children are placed from the finger's bottom left corner, so half the bar's width in both
    // directions is its middle. With a width of 44 the knob sits at (22, 22) and is 66 wide.
    Picture(At("Knob", f, {level.barWidth / 2, level.barWidth / 2}, {knob, knob}), kKnob, Image::Shape::Circle);
    Image* index = Picture(At("Index", f, {level.barWidth / 2 + 62, level.barWidth / 2 - 6}, {92, 34}), kSkin,
                           Image::Shape::RoundedRectangle);
    index->cornerRadius = 17;
    Image* palm = Picture(At("Palm", f, {level.barWidth / 2 + 128, level.barWidth / 2 - 40}, {84, 100}), kSkin,
                          Image::Shape::RoundedRectangle);
    palm->cornerRadius = 30;
    return engine::ui::GetRectTransform(finger);
}

void BuildLevel(engine::GameObject& root, int index) {
    const DrawLineData& data = Data();
    // The index is not checked here; it must be one that RegisterDrawLineScenes took from the same
    // list.
    const DrawLineLevelData& level = data.levels[static_cast<size_t>(index)];
    DrawLine::LevelController* controller = nullptr;
    // The shape picks the class, and with it how the target is measured and the outline filled.
    // The controller's Start reads the rings' widths and the finger's heights, so everything below
    // must be wired before Start runs.
    switch (level.shape) {
        case DrawLineShape::TWO_CIRCLES:
            controller = root.AddComponent<DrawLine::LevelController>();
            break;
        case DrawLineShape::ONE_CIRCLE:
            controller = root.AddComponent<DrawLine::LevelDraw1Circle>();
            break;
        case DrawLineShape::HALF_CIRCLE:
            controller = root.AddComponent<DrawLine::LevelDrawHalfCircle>();
            break;
    }
    // The canvas is a child of the level's root, so it belongs to the level and goes when the root
    // is destroyed.
    engine::GameObject* canvasObject =
        UiBuild::CanvasRoot("Canvas", kPlayFieldSortingOrder, root.transform());
    Transform* field = canvasObject->transform();
    controller->canvas = canvasObject->GetComponent<engine::Canvas>();

    // Outlines: two circles trace as one figure (three quarters of the lower one up to where they
    // touch, the upper one, the rest of the lower one); a circle from its top; the arch over its top.
    switch (level.shape) {
        case DrawLineShape::TWO_CIRCLES:
            // outlines[0] must be the lower circle. Clockwise from the right, three quarters of a
            // turn pass the bottom and the left and end at the top, where the circles touch.
            // MathfFillBall stops there with its 0.75, so the origin here and that share must
            // change together.
            controller->imgLine1 =
                BuildOutline(field, level.outlines[0], "imgLine1", level.color, Image::Origin360::Right, true, 1);
            // The upper circle starts at its bottom, the same touching point, and a whole turn
            // brings the line back there for the last quarter of the lower one. Running the other
            // way round makes the figure one continuous stroke.
            controller->imgLine2 = BuildOutline(field, level.outlines[1], "imgLine2", level.color,
                                                Image::Origin360::Bottom, false, 1);
            break;
        case DrawLineShape::ONE_CIRCLE:
            controller->imgLine1 =
                BuildOutline(field, level.outlines[0], "imgLine1", level.color, Image::Origin360::Top, true, 1);
            break;
        case DrawLineShape::HALF_CIRCLE:
            // Clockwise from the left, half a turn runs over the top to the right. The sweep of
            // 0.5 must equal LevelDrawHalfCircle's FullFill, or a full pour would not match the
            // guide.
            controller->imgLine1 = BuildOutline(field, level.outlines[0], "imgLine1", level.color,
                                                Image::Origin360::Left, true, 0.5f);
            break;
    }

    // The bar stands on its foot; its fill drains from the top down.
    engine::GameObject* foot = At("transParentBar", field, level.barFoot, {0, 0});
    // The pot is 44 high and its centre lies 22 below the foot, so its top edge is level with the
    // bar's bottom.
    Image* pot = Picture(At("Pot", field, {level.barFoot.x, level.barFoot.y - 22}, {level.barWidth * 2.4f, 44}),
                         kFootColor, Image::Shape::RoundedRectangle);
    pot->cornerRadius = 18;
    engine::GameObject* barObject = engine::ui::CreateUIObject("bar", foot->transform());
    RectTransform* barRect = engine::ui::GetRectTransform(barObject);
    barRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot on the bottom edge, a change of height moves only the top; a centred pivot
    // would push the bar down through its foot.
    barRect->SetPivot({0.5f, 0});
    // The height stays 0 until Begin calls FollowFinger, which keeps this width and sets the
    // height alone.
    barRect->SetSizeDelta({level.barWidth, 0});
    barRect->SetAnchoredPosition({0, 0});
    Image* bar = Picture(barObject, level.color, Image::Shape::Rectangle);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = Image::OriginVertical::Bottom;
    controller->bar = bar;
    // Foot and finger are both children of the field, anchored at its bottom left, as GetHeightBar
    // needs to subtract one from the other.
    controller->transParentBar = engine::ui::GetRectTransform(foot);
    controller->transFinger = BuildFinger(field, level);
    // The controller's own defaults are replaced by the level's values here; Begin uses the
    // heights and seconds for the hint, and the pour uses the speed.
    controller->fingerLow = level.fingerLow;
    controller->fingerHigh = level.fingerHigh;
    controller->fingerSeconds = level.fingerSeconds;
    controller->speedFillBall = level.speedFillBall;

    engine::Text* percent = UiBuild::Label("txtPercent", field,
                                           {.text = "0%",
                                            .anchor = {0, 0},
                                            .size = {560, 130},
                                            .offset = kPercentAt,
                                            .fontSize = Theme::TextSize::kTitle,
                                            .color = Theme::kPaper,
                                            .bold = true});
    // Off for the same reason as the pictures: a press on the number must still drag the bar.
    percent->raycastTarget = false;
    controller->txtPercent = percent;

    // The orbit passes from one circle to the other, so it is built only where there are two.
    if (level.shape == DrawLineShape::TWO_CIRCLES) {
        const DrawLineOutlineData& lower = level.outlines[0];
        const float r = lower.size / 2;
        // MoveAroundCircle takes its first angle from the spark's position, so the start angle is
        // handed over by placing it. With r = 100 the spark stands 97 left of and 24 above the
        // centre. The angle must be above 1.5, or the first phase would end on its first frame.
        const Vector2 start{lower.at.x + r * std::cos(kOrbitStartAngle), lower.at.y + r * std::sin(kOrbitStartAngle)};
        Image* spark = Picture(At("Spark", field, start, {30, 30}), kSpark, Image::Shape::Circle);
        auto* orbit = root.AddComponent<MoveAroundCircle>();
        orbit->circleImage1 = controller->imgLine1->rectTransform();
        orbit->circleImage2 = controller->imgLine2->rectTransform();
        orbit->movingObject = spark->rectTransform();
        orbit->speed1 = data.orbitSpeeds[0];
        orbit->speed2 = data.orbitSpeeds[1];
        orbit->speed3 = data.orbitSpeeds[2];
    }
}

void BuildDrawLineScene() {
    const DrawLineData& data = Data();
    // The kit brings the shared screens and the countdown; ownLevelManager is set because this
    // scene makes its own LevelManagerDraw below.
    minigame::SceneKit kit = minigame::BuildSceneKit({.rootName = SceneKeyOf(kLevel),
                                                      .backdrop = data.backdrop,
                                                      .instruction = "Drag the bar as long as the lines, let go!",
                                                      .counts = false,
                                                      .ownLevelManager = true});
    engine::BuildScope scope;
    auto* manager = engine::GameObject::Create("LevelManagerDraw", kit.world)->AddComponent<LevelManagerDraw>();
    // The manager gets template names, not built levels, in the order of the data, which is the
    // play order.
    for (size_t i = 0; i < data.levels.size(); ++i) manager->listLevels.push_back(DrawLineLevelTemplate(static_cast<int>(i)));
    manager->levelMax = static_cast<int>(data.levels.size());
    manager->missionTime = kit.screens.missionTime;
    manager->uiWin = kit.screens.uIGameWin;
    manager->uiLose = kit.screens.uIGameLose;
    manager->uILoseNormal = kit.screens.uILoseNormal;
    // The authored countdown replaces the screen's own value, if the kit has a MissionTime at all.
    if (kit.screens.missionTime) kit.screens.missionTime->numTime = data.numTime;
}
}  // namespace

// Makes the levels and the scene known by name; nothing is built until a template or the scene is
// asked for. With an empty level list the scene is still registered, and its manager gets a
// levelMax of 0.
void RegisterDrawLineScenes() {
    const DrawLineData& data = Data();
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const int index = static_cast<int>(i);
        // The index is captured by value, because the builder runs long after this loop has ended.
        engine::Templates::Register(DrawLineLevelTemplate(index),
                                    [index](engine::GameObject& root) { BuildLevel(root, index); });
    }
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildDrawLineScene(); });
}
