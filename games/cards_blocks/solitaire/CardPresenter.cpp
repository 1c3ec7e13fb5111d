/*
 * Shows one card and passes the player's touches on to the game. The model in `_card` holds the
 * state as observable values; Subscribe ties them to the drawing methods, so game code moves,
 * flips or hides a card by writing to the model. Setup supplies the shared references, OnSpawned
 * gives the view its suit and type, and Start caches the transform and subscribes. Input runs the
 * other way, from the pointer handlers to Game and the drag handler. Views are pooled, so the move
 * and flip tweens are kept and replayed, and OnDespawned must undo what one use leaves behind.
 */
#include "games/cards_blocks/solitaire/CardPresenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/data/DataSolitaire.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/CardViewFactory.h"
#include "games/cards_blocks/solitaire/DragAndDropHandler.h"
#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/Pile.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "services/ads/TalmorAdManager.h"

using engine::Vector3;

namespace {

// An authored list that came out shorter than the style expects draws the entry as missing art.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    // The result points into the list itself, so it must not be kept past a change to that list.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

std::string SpriteAt(const std::vector<std::string>& list, int index) {
    const std::string* name = At(list, index);
    return name ? *name : std::string{};
}

engine::Color ColorAt(const std::vector<engine::Color>& list, int index) {
    const engine::Color* color = At(list, index);
    return color ? *color : engine::Color::white();
}

// This helper and the two after it accept a null layer, so a card template may leave a layer out.
void Place(engine::SpriteRenderer* layer, float x, float y) {
    if (layer) layer->transform()->SetLocalPosition({x, y, 0});
}

void SetSprite(engine::SpriteRenderer* layer, const std::string& sprite) {
    if (layer) layer->sprite = sprite;
}

void ShowObject(engine::SpriteRenderer* layer, bool shown) {
    if (layer) layer->gameObject()->SetActive(shown);
}

// Used when refs_ carries no config. The object is static because callers hold the returned
// reference beyond the call; the two functions below work the same way.
const Card::Config& DefaultConfig() {
    static const Card::Config config;
    return config;
}
const Card::DataCard1& DefaultDataCard1() {
    static const Card::DataCard1 data;
    return data;
}
const Card::DataCard2& DefaultDataCard2() {
    static const Card::DataCard2 data;
    return data;
}

}  // namespace

// Has to run before OnSpawned, whose set-up already reads the styles and the game from refs_.
// Without them the cards fall back to default style data and keep the template's back.
void CardPresenter::Setup(const References& references) {
    refs_ = references;
}

// ---- pool and set-up ----

void CardPresenter::OnSpawned(Card::Suits suit, Card::Types type, Factory* pool) {
    _pool = pool;
    _card.Init(suit, type);
    // Undoes the fade of an earlier use. It must come before Initialize, because face styles 1 and
    // 2 hide a face card's backdrop through its alpha and a later reset would bring it back.
    for (engine::SpriteRenderer* layer : FadingLayers()) SetLayerAlpha(layer, 1);
    Initialize();
}

// Relies on `_card` already holding its suit and type, which choose the object's name and its
// sprites.
void CardPresenter::Initialize() {
    gameObject()->name = fmt::format("Card_{0}_{1}", SuitName(_card.Suit), TypeName(_card.Type));
    int face = engine::Prefs::GetInt(kCurrentFaceKey, 0);
    // Replaced here because ChangeCardFace ignores a bad index and would leave a pooled view in
    // the style it wore before. ChangeCardBack does its own check.
    if (face < 0 || face >= kFaceStyleCount) {
        engine::Log::Warn("solitaire: the stored card face {} is not one of the {} styles; style 0 is used",
                          face, kFaceStyleCount);
        face = 0;
    }
    ChangeCardFace(face);
    ChangeCardBack(engine::Prefs::GetInt(kCurrentBackKey, 0));
}

