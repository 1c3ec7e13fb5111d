/*
 * Lets the player pick a skin before play, in two families that share the drawing, picture and
 * tween helpers at the top. In both, Init draws the offers, a button leads to Choose, and the
 * choice is applied at once when free or after a rewarded video. The free-once family saves a flag
 * per skin and counts refusals towards a trial offer; the first-free family has one flag for the
 * whole chooser. Subclasses supply the pictures, the host that receives the skin and what happens
 * on closing. The builders at the end create each screen, hidden and with its buttons wired.
 */
#include "games/common/skin_choosers/SkinChoosers.h"

#include "core/sound/SoundManager.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/arcade/glass_bridge/GlassDownManager.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/master_chef/MasterChefManager.h"
#include "games/arcade/minecraft/MinecraftLevel.h"
#include "games/puzzles/pin_wood/LevelPinWoodController.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

namespace {

// A uniformly drawn element, taken out of the list when asked; -1 from an empty list.
int DrawFrom(std::vector<int>& list, bool remove) {
    if (list.empty()) return -1;
    // The upper bound is exclusive, so a list of three gives an index from 0 to 2.
    int index = engine::Random::Range(0, static_cast<int>(list.size()));
    int value = list[static_cast<size_t>(index)];
    if (remove) list.erase(list.begin() + index);
    return value;
}

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Slides a button sideways only: y and z are read at the call and used as the target's own.
void MoveToX(const engine::Ref<engine::Button>& button, float x, float delay) {
    if (!button) return;
    engine::Transform* t = button->transform();
    engine::Vector3 at = t->localPosition();
    engine::DOLocalMove(t, {x, at.y, at.z}, UIChooseSkinFreeOnce::kMoveSeconds).SetDelay(delay);
}

// A null sprite clears the picture, so an image does not keep showing the skin of an earlier
// opening.
void ShowSprite(const engine::Ref<engine::Image>& image, const std::string* sprite) {
    if (!image) return;
    image->sprite = sprite ? *sprite : std::string();
    image->SetNativeSize();
}

// The sign is tested before the cast, so -1 gives null rather than a huge index. The pointer leads
// into the list and must be used before the list changes.
const std::string* SpriteAt(const std::vector<std::string>& sprites, int index) {
    return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[static_cast<size_t>(index)]
                                                                     : nullptr;
}

}  // namespace

// ---- free-once family ----

void UIChooseSkinFreeOnce::Awake() {
    // Reads the button fields, so they have to be assigned before the component wakes.
    UiBuild::OnClick(btnSkinOne, this, &UIChooseSkinFreeOnce::OnClickBtnOne);
    UiBuild::OnClick(btnSkinTwo, this, &UIChooseSkinFreeOnce::OnClickBtnTwo);
    UiBuild::OnClick(btnSkinTrial, this, &UIChooseSkinFreeOnce::OnClickBtnTrial);
    UiBuild::OnClick(btnClose, this, &UIChooseSkinFreeOnce::OnClickNoThank);
}

