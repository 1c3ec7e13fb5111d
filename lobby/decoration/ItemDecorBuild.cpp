/*
 * Runs one cell of the build panel, from showing an object's price to paying for it star by star
 * and building it. A click checks the balance, has the panel lock its buttons and starts a routine
 * that records each star before taking it, then records the finished payment as an object owed. A
 * guard inside the routine refunds or builds from that record if the routine ends early.
 * SetOffSelf closes the cell with a tick and reports to the panel. SetIndexes must come before a
 * click, since the record's id is made from both indexes.
 */
#include "lobby/decoration/ItemDecorBuild.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "core/player_data/PendingGrants.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiNotEnoughStars.h"
#include "lobby/navigation/NavigationBar.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"

namespace {
void SetShown(engine::GameObject* object, bool isOn) {
    if (object) object->SetActive(isOn);
}

nlohmann::json BuildPayload(int chapterIndex, int objectIndex) {
    return {{"chapter", chapterIndex}, {"object", objectIndex}};
}

// Settles a payment whose routine ends before the object is built: stars taken toward a price not
// yet paid in full go back; a price paid in full (spent, counted and logged) builds the object.
class PaymentGuard {
public:
    explicit PaymentGuard(std::string id) : id_(std::move(id)) {}
    PaymentGuard(const PaymentGuard&) = delete;
    PaymentGuard& operator=(const PaymentGuard&) = delete;
    // Runs when the coroutine frame is destroyed, so it also covers a routine stopped at a
    // co_await. With a price of 3 and a stop after the second star, the record holds 2 and two
    // stars go back.
    ~PaymentGuard() {
        if (settled_) return;
        std::optional<core::PendingGrant> owed = core::PendingGrants::Take(id_);
        if (!owed) return;
        if (owed->kind == ItemDecorBuild::kPaidBuildKind) {
            SettlePaidBuild(*owed);
            return;
        }
        if (PlayerDataManager* data = PlayerDataManager::Instance.get()) data->AddStar(owed->amount, false);
    }
    void Settled() { settled_ = true; }

    static void SettlePaidBuild(const core::PendingGrant& grant) {
        // With exceptions off, bad text parses to a discarded value that fails is_object. Together
        // with the integer checks this keeps the parsing from throwing inside the guard's
        // destructor, which can call this.
        const nlohmann::json payload = nlohmann::json::parse(grant.payload, nullptr, false);
        if (!payload.is_object() || !payload.contains("chapter") || !payload["chapter"].is_number_integer() ||
            !payload.contains("object") || !payload["object"].is_number_integer()) {
            engine::Log::Error("ItemDecorBuild: a paid build's record names no object, ignored: {}",
                               grant.payload);
            return;
        }
        ItemDecorBuild::CompletePaidBuild(payload["chapter"].get<int>(), payload["object"].get<int>());
    }

private:
    std::string id_;
    bool settled_ = false;
};
}  // namespace

// Static, so a purchase can be finished without its cell or panel. The record is cleared last: a
// stop before that leaves it in place to be settled again.
void ItemDecorBuild::CompletePaidBuild(int chapter, int object) {
    LobbyDecorDataManager::SetObjectUnlocked(chapter, object);
    if (!DecorTutorialManager::IsDoneTutorial()) DecorTutorialManager::SetTutorialDone();
    core::PendingGrants::Clear(GrantIdFor(chapter, object));
}

void ItemDecorBuild::RegisterPaidBuildSettler() {
    core::PendingGrants::RegisterSettler(kPaidBuildKind, &PaymentGuard::SettlePaidBuild);
}

void ItemDecorBuild::Start() {
    UiBuild::OnClick(btnBuild, this, &ItemDecorBuild::OnClickBtnBuild);
}

void ItemDecorBuild::ToggleBtnBuildInteractable(bool isOn) {
    if (btnBuild) btnBuild->SetInteractable(isOn);
}

void ItemDecorBuild::Display(const std::string& icon, const std::string& des, int newPrice) {
    if (imgIcon) imgIcon->sprite = icon;
    if (txtDes) txtDes->text = des;
    // price stays the amount to pay, while priceNow is only the number counted down on the button.
    price = priceNow = newPrice;
    if (txtPrice) txtPrice->text = std::to_string(price);
}

void ItemDecorBuild::SetIndexes(int chapter, int object) {
    chapterIndex = chapter;
    objectIndex = object;
}

void ItemDecorBuild::ResetBtnItem() {
    SetShown(objTick.get(), false);
    if (btnBuild) SetShown(btnBuild->gameObject(), true);
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale({0, 0, 1});
    // Later cells take longer to pop in: index 0 takes 0.5 seconds, index 3 takes 0.8.
    engine::DOScale(transform(), 1.f, static_cast<float>(numInArr) * 0.1f + 0.5f)
        .SetEase(engine::Ease::OutBack);
}

