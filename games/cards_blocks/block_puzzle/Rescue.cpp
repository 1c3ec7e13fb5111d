/*
 * Turns the two answers to a rescue offer into calls on GamePlay: accepting reports the rescue
 * from the reward callback and then hides the screen, while cancelling hides it first and then
 * ends the game.
 */
#include "games/cards_blocks/block_puzzle/Rescue.h"

#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "services/ads/TalmorAdManager.h"

void Rescue::Start() {
    if (acceptBtn) acceptBtn->onClick.AddListener([this] { OnAccept(); });
    if (cancelBtn) cancelBtn->onClick.AddListener([this] { OnCancel(); });
}

void Rescue::OnAccept() {
    // The callback can outlive this screen, so it captures a Ref and checks it before closing.
    engine::Ref<Rescue> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (GamePlay* rules = GamePlay::Instance()) rules->OnRescueDone(true);
            if (Rescue* screen = self.get()) screen->Close();
        },
        kRevivePlacement, true);
}

void Rescue::OnCancel() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonClickSound();
    ExtentionMethods::Deactivate(gameObject());
    if (GamePlay* rules = GamePlay::Instance()) rules->OnGameOver();
}

void Rescue::Close() {
    ExtentionMethods::Deactivate(gameObject());
}