// Must run for each opening: it clears the closing flag that blocks the buttons and draws new
// offers.
void UIChooseSkinFreeOnce::Init() {
    closing_ = false;
    isTrial = false;
    listSkinFree.clear();
    listSkinVideo.clear();
    // Skin 0 is left out of the offers. A key of 0 means the skin can still be taken free,
    // anything else that it costs a video. With five skins and only skin 2 taken, the free list is
    // {1, 3, 4} and the video list {2}.
    for (int n = 1; n < SkinCount(); ++n)
        (engine::Prefs::GetInt(SkinKey(n)) != 0 ? listSkinVideo : listSkinFree).push_back(n);
    DrawOffers();
    // Happens only when both lists were empty. Closing through BackTurnOff still runs the closing
    // hooks, so a host waiting on them is not left hanging.
    if (numThemeOne < 0) {
        engine::Log::Warn("{}: no skin to offer besides skin 0; closing", gameObject()->name);
        BackTurnOff();
        return;
    }
    if (btnSkinTwo) btnSkinTwo->gameObject()->SetActive(numThemeTwo >= 0);

    int refusals = engine::Prefs::GetInt(NoThankKey());
    // Two counted refusals bring the trial, provided a third skin was drawn. DrawOffers draws one
    // only when no free skins are left.
    bool trial = refusals > 1 && numThemeTrial >= 0;
    if (btnSkinTrial) btnSkinTrial->gameObject()->SetActive(trial);
    float side = trial ? kSideXWithTrial : kSideX;
    if (trial) {
        ShowPicture(2, numThemeTrial);
        // With three cards in the row the outer two shrink and stand further out or closer in by
        // kSideXWithTrial, making room for the middle one.
        for (auto* button : {btnSkinOne.get(), btnSkinTwo.get()})
            if (button) button->transform()->SetLocalScale({kTrialScale, kTrialScale, 1});
        // Showing the trial spends the count, so the next one needs two new refusals.
        engine::Prefs::SetInt(NoThankKey(), 0);
        isTrial = true;
    }
    // The cards are built at the centre and slide apart to mirrored positions after a delay.
    MoveToX(btnSkinOne, -side, kMoveDelay);
    MoveToX(btnSkinTwo, side, kMoveDelay);
    ShowPicture(0, numThemeOne);
    if (numThemeTwo >= 0) ShowPicture(1, numThemeTwo);
    SetActive(objVideo1, !isFreeBtnOne);
    SetActive(objVideo2, numThemeTwo >= 0 && !isFreeBtnTwo);
}

// Fills the offers from the two lists and notes which cost a video. The two main offers always
// differ, because they come from different lists or the first is removed before the second is
// drawn. A list that runs dry leaves -1, which Init takes as no offer.
void UIChooseSkinFreeOnce::DrawOffers() {
    numThemeOne = numThemeTwo = numThemeTrial = -1;
    if (listSkinFree.empty()) {
        numThemeOne = DrawFrom(listSkinVideo, true);
        numThemeTwo = DrawFrom(listSkinVideo, true);
        // The first two are gone from the list by now, so the trial is a third skin: from {1, 2,
        // 3} with 3 and 1 drawn, it is 2.
        numThemeTrial = DrawFrom(listSkinVideo, false);
        isFreeBtnOne = isFreeBtnTwo = false;
    } else if (listSkinVideo.empty()) {
        numThemeOne = DrawFrom(listSkinFree, true);
        numThemeTwo = DrawFrom(listSkinFree, false);
        isFreeBtnOne = isFreeBtnTwo = true;
    } else if (engine::Random::Value() <= 0.5f) {
        // With both kinds at hand the player gets one of each, and the coin toss above decides
        // which side is free.
        numThemeOne = DrawFrom(listSkinFree, false);
        numThemeTwo = DrawFrom(listSkinVideo, false);
        isFreeBtnOne = true;
        isFreeBtnTwo = false;
    } else {
        numThemeTwo = DrawFrom(listSkinFree, false);
        numThemeOne = DrawFrom(listSkinVideo, false);
        isFreeBtnOne = false;
        isFreeBtnTwo = true;
    }
    if (SkinCount() < 4)
        engine::Log::Warn("{}: {} skins besides skin 0 (three are needed for every draw)", gameObject()->name,
                          std::max(0, SkinCount() - 1));
}

// The skin number is copied into the callback, so the reward gives the skin that was pressed
// whatever the fields hold by then.
void UIChooseSkinFreeOnce::Choose(int skin, bool isFree) {
    if (closing_ || skin < 0) return;
    if (isFree) {
        // From the next Init on, this skin is in the video list.
        engine::Prefs::SetInt(SkinKey(skin), 1);
        ChangeThemeAll(skin);
        BackTurnOff();
    } else {
        // A skin won by video keeps its key at 0: it can still be taken free later.
        engine::Ref<UIChooseSkinFreeOnce> self(this);
        TalmorAdManager::ShowAdsReward(
            [self, skin] {
                if (!self || self->closing_) return;  // gone, or closed meanwhile: nothing to apply to
                self->ChangeThemeAll(skin);
                self->BackTurnOff();
            },
            VideoPlacement(), true);
    }
    ButtonSound();
}