void ItemDecorBuild::ScaleBtn() {
    if (btnBuild) {
        engine::Transform* button = btnBuild->transform();
        // The previous punch may still be running, so it is stopped and the scale put back to 1;
        // otherwise the new punch would start from a stretched size.
        engine::Tweens::Kill(button);
        button->SetLocalScale({1, 1, 1});
        engine::DOPunchScale(button, {0.15f, 0.15f, 0}, 0.15f, 1, 0.5f);
    }
    --priceNow;
    if (txtPrice) txtPrice->text = std::to_string(priceNow);
}

// The tick pops in; its end hands the cell back to the panel.
void ItemDecorBuild::SetOffSelf() {
    if (btnBuild) SetShown(btnBuild->gameObject(), false);
    if (!objTick) return;
    objTick->SetActive(true);
    engine::Transform* tick = objTick->transform();
    engine::Tweens::Kill(tick);
    tick->SetLocalScale({0, 0, 1});
    engine::DOScale(tick, 1.f, kTickSeconds).SetEase(engine::Ease::OutBack).OnComplete([this] {
        ScaleObjTickDone();
    });
}

void ItemDecorBuild::ScaleObjTickDone() {
    engine::Tweens::Kill(transform());
    engine::DOScale(transform(), 0.f, kTickSeconds).OnComplete([this] {
        // Restored before hiding, so the cell is not left at zero size when it is next activated.
        transform()->SetLocalScale({1, 1, 1});
        gameObject()->SetActive(false);
        if (!panel) return;
        if (numInArr >= 0 && numInArr < static_cast<int>(panel->isDoneArr.size()))
            panel->isDoneArr[static_cast<size_t>(numInArr)] = true;
        if (panel->CheckDoneNow())
            panel->Refresh();
        else
            panel->SetUpAnim();
    });
}

std::string ItemDecorBuild::GrantIdFor(int chapter, int object) {
    // Chapter 2, object 5 gives "decor_build_2_5".
    return fmt::format("decor_build_{}_{}", chapter, object);
}

std::string ItemDecorBuild::GrantId() const {
    return GrantIdFor(chapterIndex, objectIndex);
}

void ItemDecorBuild::OnClickBtnBuild() {
    lobby_access::PlayButtonSound();
    OnClicked.Invoke();
    DecorManager* manager = panel ? panel->decorManager.get() : nullptr;
    if (lobby_access::Stars() < price) {
        if (panel) panel->Show(false, false);
        if (manager && manager->UiNotEnoughStars) manager->UiNotEnoughStars->Show(true, false);
        return;
    }
    if (panel) {
        // Locked before the routine starts, so these buttons cannot begin a second purchase or
        // close the panel while stars are being taken.
        panel->OnToggleBtnBuilds.Invoke(false);
        panel->ToggleBtnCloseInteractable(false);
    }
    StartRoutine(DelaySpawnStamp());
}

engine::Routine ItemDecorBuild::DelaySpawnStamp() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundStampFly();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    PaymentGuard guard(GrantId());
    // The record carries the running total under one id, so at price 3 it reads 1, 2, then 3. A
    // price of 0 skips the loop and goes straight to the paid record.
    for (int paid = 1; paid <= price; ++paid) {
        // Written before the star goes, so a stop at any point gives back what was taken.
        core::PendingGrants::Record({GrantId(), "stars", paid, ""});
        if (data) data->AddStar(-1, false);
        if (panel && btnBuild)
            panel->SpawnStampAnim(engine::ui::GetRectTransform(btnBuild->gameObject()),
                                  [this] { ScaleBtn(); });
        auto between = engine::WaitForSeconds(kStarSeconds);
        co_await between;
    }
    // Paid in full: from here the purchase is one record that builds the object, whatever stops it,
    // so the spent total and the "spend" event below always have their object.
    core::PendingGrants::Record(
        {GrantId(), kPaidBuildKind, price, BuildPayload(chapterIndex, objectIndex).dump()});
    if (data) {
        data->SetTotalStampSpend(price);
        Analytics::LogEventSpendStamp(price, "unlock_item_chapter", data->GetTotalStampSpend());
    }
    auto beforeFlag = engine::WaitForSeconds(kBeforeFlagSeconds);
    // The guard is still armed during this wait, but the record's kind has changed, so ending here
    // builds the object instead of returning stars.
    co_await beforeFlag;
    // Built here, the purchase's own steps follow (the tutorial among them).
    LobbyDecorDataManager::SetObjectUnlocked(chapterIndex, objectIndex);
    core::PendingGrants::Clear(GrantId());
    // From here the guard does nothing, so the routine can end in the steps below without settling
    // twice.
    guard.Settled();
    if (UiController* ui = lobby_access::Ui(); ui && ui->NavigationBar)
        ui->NavigationBar->CheckNotiBlindBag();
    OnPurchased.Invoke(chapterIndex, objectIndex, numInArr);
}