void CardPresenter::OnDespawned() {
    // Cleared first, so a Dispose on a view that already waits in the pool does nothing.
    _pool = nullptr;
    // An idle view snaps to its reset state: nothing of it flies or fades while it waits in the pool.
    despawning_ = true;
    _card.Reset({0, 0, 0});
    despawning_ = false;
    // Move and flip are only paused, since the next card replays them. The fade is killed because
    // it carries the starting alphas of this one run.
    _tweenMove.Pause();
    _tweenScale.Pause();
    _tweenFade.Kill();
    // A flip stopped halfway would otherwise leave the next card narrow.
    if (_transform) _transform->SetLocalScale({1, 1, 1});
    // The paused flight never reaches OnMoveComplete, which normally settles these flags.
    _card.isMoveDone = true;
    _card.isMoveEndDrag = false;
    _card.isPlayFx = false;
    isMakeCopy = false;
}

// Returns the view to the pool that OnSpawned named; a view without a pool is left as it is.
void CardPresenter::Dispose() {
    if (_pool) _pool->Despawn(this);
}

// ---- drawing ----

void CardPresenter::Flip(bool isFaceUp) {
    // One side's object is active and the other is not; CanFlip reads that state to learn which
    // side is showing.
    ShowObject(_front.get(), isFaceUp);
    ShowObject(_back.get(), !isFaceUp);
}

void CardPresenter::ShowFaceCard(bool isFaceCard) {
    ShowObject(_suit2.get(), !isFaceCard);
    ShowObject(_bgJQK.get(), isFaceCard);
    ShowObject(_suitJQK.get(), isFaceCard);
}

// Takes sprites, tints and layer positions from the chosen style for the current suit and rank, so
// it has to run again whenever either changes. An unknown index changes nothing.
void CardPresenter::ChangeCardFace(int index) {
    if (index < 0 || index >= kFaceStyleCount) return;
    faceStyle_ = index;
    const int suit = static_cast<int>(_card.Suit);
    const int rank = static_cast<int>(_card.Type);
    const bool isFaceCard = _card.Type >= Card::Types::Jack;
    const bool isRed = _card.IsRed();
    const bool isDiamond = _card.Suit == Card::Suits::Diamond;
    // These two ranks have the wider marks; styles 1 and 2 set them a little further right, at
    // -0.253 instead of -0.304 in style 1.
    const bool isWideRank = _card.Type == Card::Types::Ten || _card.Type == Card::Types::Queen;
    // Face-card pictures are shared by the two suits of a colour. Integer division makes Spade and
    // Club 0, Heart and Diamond 1, so the Queen of Hearts is (2 / 2) * 3 + (11 - 10) = 4. For
    // number cards the value means nothing and is not used.
    const int picture = (suit / 2) * 3 + (rank - 10);
    ShowFaceCard(isFaceCard);
    engine::SpriteRenderer* type = _type.get();
    switch (index) {
        case 0: {
            const Card::Config& style = refs_.config ? *refs_.config : DefaultConfig();
            SetSprite(_suit1.get(), SpriteAt(style.SuitSprites, suit));
            Place(_suit1.get(), 0.354f, 0.623f);
            if (isFaceCard) {
                SetSprite(_bgJQK.get(), SpriteAt(style.BgSpritesJQK, suit));
                // Full white also brings back the alpha that styles 1 and 2 set to 0, so switching
                // back to this style shows the backdrop again.
                if (_bgJQK) _bgJQK->color = engine::Color::white();
                SetSprite(_suitJQK.get(), SpriteAt(style.SuitSpritesJQK, picture));
                Place(_suitJQK.get(), 0, 0);
            } else {
                SetSprite(_suit2.get(), SpriteAt(style.SuitSprites, suit));
                Place(_suit2.get(), 0, -0.4f);
            }
            SetSprite(type, SpriteAt(style.TypeSprites, rank));
            if (type) type->color = ColorAt(style.Colors, suit);
            Place(type, -0.364f, 0.64f);
            SetSprite(_front.get(), style.CardBG);
            break;
        }
        case 1: {
            const Card::DataCard1& style = refs_.dataCard1 ? *refs_.dataCard1 : DefaultDataCard1();
            SetSprite(_suit1.get(), SpriteAt(style.SuitSpritesSmall, suit));
            Place(_suit1.get(), 0.286f, 0.606f);
            if (isFaceCard) {
                // ShowFaceCard has just activated the backdrop; this style has no picture for it,
                // so it is made transparent instead.
                if (_bgJQK) _bgJQK->color.a = 0;
                SetSprite(_suitJQK.get(), SpriteAt(style.SuitSpritesJQK, picture));
                Place(_suitJQK.get(), 0, -0.075f);
            } else {
                SetSprite(_suit2.get(), SpriteAt(style.SuitSpritesBig, suit));
                // The diamond sits 0.035 higher than the other suits.
                Place(_suit2.get(), 0, isDiamond ? -0.327f : -0.362f);
            }
            SetSprite(type, SpriteAt(style.TypeSprites, rank));
            if (type) type->color = ColorAt(style.Colors, suit);
            Place(type, isWideRank ? -0.253f : -0.304f, isWideRank ? 0.589f : 0.585f);
            SetSprite(_front.get(), style.CardBG);
            break;
        }
        case 2: {
            const Card::DataCard2& style = refs_.dataCard2 ? *refs_.dataCard2 : DefaultDataCard2();
            SetSprite(_suit1.get(), SpriteAt(style.SuitSprites, suit));
            Place(_suit1.get(), 0.314f, 0.569f);
            if (isFaceCard) {
                if (_bgJQK) _bgJQK->color.a = 0;
                SetSprite(_suitJQK.get(), SpriteAt(style.SuitSpritesJQK, picture));
                Place(_suitJQK.get(), 0, -0.1f);
            } else {
                SetSprite(_suit2.get(), SpriteAt(style.SuitSprites, suit));
                Place(_suit2.get(), 0, isDiamond ? -0.327f : -0.362f);
            }
            // This style keeps separate rank lists for red and black, and below it picks its front
            // the same way: entry 1 for red, 0 for black.
            SetSprite(type, SpriteAt(isRed ? style.TypeSpritesRed : style.TypeSpritesBlack, rank));
            if (type) type->color = ColorAt(style.Colors, suit);
            Place(type, isWideRank ? -0.24f : -0.3f, 0.585f);
            SetSprite(_front.get(), SpriteAt(style.CardBG, isRed ? 1 : 0));
            break;
        }
        default:
            break;
    }
}