// Applies the skin without a video and without touching its key, so it stays in the list it was
// drawn from.
void UIChooseSkinFreeOnce::OnClickBtnTrial() {
    if (closing_ || numThemeTrial < 0) return;
    ChangeThemeAll(numThemeTrial);
    BackTurnOff();
    ButtonSound();
}

void UIChooseSkinFreeOnce::OnClickNoThank() {
    if (closing_) return;
    // Only a refusal of two video offers counts; turning down a free skin says nothing about
    // videos.
    if (!isFreeBtnOne && !isFreeBtnTwo)
        engine::Prefs::SetInt(NoThankKey(), engine::Prefs::GetInt(NoThankKey()) + 1);
    // Declining while the trial is on show still puts the trial skin on. That also resets the
    // count raised just above: 0, then 1, then 0 again.
    if (isTrial) ChangeThemeAll(numThemeTrial);
    BackTurnOff();
    ButtonSound();
}

// The way each skin of this family is applied, so taking one by any route clears the refusals.
void UIChooseSkinFreeOnce::ChangeThemeAll(int skin) {
    engine::Prefs::SetInt(NoThankKey(), 0);
    ApplySkin(skin);
}

void UIChooseSkinFreeOnce::BackTurnOff() {
    // Set first, so that a second tap or a reward arriving during the slide-out is ignored.
    closing_ = true;
    MoveToX(btnSkinOne, -kOutX, 0);
    MoveToX(btnSkinTwo, kOutX, 0);
    // OnClosing runs before the screen starts to hide and OnClosed after Show returns, which is
    // where subclasses hook in their hosts.
    OnClosing();
    Show(false, true);
    OnClosed();
}

void UIChooseSkinAll::ShowPicture(int offer, int skin) {
    const engine::Ref<engine::Image>& image = offer == 0   ? imgSkinOne
                                              : offer == 1 ? imgSkinTwo
                                                           : imgSkinTrial;
    ShowSprite(image, SpriteAt(spriteSkin, skin));
}

void UIChooseSkinAll::ApplySkin(int skin) {
    // Stored before the event, so listeners can read the chosen skin from the field.
    numChooseFinal = skin;
    ActionTouchBtn.Invoke();
}

void UIChooseSkinAll::OnClosed() {
    // BackTurnOff leads here after a pick too, so listeners hear of each close and not just of a
    // refusal. After a pick, ActionTouchBtn has already fired.
    if (ActionNoThank.listenerCount() > 0) ActionNoThank.Invoke();
}

void UIChooseSkinPinWood::ShowPicture(int offer, int skin) {
    auto& images = offer == 0 ? imgSkinOne : offer == 1 ? imgSkinTwo : imgSkinTrial;
    // Each skin takes three sprites in a row: skin 2 uses indices 6, 7 and 8. A short list leaves
    // the missing parts blank.
    for (int part = 0; part < 3; ++part)
        ShowSprite(images[static_cast<size_t>(part)], SpriteAt(listSpritesLive, 3 * skin + part));
}

void UIChooseSkinPinWood::ApplySkin(int skin) {
    if (LevelPinWoodController* host = LevelPinWoodController::Ins.get())
        host->ChangeSkinLiveAnimalAll(skin);
}

void UIChooseSkinPinWood::OnClosing() {
    LevelPinWoodController* host = LevelPinWoodController::Ins.get();
    // The mission clock starts again as the closing begins, whether a skin was taken or refused.
    if (host && host->missionTime) host->missionTime->SetResumeTime();
}

// ---- first-free family ----

void UIChooseSkinFirstFree::Awake() {
    UiBuild::OnClick(btnSkinOne, this, &UIChooseSkinFirstFree::OnClickBtnOne);
    UiBuild::OnClick(btnSkinTwo, this, &UIChooseSkinFirstFree::OnClickBtnTwo);
    UiBuild::OnClick(btnClose, this, &UIChooseSkinFirstFree::OnClickNoThank);
}

