/*
 * Builds the heads-up display over the board: header and goal panel, combo meter, booster buttons,
 * score effects and the pop-up for more boosters. Each step creates its objects under the play
 * area, stores the main ones in the shared BlockPuzzleBoard and links them to the components that
 * drive them, such as GamePlayUI, GamePlay and ScoreManager. Those components and the score label
 * must already be in the struct, and the steps run in a fixed order because the pop-up refers to
 * the booster buttons. BuildGoalSlots stands apart: it fills any TargetPopup with goal icons, so
 * other displays can share the layout.
 */
#include "games/cards_blocks/block_puzzle/BlockPuzzleHud.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleRenderer.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/GetmorePopup.h"
#include "games/cards_blocks/block_puzzle/IngameButton.h"
#include "games/cards_blocks/block_puzzle/ScoreEffects.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/SliderCombo.h"
#include "games/cards_blocks/block_puzzle/TargetPopup.h"

namespace {

using block_puzzle_ui::ButtonOn;
using block_puzzle_ui::Label;
using block_puzzle_ui::Panel;
using block_puzzle_ui::Ui;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

const Color kGold{1, 0.78f, 0.25f, 1};
const Color kBoosterColour{0.3f, 0.36f, 0.62f, 1};
const Color kBadgeRed{0.9f, 0.22f, 0.25f, 1};
const Color kBadgeGreen{0.25f, 0.72f, 0.35f, 1};
const Color kMeterBack{0.08f, 0.1f, 0.2f, 1};
constexpr float kMeterWidth = 520;
// The gauge's value at each combo step, and the marks its three icons light at.
const std::vector<float> kComboValues{0, 0.34f, 0.67f, 1};
// Words and clips are listed in the same order, so one index means the same praise in both: index
// 1 is "Great!" and block_voice_great. A new word needs its clip at the same place.
const std::vector<std::string> kPraiseWords{"Good!", "Great!", "Amazing!"};
const std::vector<std::string> kPraiseClips{"block_voice_good", "block_voice_great", "block_voice_amazing"};

// A Label with its colour set, and a wide default box so that short captions needn't give a width.
engine::Text* Caption(const std::string& name, engine::Transform* parent, Vector2 at, float size,
                      const std::string& text, Color colour = Color::white(), float width = 600) {
    engine::Text* label = Label(name, parent, at, size, text, width);
    label->color = colour;
    return label;
}

// Returns the disc, so the caller can show or hide the badge as a whole. A caller whose text will
// change passes label to receive the text inside; with null it is left out.
GameObject* Badge(const std::string& name, engine::Transform* parent, Vector2 at, Color colour,
                  const std::string& text, engine::Text** label = nullptr) {
    GameObject* badge = Ui(name, parent, at, {64, 64});
    Panel(badge, colour, false)->shape = Image::Shape::Circle;
    engine::Text* shown = Label("Text", badge->transform(), {0, 0}, 38, text);
    if (label) *label = shown;
    return badge;
}

// A short spray of sparks, played by code.
engine::ParticleSystem* Sparks(GameObject* object) {
    engine::ParticleSystem* sparks = engine::AddUIParticles(object);
    sparks->loop = false;
    sparks->playOnAwake = false;
    sparks->duration = 0.3f;
    // With no steady rate, the sparks come from the single burst: 24 at time 0. Without looping,
    // one play gives one spray, and its last spark is gone after 0.7 s at the latest.
    sparks->rateOverTime = 0;
    sparks->bursts.push_back({0, 24});
    sparks->startLifetime = {0.4f, 0.7f};
    sparks->startSpeed = {250, 450};
    sparks->startSize = {10, 18};
    sparks->randomDirection = true;
    sparks->startColor = kGold;
    return sparks;
}

// Both badges sit at (115, 50), near the upper right corner of the 260 x 120 button. They share
// the spot as alternatives, a count or a plus, so code that shows one has to hide the other.
IngameButton* Booster(const std::string& name, engine::Transform* parent, Vector2 at, TypeButton type,
                      const std::string& caption) {
    engine::Button* button = ButtonOn(name, parent, at, caption, kBoosterColour, {260, 120});
    auto* booster = button->gameObject()->AddComponent<IngameButton>();
    booster->type = type;
    engine::Text* count = nullptr;
    booster->iconCount = Badge("iconCount", button->transform(), {115, 50}, kBadgeGreen, "0", &count);
    booster->txtCount = count;
    booster->iconMore = Badge("iconMore", button->transform(), {115, 50}, kBadgeRed, "+");
    return booster;
}

void BuildMeter(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    GameObject* meter = Ui("SliderCombo", playArea, {0, 500}, {kMeterWidth, 26});
    Panel(meter, kMeterBack, false)->shape = Image::Shape::RoundedRectangle;
    GameObject* fill = Ui("Fill", meter->transform(), {0, 0}, {kMeterWidth, 26});
    Image* bar = Panel(fill, kGold, false);
    // A filled image is cut off at fillAmount, so the meter moves by changing that one value from
    // 0 to 1 while the bar keeps its size. It starts empty.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    scene.sliderCombo = meter->AddComponent<SliderCombo>();
    scene.sliderCombo->sliderCombo = bar;
    scene.sliderCombo->valueCombo = kComboValues;
    // Runs over the steps after the first: the value 0 is the empty meter and gets no mark, so
    // four values make three marks.
    for (size_t k = 0; k + 1 < kComboValues.size(); ++k) {
        // Turns a gauge value into a place measured from the meter's middle: 0.34 gives -83.2,
        // 0.67 gives 88.4 and 1 gives 260, the right end. Each mark thus sits where the bar's edge
        // stands at that value.
        const float x = (kComboValues[k + 1] - 0.5f) * kMeterWidth;
        GameObject* mark = Ui("Mark-" + std::to_string(k), meter->transform(), {x, 0}, {44, 44});
        Panel(mark, {0.25f, 0.28f, 0.45f, 1}, false)->shape = Image::Shape::Circle;
        // The bright icon lies exactly over the dim mark and starts hidden, so lighting a step
        // means activating the icon. iconActives[k] belongs to kComboValues[k + 1].
        GameObject* icon = Ui("Icon-" + std::to_string(k), meter->transform(), {x, 0}, {44, 44});
        Panel(icon, {1, 0.92f, 0.55f, 1}, false)->shape = Image::Shape::Circle;
        icon->SetActive(false);
        scene.sliderCombo->iconActives.emplace_back(icon);
    }
    scene.gamePlay->sliderCombo = scene.sliderCombo;
}

void BuildHeader(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    GamePlayUI& hud = *scene.hud;
    hud.scoreLevelLabel =
        Caption("scoreLevelLabel", playArea, {0, 800}, 34, "SCORE", {0.75f, 0.8f, 0.95f, 1})->gameObject();
    // The label was made by the scene builder; the hud takes its object so that it can be shown
    // and hidden along with its caption.
    hud.scoreLevel = scene.score->txtScore->gameObject();
    GameObject* best = Ui("bestScore", playArea, {0, 870}, {360, 70});
    Panel(best, {0.08f, 0.1f, 0.2f, 0.8f}, false)->shape = Image::Shape::RoundedRectangle;
    // A word, not a round icon: a gold disc is what the coin balance carries.
    Caption("Best", best->transform(), {-110, 0}, 34, "BEST", {0.75f, 0.8f, 0.95f, 1}, 120);
    scene.score->txtBestScore = Caption("txtBestScore", best->transform(), {50, 0}, 46, "0", kGold, 220);
    hud.bestScore = best;
    // The level header shares its space with the endless one: this label at 860 lies over the best
    // score at 870, and the goal's title at 730 over the score at 700. One set must be hidden
    // while the other shows.
    hud.txtLevel = Caption("txtLevel", playArea, {0, 860}, 64, "LEVEL 1", kGold);
    hud.targetTitle =
        Caption("targetTitle", playArea, {0, 730}, 36, "GOAL", {0.75f, 0.8f, 0.95f, 1})->gameObject();
    GameObject* goal = Ui("TargetLevel", playArea, {0, 630}, {640, 110});
    Panel(goal, {0.08f, 0.1f, 0.2f, 0.8f}, false)->shape = Image::Shape::RoundedRectangle;
    scene.goalPanel = goal->AddComponent<TargetLevel>();
    BuildGoalSlots(*scene.goalPanel, goal->transform());
    scene.goalPanel->txtCurrentScore = Caption("txtCurrentScore", goal->transform(), {220, 0}, 40, "");
    hud.targetLevel = scene.goalPanel;
    // The endless mode's header until a game says otherwise.
    hud.txtLevel->gameObject()->SetActive(false);
    hud.targetTitle->SetActive(false);
    goal->SetActive(false);
}

// Besides linking the buttons to the hud, this connects each booster's event to its rule: rotating
// the shapes or drawing new ones.
void BuildBoosters(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    GamePlayUI& hud = *scene.hud;
    scene.btnRotate = Booster("btnRotate", playArea, {-170, -250}, TypeButton::Rotate, "Rotate");
    scene.btnGenerateShape = Booster("btnGenerateShape", playArea, {170, -250}, TypeButton::NewShape, "New");
    // The instance is looked up when the event fires, not here, because the scene builder sets it
    // after the HUD is done. Without an instance the press does nothing.
    scene.btnRotate->event.AddListener(scene.gamePlay, [] {
        if (GamePlay* rules = GamePlay::Instance()) rules->RotateShape();
    });
    scene.btnGenerateShape->event.AddListener(scene.gamePlay, [] {
        if (GamePlay* rules = GamePlay::Instance()) rules->GenerationNewShape();
    });
    hud.btnRotate = scene.btnRotate;
    hud.btnGenerateShape = scene.btnGenerateShape;
    scene.btnBack = ButtonOn("btnBack", playArea, {-430, 870}, "<", {0.3f, 0.36f, 0.62f, 1}, {120, 100});
    hud.btnBack = scene.btnBack;
}

void BuildGetMore(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    GameObject* cover = block_puzzle_ui::Cover("GetmorePopup", playArea, {0, 0, 0, 0.7f});
    auto* popup = cover->AddComponent<GetmorePopup>();
    GameObject* box = Ui("Box", cover->transform(), {0, 0}, {720, 640});
    Panel(box, {0.2f, 0.24f, 0.42f, 1}, true)->shape = Image::Shape::RoundedRectangle;
    Caption("Title", box->transform(), {0, 240}, 60, "More boosters");
    GameObject* icon = Ui("icon", box->transform(), {-80, 100}, {120, 120});
    popup->icon = icon->AddComponent<SpriteLayer>();
    popup->iconSprites = {std::make_shared<const ThemeSprite>(
                              ThemeSprite{"booster_rotate", Image::Shape::Circle, kBoosterColour}),
                          std::make_shared<const ThemeSprite>(
                              ThemeSprite{"booster_new", Image::Shape::RoundedRectangle, kBoosterColour})};
    popup->txtMoreItem = Caption("txtMoreItem", box->transform(), {80, 100}, 64, "x2", kGold);
    // Built with an empty caption because the price is a label of its own, which the pop-up can
    // rewrite through txtCoin.
    popup->btnCoin = ButtonOn("btnCoin", box->transform(), {-160, -80}, "", kGold, {280, 120});
    popup->txtCoin = Caption("txtCoin", popup->btnCoin->transform(), {0, 0}, 48, "250");
    popup->btnVideo = ButtonOn("btnVideo", box->transform(), {160, -80}, "Watch", kBadgeGreen, {280, 120});
    popup->btnClose =
        ButtonOn("btnClose", box->transform(), {0, -230}, "Close", {0.5f, 0.5f, 0.56f, 1}, {280, 100});
    // Copied from the scene, so the boosters must have been built by now; otherwise the pop-up
    // would hold null buttons.
    popup->btnRotate = scene.btnRotate;
    popup->btnNewShape = scene.btnGenerateShape;
    cover->SetActive(false);
    scene.getmorePopup = popup;
    scene.hud->getmorePopup = popup;
}

void BuildEffects(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    GameObject* area = Ui("ComboArea", playArea, {0, 150}, {1000, 1100});
    // The component sits on the area, which stays active, and not on the badge, which is switched
    // off between combos.
    auto* fxCombo = area->AddComponent<FxCombo>();
    fxCombo->targetCam = scene.camera;
    fxCombo->container = engine::ui::GetRectTransform(area);
    GameObject* badge = Ui("FxCombo", area->transform(), {0, 0}, {360, 130});
    // Scaling works around the pivot, so with the pivot on the bottom edge the badge grows upward
    // from its place instead of out from its middle.
    engine::ui::GetRectTransform(badge)->SetPivot({0.5f, 0});
    Panel(badge, {0.95f, 0.45f, 0.2f, 0.95f}, false)->shape = Image::Shape::RoundedRectangle;
    // The badge's pivot is its bottom edge; its labels are placed from its centre, on its middle line.
    Caption("Title", badge->transform(), {-40, 0}, 54, "COMBO", Color::white(), 220);
    fxCombo->comboCountDisplay =
        Caption("comboCountDisplay", badge->transform(), {120, 0}, 64, "2", kGold, 100);
    fxCombo->effectRect = engine::ui::GetRectTransform(badge);
    auto* open = badge->AddComponent<engine::TweenAnimation>();
    open->kind = engine::TweenAnimationKind::Scale;
    open->from = {0, 0, 1};
    open->to = {1, 1, 1};
    open->duration = 0.25f;
    open->autoPlay = false;
    // Matches the tween's starting scale, so the badge doesn't flash at full size before the
    // tween's first step.
    badge->transform()->SetLocalScale({0, 0, 1});
    // Closing is the opening tween run backwards. The badge is switched off when that has
    // finished, so the shrinking stays visible to the end. The Ref covers a badge destroyed in the
    // meantime.
    open->onRewindComplete = [shown = engine::Ref<GameObject>(badge)] {
        if (shown) shown->SetActive(false);
    };
    fxCombo->openAnim = open;
    GameObject* sparks = Ui("highlight", badge->transform(), {0, 0}, {10, 10});
    fxCombo->highlight = Sparks(sparks);
    badge->SetActive(false);
    scene.fxCombo = fxCombo;

    GameObject* voice = Ui("FxVoice", playArea, {0, 0}, {10, 10});
    auto* fxVoice = voice->AddComponent<FxVoice>();
    fxVoice->voiceAudios = kPraiseClips;
    for (const std::string& word : kPraiseWords)
        fxVoice->particles.emplace_back(
            Caption("Praise-" + word, voice->transform(), {0, 120}, 90, word, kGold)->gameObject());
    scene.fxVoice = fxVoice;

    GameObject* best = Ui("FxHighScore", playArea, {0, 760}, {10, 10});
    auto* fxBest = best->AddComponent<FxHighScore>();
    fxBest->particle = Sparks(best);
    fxBest->soundEffect = "block_new_best";
    GameObject* banner =
        Caption("NewBest", best->transform(), {0, -110}, 56, "NEW BEST!", kGold)->gameObject();
    // Swells and goes again: unseen before and after.
    auto* pulse = banner->AddComponent<engine::TweenAnimation>();
    pulse->kind = engine::TweenAnimationKind::Value;
    pulse->fromValue = 0;
    pulse->toValue = 1;
    pulse->duration = 1.5f;
    pulse->autoPlay = false;
    pulse->onValue = [label = engine::Ref<engine::Transform>(banner->transform())](float v) {
        // Half a sine wave over the 1.5 s: size 0 at v = 0, about 0.85 at 0.25, the peak of 1.2 at
        // 0.5 (after 0.75 s), and back to nearly 0 at 1. Rounding can leave a tiny scale at the
        // end, so the banner is also switched off at both ends.
        const float size = 1.2f * std::sin(v * 3.14159265f);
        if (!label) return;
        label->SetLocalScale({size, size, 1});
        label->gameObject()->SetActive(v > 0 && v < 1);
    };
    banner->transform()->SetLocalScale({0, 0, 1});
    fxBest->tweenAnim = pulse;
    banner->SetActive(false);
    scene.fxHighScore = fxBest;

    // Handed over once the effects are fully wired, so the score manager doesn't receive a
    // half-built one.
    scene.score->fxCombo = scene.fxCombo;
    scene.score->fxVoice = scene.fxVoice;
    scene.score->fxHighScore = scene.fxHighScore;
}

}  // namespace