// Unlike ChangeCardFace, an index outside the list falls back to back 0, and backIndex_ records
// the back really used.
void CardPresenter::ChangeCardBack(int index) {
    const DataSolitaire* data = refs_.game ? refs_.game->dataSolitaire : nullptr;
    if (!data || data->spritesCardBack.empty()) {
        backIndex_ = 0;
        return;  // no back list: the template's back stays
    }
    const int count = static_cast<int>(data->spritesCardBack.size());
    if (index < 0 || index >= count) {
        engine::Log::Warn("solitaire: card back {} is not one of the {} backs; back 0 is used", index, count);
        index = 0;
    }
    backIndex_ = index;
    SetSprite(_back.get(), data->spritesCardBack[static_cast<size_t>(index)]);
}

// Each order step is worth ten sorting values and the layers use offsets 0 to 3, so a card at
// order 3 fills 30 to 33 and stays wholly below the next one at 40. Back and front can share a
// value because Flip shows only one of them.
void CardPresenter::UpdateOrder(int order) {
    const int base = 10 * order;
    auto set = [](engine::SpriteRenderer* layer, int value) {
        if (layer) layer->sortingOrder = value;
    };
    set(_back.get(), base);
    set(_front.get(), base);
    set(_lightHint.get(), base);
    set(_type.get(), base + 1);
    set(_suit1.get(), base + 1);
    set(_suit2.get(), base + 1);
    set(_bgJQK.get(), base + 1);
    set(_suitJQK.get(), base + 2);
    set(_lightFirework.get(), base + 3);
}

// Lifts the layers to 10000 and above without touching the model's Order, so the next change of
// that value puts the card back into its normal sorting.
void CardPresenter::UpdateLayerEnd() {
    UpdateOrder(1000);
}