// Takes the theme now in use so that it is not offered again: with four themes and theme 1 in use,
// the draw is from {0, 2, 3}.
void UIChooseSkinFirstFree::Init(int numThemeNow) {
    closing_ = false;
    // One flag covers all themes, so after the first pick both offers cost a video.
    isFree = engine::Prefs::GetInt(FreeKey()) == 0;
    std::vector<int> themes;
    for (int n = 0; n < static_cast<int>(spriteSkin.size()); ++n)
        if (n != numThemeNow) themes.push_back(n);
    if (themes.size() < 2)
        engine::Log::Warn("{}: {} themes to offer (two are needed)", gameObject()->name, themes.size());
    // Both draws remove their theme, so the offers cannot be the same.
    numThemeOne = DrawFrom(themes, true);
    numThemeTwo = DrawFrom(themes, true);
    if (numThemeOne < 0) {
        // With nothing to offer the chooser still closes the normal way, because closing is what
        // starts play.
        Finish();
        return;
    }
    if (btnSkinTwo) btnSkinTwo->gameObject()->SetActive(numThemeTwo >= 0);
    ShowSprite(imgSkinOne, SpriteAt(spriteSkin, numThemeOne));
    ShowSprite(imgSkinTwo, SpriteAt(spriteSkin, numThemeTwo));
    SetActive(objVideo1, !isFree);
    SetActive(objVideo2, !isFree && numThemeTwo >= 0);
}

void UIChooseSkinFirstFree::Choose(int theme) {
    if (closing_ || theme < 0) return;
    if (isFree) {
        Apply(theme);
        Finish();
    } else {
        // As in the other family, the Ref and the closing flag stop a late reward from changing
        // the theme or starting play a second time.
        engine::Ref<UIChooseSkinFirstFree> self(this);
        TalmorAdManager::ShowAdsReward(
            [self, theme] {
                if (!self || self->closing_) return;
                self->Apply(theme);
                self->Finish();
            },
            VideoPlacement(), true);
    }
    ButtonSound();
}

void UIChooseSkinFirstFree::OnClickNoThank() {
    if (closing_) return;
    // No key is written, so a refusal leaves the free pick for the next time.
    Finish();
    ButtonSound();
}

void UIChooseSkinFirstFree::Apply(int theme) {
    // Also written after a video, where it is already 1.
    engine::Prefs::SetInt(FreeKey(), 1);
    ChangeTheme(theme);
}

void UIChooseSkinFirstFree::Finish() {
    closing_ = true;  // one close, one start of play, whatever is tapped meanwhile
    CloseChooser();
}

void UIChooseSkinSquid::ChangeTheme(int theme) {
    GreenRedLightManager* host = GreenRedLightManager::Ins.get();
    // The skin manager is tested as well as the host; if either is missing, the theme stays as it
    // is and the chooser still closes.
    if (host && host->skinManager) host->skinManager->ChangeSkin(theme);
}

void UIChooseSkinSquid::CloseChooser() {
    Show(false, true);
    // Play starts here for a pick and for a refusal alike, so a close that skipped this step would
    // leave the game waiting.
    if (GreenRedLightManager* host = GreenRedLightManager::Ins.get()) host->StartGameNormal();
}

void UIChooseSkinGlass::ChangeTheme(int theme) {
    GlassDownManager* host = GlassDownManager::Ins.get();
    if (host && host->skinManager) host->skinManager->ChangeSkin(theme);
}

void UIChooseSkinGlass::CloseChooser() {
    Show(false, true);
    if (GlassDownManager* host = GlassDownManager::Ins.get()) host->StartGameNormal();
}

void UIChooseSkinCut::ChangeTheme(int theme) {
    // Works through a reference held by the chooser, not a static instance as its siblings do;
    // until it is set, a pick changes nothing.
    if (masterChef) masterChef->ChangeRadish(theme);
}

void UIChooseSkinMinecraft::ChangeTheme(int theme) {
    Minecraft::LevelController* level = Minecraft::LevelController::Instance.get();
    if (level && level->skinManager) level->skinManager->ChangeSkin(theme);
}

void UIChooseSkinMinecraft::CloseChooser() {
    // The level starts moving first and the screen then goes without an animation, unlike the
    // squid and glass choosers, which hide first.
    if (Minecraft::LevelController* level = Minecraft::LevelController::Instance.get()) level->BeginMove();
    Show(false, false);
}

// ---- screens ----

