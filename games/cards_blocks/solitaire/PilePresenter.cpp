/*
 * Awake initialises the injected pile from the view's settings and position, so Inject must run
 * first; a single click on the stock refills it, then requests an interstitial.
 */
#include "games/cards_blocks/solitaire/PilePresenter.h"

#include "games/cards_blocks/solitaire/Game.h"
#include "services/ads/TalmorAdManager.h"

void PilePresenter::Inject(Game* game, ::Pile* pile) {
    _game = game;
    _pile = pile;
}

void PilePresenter::Awake() {
    if (_pile) _pile->Init(Type, Arrangement, transform()->position());
}

void PilePresenter::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.clickCount != 1 || Type != ::Pile::PileType::Stock || !_game) return;
    _game->RefillStock();
    TalmorAdManager::ShowInterstitialInGameSolitaire("int_solitaire");
}