// The hint and firework lights are left out, so fades and alpha resets do not touch them.
std::vector<engine::SpriteRenderer*> CardPresenter::FadingLayers() const {
    std::vector<engine::SpriteRenderer*> layers;
    for (const auto* layer : {&_back, &_front, &_type, &_suit1, &_suit2, &_bgJQK, &_suitJQK})
        if (engine::SpriteRenderer* renderer = layer->get()) layers.push_back(renderer);
    return layers;
}

void CardPresenter::SetLayerAlpha(engine::SpriteRenderer* layer, float alpha) {
    if (layer) layer->color.a = alpha;
}

void CardPresenter::FadeOut(float duration) {
    // An older fade would keep writing to the same colours, so it ends before the alphas are read.
    _tweenFade.Kill();
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, float>> from;
    for (engine::SpriteRenderer* layer : FadingLayers()) from.emplace_back(layer, layer->color.a);
    // One tween for the seven layers: each goes from its own alpha to 0 in step.
    _tweenFade = engine::Tweens::To<float>(
                     transform(), [] { return 1.f; },
                     [from](float share) {
                         // A layer that began at 0.8 stands at 0.4 halfway, and a backdrop hidden
                         // at 0 stays hidden. Layers destroyed during the fade are skipped.
                         for (const auto& [layer, alpha] : from)
                             if (engine::SpriteRenderer* renderer = layer.get())
                                 renderer->color.a = alpha * share;
                     },
                     0.f, duration)
                     .SetEase(engine::Ease::Linear);
}

// The fade has to go first, or its next step would overwrite the restored alpha.
void CardPresenter::ResetAlpha() {
    _tweenFade.Kill();
    for (engine::SpriteRenderer* layer : FadingLayers()) SetLayerAlpha(layer, _defaultAlpha);
}

// Switches the renderers and not the objects, so the active states set by Flip and ShowFaceCard
// survive and the right layers return when the card is shown again.
void CardPresenter::UpdateVisiblity(bool isVisible) {
    for (const auto* layer : {&_back, &_front, &_type, &_suit1, &_suit2, &_suitJQK, &_bgJQK, &_lightFirework})
        if (engine::SpriteRenderer* renderer = layer->get()) renderer->SetEnabled(isVisible);
}

void CardPresenter::UpdateInteractability(bool isInteractable) {
    if (engine::BoxCollider2D* collider = _collider.get()) collider->SetEnabled(isInteractable);
}

void CardPresenter::UpdateAlpha(float /*alpha*/) {
    // The model's alpha has no look of its own: a copy's is set by ResetAlpha and FadeOut.
}

// True only when the wanted side exists and is not active yet, so writing the same face again
// starts no animation.
bool CardPresenter::CanFlip(bool isFaceUp) const {
    const engine::SpriteRenderer* shown = isFaceUp ? _front.get() : _back.get();
    return shown && !shown->gameObject()->activeSelf();
}

// Snaps while the view is despawning or before Start; otherwise it plays a tween of two halves,
// each half of AnimationDuration long. The side is set at the end of both halves, so a change of
// the model during the second half still shows in the end.
void CardPresenter::AnimateFlip(bool isFaceUp) {
    if (despawning_ || !_transform) {
        Flip(isFaceUp);
        return;
    }
    // The tween stays active after it completes because auto-kill is off, so later flips replay it
    // instead of building another.
    if (_tweenScale.IsActive()) {
        _tweenScale.Restart();
        return;
    }
    engine::Transform* self = _transform;
    const Card::Config& config = refs_.config ? *refs_.config : DefaultConfig();
    // There and back: the side changes when the card stands edge-on, to whatever the model says then.
    _tweenScale = engine::Tweens::To<float>(
                      self, [self] { return self->localScale().x; },
                      [self](float x) {
                          Vector3 scale = self->localScale();
                          // Never quite flat: the touch area keeps a shape the physics can build.
                          scale.x = std::max(x, kEdgeOnScale);
                          self->SetLocalScale(scale);
                      },
                      0.f, config.AnimationDuration * 0.5f)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .SetEase(engine::Ease::Linear)
                      .SetAutoKill(false)
                      .OnStepComplete([this] { Flip(_card.IsFaceUp.Value()); })
                      .OnComplete([self] {
                          // The closing value is set outright, so rounding in the tween cannot
                          // leave the card slightly off full size.
                          self->SetLocalScale({1, 1, 1});
                      });
}