namespace {
namespace Colors = UiBuild::Colors;
constexpr int kChooserSortingOrder = 40;  // above the mini-game's HUD, below the end screens
constexpr engine::Color kShade{0.05f, 0.04f, 0.1f, 0.75f};
constexpr engine::Color kOffer{0.36f, 0.55f, 0.8f, 1};
constexpr engine::Color kTrialOffer{0.55f, 0.4f, 0.8f, 1};

// Builders run inside a build scope, so the choosers wake (and bind their buttons) once wired.
// The shared frame: a shaded canvas, a title, and the no-thanks button.
template <class Chooser>
Chooser* Frame(engine::Transform* parent, const std::string& name, const std::string& title) {
    engine::GameObject* root = UiBuild::Stretched(name, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Without the override a nested canvas would take its parent's order and ignore the number
    // below.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kChooserSortingOrder;
    UiBuild::Backdrop("Shade", root->transform(), kShade);
    UiBuild::Label("txtTitle", root->transform(),
                   {.text = title,
                    .anchor = {0.5f, 0.72f},
                    .size = {1000, 140},
                    .fontSize = Theme::TextSize::kLarge,
                    .color = Colors::kPaper,
                    .bold = true});
    // Added before its buttons exist, which works only because the caller's build scope holds back
    // Awake. Calling Frame outside a scope would bind empty fields.
    auto* chooser = root->AddComponent<Chooser>();
    chooser->btnClose = UiBuild::LabelledButton(
        "btnClose", root->transform(),
        {.caption = "NO, THANKS", .anchor = {0.5f, 0.36f}, .size = {460, 120}, .color = Colors::kError});
    root->SetActive(false);
    return chooser;
}

// An offer: a card button at the centre (the chooser slides it aside), a picture per part, a badge.
engine::Button* Offer(engine::Transform* root, const std::string& name, engine::Color color, int pictures,
                      std::vector<engine::Image*>& images, engine::Ref<engine::GameObject>* badge) {
    engine::Image* card =
        UiBuild::Panel(name, root, {.anchor = {0.5f, 0.52f}, .size = {400, 400}, .color = color});
    auto* button = card->gameObject()->AddComponent<engine::Button>();
    for (int part = 0; part < pictures; ++part) {
        // Three parts stand at 0.2, 0.5 and 0.8 of the card's width. On a 400-wide card the
        // centres are 80, 200 and 320, so pictures 110 wide keep a gap of 10.
        float x = pictures == 1 ? 0.5f : 0.2f + 0.3f * part;
        engine::Image* picture = UiBuild::Panel(
            "imgSkin" + std::to_string(part), card->transform(),
            {.anchor = {x, 0.55f}, .size = {pictures == 1 ? 260.f : 110.f, 260}, .color = Colors::kPanel});
        // Pictures and badge ignore presses, leaving them to the card's button beneath.
        picture->raycastTarget = false;
        images.push_back(picture);
    }
    // Null means an offer that needs no video badge, as for the trial.
    if (badge) {
        engine::Image* video =
            UiBuild::Panel("objVideo", card->transform(),
                           {.anchor = {0.5f, 0.12f}, .size = {200, 70}, .color = Colors::kError});
        video->raycastTarget = false;
        UiBuild::AddLabel(
            video->gameObject(),
            {.text = "VIDEO", .fontSize = Theme::TextSize::kBadge, .color = Colors::kPaper, .bold = true})
            ->raycastTarget = false;
        *badge = video->gameObject();
    }
    return button;
}

// Builds the three cards on top of each other at the centre and collects their pictures in images,
// one list per offer in the order ShowPicture numbers them.
template <class Chooser>
void FreeOnceOffers(Chooser* c, int pictures, std::vector<engine::Image*> (&images)[3]) {
    engine::Transform* root = c->transform();
    c->btnSkinOne = Offer(root, "btnSkinOne", kOffer, pictures, images[0], &c->objVideo1);
    c->btnSkinTwo = Offer(root, "btnSkinTwo", kOffer, pictures, images[1], &c->objVideo2);
    c->btnSkinTrial = Offer(root, "btnSkinTrial", kTrialOffer, pictures, images[2], nullptr);
    // Sits where the other cards carry their video badge.
    UiBuild::Label("txtTrial", c->btnSkinTrial->transform(),
                   {.text = "TRY IT",
                    .anchor = {0.5f, 0.12f},
                    .size = {300, 70},
                    .fontSize = Theme::TextSize::kSmall,
                    .color = Colors::kPaper,
                    .bold = true})
        ->raycastTarget = false;
    // Hidden until Init finds that a trial is due.
    c->btnSkinTrial->gameObject()->SetActive(false);
}

template <class Chooser>
Chooser* FirstFree(engine::Transform* parent, const std::string& name) {
    // Opened before Frame and closed on return, so the chooser wakes with its buttons in place.
    engine::BuildScope scope;
    Chooser* c = Frame<Chooser>(parent, name, "PICK A THEME");
    std::vector<engine::Image*> one, two;
    c->btnSkinOne = Offer(c->transform(), "btnSkinOne", kOffer, 1, one, &c->objVideo1);
    c->btnSkinTwo = Offer(c->transform(), "btnSkinTwo", kOffer, 1, two, &c->objVideo2);
    // The first-free screens do not slide their offers: they stand apart from the start.
    c->btnSkinOne->transform()->SetLocalPosition({-235, c->btnSkinOne->transform()->localPosition().y, 0});
    // Only x changes; y stays where the anchor put it. Centres 470 apart leave 70 between cards
    // 400 wide.
    c->btnSkinTwo->transform()->SetLocalPosition({235, c->btnSkinTwo->transform()->localPosition().y, 0});
    // Offer was asked for one picture, so each list holds exactly one.
    c->imgSkinOne = one.front();
    c->imgSkinTwo = two.front();
    return c;
}
}  // namespace

UIChooseSkinAll* BuildUIChooseSkinAll(engine::Transform* parent) {
    engine::BuildScope scope;
    auto* c = Frame<UIChooseSkinAll>(parent, "UIChooseSkinAll", "PICK A NEW LOOK");
    std::vector<engine::Image*> images[3];
    // One picture per offer, which is why front() below is enough.
    FreeOnceOffers(c, 1, images);
    c->imgSkinOne = images[0].front();
    c->imgSkinTwo = images[1].front();
    c->imgSkinTrial = images[2].front();
    return c;
}

UIChooseSkinPinWood* BuildUIChooseSkinPinWood(engine::Transform* parent) {
    engine::BuildScope scope;
    auto* c = Frame<UIChooseSkinPinWood>(parent, "UIChooseSkinPinWood", "PICK A NEW LOOK");
    std::vector<engine::Image*> images[3];
    FreeOnceOffers(c, 3, images);
    // The part order here has to match the sprite order that ShowPicture reads, since both use the
    // same part index.
    for (int part = 0; part < 3; ++part) {
        c->imgSkinOne[static_cast<size_t>(part)] = images[0][static_cast<size_t>(part)];
        c->imgSkinTwo[static_cast<size_t>(part)] = images[1][static_cast<size_t>(part)];
        c->imgSkinTrial[static_cast<size_t>(part)] = images[2][static_cast<size_t>(part)];
    }
    return c;
}

// The four first-free builders differ only in type and object name. Before Init is called,
// spriteSkin needs a picture for each theme, as its size sets how many themes there are.
UIChooseSkinSquid* BuildUIChooseSkinSquid(engine::Transform* parent) {
    return FirstFree<UIChooseSkinSquid>(parent, "UIChooseSkinSquid");
}
UIChooseSkinGlass* BuildUIChooseSkinGlass(engine::Transform* parent) {
    return FirstFree<UIChooseSkinGlass>(parent, "UIChooseSkinGlass");
}
// masterChef is not assigned here and has to be set before a pick can reach the game.
UIChooseSkinCut* BuildUIChooseSkinCut(engine::Transform* parent) {
    return FirstFree<UIChooseSkinCut>(parent, "UIChooseSkinCut");
}
UIChooseSkinMinecraft* BuildUIChooseSkinMinecraft(engine::Transform* parent) {
    return FirstFree<UIChooseSkinMinecraft>(parent, "UIChooseSkinMinecraft");
}