// Appends to the display's lists and doesn't clear them, so it is meant to run once for each
// display. An index means the same slot in iconTargets, txtNumberTarget and completedIcons.
void BuildGoalSlots(TargetPopup& display, engine::Transform* parent) {
    for (int i = 0; i < block_puzzle_hud::kGoalSlots; ++i) {
        // Slots are 150 apart, and the 1.5 centres a row of four: -225, -75, 75 and 225. In each
        // slot the icon lies 25 to the left and the count 40 to the right.
        const float x = (static_cast<float>(i) - 1.5f) * 150;
        GameObject* icon = Ui("Icon-" + std::to_string(i), parent, {x - 25, 0}, {64, 64});
        display.iconTargets.emplace_back(icon->AddComponent<SpriteLayer>());
        icon->SetActive(false);
        engine::Text* count = Label("Count-" + std::to_string(i), parent, {x + 40, 0}, 44, "");
        display.txtNumberTarget.emplace_back(count);
        // Takes the same place as the count, so a finished goal shows the tick where its number
        // stood.
        GameObject* tick = Ui("Done-" + std::to_string(i), parent, {x + 40, 0}, {48, 48});
        Panel(tick, kBadgeGreen, false)->shape = Image::Shape::Circle;
        Label("Text", tick->transform(), {0, 0}, 34, "OK");
        tick->SetActive(false);
        display.completedIcons.emplace_back(tick);
    }
    // A score goal uses this one wide box in the middle of the row, where the slots also lie. Box,
    // icons and ticks start hidden and the counts are blank, so a display shows nothing until a
    // goal is set.
    GameObject* scoreBox = Ui("targetScore", parent, {0, 0}, {420, 90});
    display.targetScore = scoreBox;
    display.txtTargetScore = Caption("txtTargetScore", scoreBox->transform(), {-40, 0}, 50, "", kGold);
    scoreBox->SetActive(false);
}

// BuildGetMore must come after BuildBoosters, whose buttons it copies. Running last also makes its
// cover the newest child of the play area, so it lies over the rest of the HUD when opened.
void BuildBlockPuzzleHud(BlockPuzzleBoard& scene, engine::Transform* playArea) {
    BuildHeader(scene, playArea);
    BuildMeter(scene, playArea);
    BuildBoosters(scene, playArea);
    BuildEffects(scene, playArea);
    BuildGetMore(scene, playArea);
}