// MoveEpsilon is compared with a squared length: to ignore moves up to 0.1 units it would have to
// be 0.01. The root is not needed for the test.
bool CardPresenter::CanMove(Vector3 position) const {
    const Vector3 here = _transform ? _transform->position() : transform()->position();
    return (position - here).SqrLength() > MoveEpsilon;
}

// Places the card at once while it is dragged or despawned, and flies it there otherwise. Before
// Start there is no cached transform and the call has no effect.
void CardPresenter::AnimateMove(Vector3 position) {
    if (!_transform) return;
    if (_card.IsDragged || despawning_) {
        // The card follows the finger; a flight still under way gives way to it.
        _tweenMove.Pause();
        _transform->SetLocalPosition(position);
        return;
    }
    const Card::Config& config = refs_.config ? *refs_.config : DefaultConfig();
    const float duration = isMakeCopy ? config.AnimationDurationCopy : config.AnimationDuration;
    // Start and end live in members because the tween's setter reads them at each step; changing
    // them and restarting is enough to fly a new path.
    moveFrom_ = _transform->localPosition();
    moveTo_ = position;
    // The order the card comes to rest at, wherever the flight began (the first one too).
    _card.OrderToRestore = _card.Pile ? _card.Pile->IndexOf(&_card) : _card.Order.Value();
    // A tween's length is fixed when it is made, so one built at the other pace, copy or normal,
    // cannot be reused.
    if (_tweenMove.IsActive() && duration == tweenMoveDuration_) {
        // Raised for the flight, so the card passes over the piles; OnMoveComplete puts the
        // resting order back.
        _card.Order = _card.OrderToRestore + AnimOrder;
        _tweenMove.Restart();
    } else {
        // The first flight of this view (or the first at a copy's pace): the tween is made once and
        // replayed, with a new start and end, for every later move.
        _tweenMove.Kill();
        tweenMoveDuration_ = duration;
        engine::Transform* self = _transform;
        _tweenMove =
            engine::Tweens::To<float>(
                self, [] { return 0.f; },
                [this, self](float share) {
                    // At the end the target is taken as it is, so no interpolation error remains
                    // in the resting place.
                    self->SetLocalPosition(share >= 1 ? moveTo_ : Vector3::Lerp(moveFrom_, moveTo_, share));
                },
                1.f, duration)
                .SetEase(engine::Ease::OutQuad)
                .SetAutoKill(false)
                .OnComplete([this] { OnMoveComplete(); });
    }
    _card.isMoveDone = false;
    // A copy fades out after each flight, so it has to be made opaque again before the next.
    if (isMakeCopy) ResetAlpha();
}

void CardPresenter::OnMoveComplete() {
    // After a drop the flag is cleared; either way the card comes to rest at its place in its pile's
    // order, so that a card laid on it later is drawn over it.
    _card.isMoveEndDrag = false;
    _card.Order = _card.OrderToRestore;
    _card.isMoveDone = true;
    // The effect is asked for once per move; clearing the flag keeps the next ordinary move quiet.
    if (_card.isPlayFx) {
        PlayLandingEffect();
        _card.isPlayFx = false;
    }
    if (isMakeCopy) FadeOut(kCopyFadeSeconds);
}

// Aces and Kings play the card's own effect, while other ranks borrow the shell's effect for their
// suit, so a Seven of Hearts uses fxDone[2]. A missing effect does not hold back the sound.
void CardPresenter::PlayLandingEffect() {
    IAudioService* audio = refs_.audioService;
    if (_card.Type == Card::Types::Ace || _card.Type == Card::Types::King) {
        if (engine::ParticleSystem* burst = fxFoundation.get()) burst->Play();
        if (audio) audio->PlaySfx(Audio::SfxScan, kLandingVolume);
        return;
    }
    SolitaireManager* shell = SolitaireManager::Ins.get();
    const size_t suit = static_cast<size_t>(_card.Suit);
    engine::ParticleSystem* burst =
        shell && suit < shell->fxDone.size() ? shell->fxDone[suit].get() : nullptr;
    if (burst) {
        // Cards of one suit share this system, so what is left of the previous landing is cleared
        // before it is moved.
        burst->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        burst->Clear();
        // Moved before it plays, so that not one of its particles starts at the last card's place.
        burst->transform()->SetPosition(_transform->position());
        burst->Play();
    }
    if (audio) audio->PlaySfx(Audio::SfxDone, kLandingVolume);
}

// ---- start ----

void CardPresenter::Start() {
    // Set before the two calls below, which rely on it. AnimateMove and AnimateFlip also take a
    // null `_transform` to mean that the view has not started.
    _transform = transform();
    Subscribe();
    _card.objLightHint = _lightHint ? _lightHint->gameObject() : nullptr;
    BuildShakeSequence();
}

// The flag prevents a second set of subscriptions, which would run each reaction twice.
void CardPresenter::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    subscriptions_.Add(_card.Alpha.Subscribe([this](const float& alpha) { UpdateAlpha(alpha); }));
    subscriptions_.Add(_card.Order.Subscribe([this](const int& order) { UpdateOrder(order); }));
    subscriptions_.Add(_card.IsVisible.Subscribe([this](const bool& shown) { UpdateVisiblity(shown); }));
    subscriptions_.Add(_card.IsInteractable.Subscribe(
        [this](const bool& interactable) { UpdateInteractability(interactable); }));
    subscriptions_.Add(_card.IsFaceUp.Subscribe([this](const bool& faceUp) {
        if (CanFlip(faceUp)) AnimateFlip(faceUp);
    }));
    subscriptions_.Add(_card.Position.Subscribe([this](const Vector3& position) {
        if (CanMove(position)) AnimateMove(position);
    }));
}

// One value from 0 to 1 drives the whole shake: a quarter out, half across, a quarter back. With
// an angle of 10, t = 0.125 gives 5, 0.25 gives 10, 0.5 gives 0, 0.75 gives -10 and 1 gives 0
// again. A single timeline lets the ease span all three swings.
void CardPresenter::BuildShakeSequence() {
    engine::Transform* self = _transform;
    const float angle = rotateAngle;
    // The three swings (+angle in one step, over to -angle in two, back in one) as one eased timeline.
    engine::Tween swings = engine::Tweens::To<float>(
                               self, [] { return 0.f; },
                               [self, angle](float t) {
                                   float z = 0;
                                   if (t < 0.25f) {
                                       z = angle * t / 0.25f;
                                   } else if (t < 0.75f) {
                                       z = angle - 2 * angle * (t - 0.25f) / 0.5f;
                                   } else {
                                       z = -angle + angle * std::min(1.f, (t - 0.75f) / 0.25f);
                                   }
                                   self->SetLocalEulerAngles({0, 0, z});
                               },
                               1.f, 4 * rotateDuration)
                               .SetEase(engine::Ease::InOutSine);
    engine::Sequence shake = engine::Tweens::NewSequence();
    shake.Append(swings);
    // Left paused and not auto-killed, so whoever holds the model can play it repeatedly through
    // shakeSequence.
    shake.SetTarget(self).SetAutoKill(false).Pause();
    _card.shakeSequence = shake;
}

// Subscriptions end first, so a late change of the model cannot start a tween on a dying view. The
// tweens follow because their callbacks hold raw pointers to this object and its transform.
void CardPresenter::OnDestroy() {
    subscriptions_.Dispose();
    _tweenMove.Kill();
    _tweenScale.Kill();
    _tweenFade.Kill();
    _card.shakeSequence.Kill();
    _card.objLightHint = nullptr;
}

// ---- input ----

void CardPresenter::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    Game* game = refs_.game;
    // A tap reported while the card is still being dragged must not also move it.
    if (!game || _card.IsDragged) return;
    // Asked on every tap of a card, before the move; the ad layer's capping decides whether one shows.
    TalmorAdManager::ShowInterstitialInGameSolitaire("int_solitaire");
    // A drawable card draws, an immovable one only sounds the error, and other cards are moved
    // without a named target pile. StartGame is left out of the error case, so a useless tap does
    // not start the match.
    if (_card.IsDrawable()) {
        game->StartGame();
        game->DrawCard();
        game->TurnOffAllHintLight();
    } else if (!_card.IsMoveable()) {
        game->PlayErrorSfx();
    } else {
        game->StartGame();
        game->MoveCard(&_card, nullptr, false, false, false);
    }
}

void CardPresenter::OnBeginDrag(engine::PointerEventData& eventData) {
    Game* game = refs_.game;
    if (!game) return;
    // isDragOne belongs to the game, so it holds across cards: a second finger on another card
    // gets canDrag = false, and its later drag events are ignored.
    if (game->isDragOne) {
        canDrag = false;
        return;
    }
    if (!_card.IsMoveable()) return;
    // `_card.Pile` is used without a null test, so IsMoveable may hold only for a card that lies
    // in a pile.
    if (refs_.dndHandler) refs_.dndHandler->BeginDrag(eventData, _card.Pile->SplitAt(&_card));
    // Switches the card's own collider off for the length of the drag; OnEndDrag switches it on
    // again.
    _card.IsInteractable = false;
    game->StartGame();
    canDrag = true;
    game->isDragOne = true;
}

void CardPresenter::OnDrag(engine::PointerEventData& eventData) {
    // isMoveEndDrag stays set from a successful drop until the card lands, so a drag cannot take
    // hold of it during that flight.
    if (_card.isMoveEndDrag || !canDrag || !_card.IsMoveable()) return;
    if (refs_.dndHandler) refs_.dndHandler->Drag(eventData);
}

void CardPresenter::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    Game* game = refs_.game;
    if (!game || !canDrag || !_card.IsMoveable()) return;
    // Released before a target is looked for, so a drop that finds no pile also frees the game for
    // the next drag.
    game->isDragOne = false;
    if (refs_.dndHandler) refs_.dndHandler->EndDrag();
    _card.IsInteractable = true;
    Pile* target = CheckValidPile(game->PileFoundations, game->PileTableaus);
    if (!target) {
        game->PlayErrorSfx();
        return;
    }
    if (refs_.dndHandler) refs_.dndHandler->Drop();
    // Set before MoveCard, so the flight it may start is already marked as the end of a drag.
    _card.isMoveEndDrag = true;
    game->MoveCard(&_card, target, false, false, true);
}

// Returns the first pile in list order that is close enough and accepts the card, not the nearest
// one. Foundations are tried first and so win where their reach overlaps a column's; null means
// that no pile takes the card.
Pile* CardPresenter::CheckValidPile(const std::vector<Pile*>& pileFoundations,
                                    const std::vector<Pile*>& pileTableaus) const {
    const Vector3 p = _transform ? _transform->position() : transform()->position();
    for (Pile* pile : pileFoundations) {
        if (!pile) continue;
        // The limits reach to either side: with a limit of 0.5, a pile at x = 2 takes cards from
        // 1.5 to 2.5. CanAddCard is asked last, only for piles within reach.
        if (std::fabs(p.x - pile->Position.x) <= maxDistanceXFoundation &&
            std::fabs(p.y - pile->Position.y) <= maxDistanceY && pile->CanAddCard(&_card))
            return pile;
    }
    // A column is judged on x alone: a card let go far below its last card still lands there.
    for (Pile* pile : pileTableaus) {
        if (!pile) continue;
        if (std::fabs(p.x - pile->Position.x) <= maxDistanceXTable && pile->CanAddCard(&_card)) return pile;
    }
    return nullptr;
}
