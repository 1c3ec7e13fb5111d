/*
 * Keeps a ticket count in the preferences and lets a click spend one ticket on the same action
 * that a rewarded video would give. AdsTicketGroup hands one action to both buttons; the ticket
 * button runs it during the click, the video button from the callback it gives to the ad manager.
 * SetTicket stores the count and then tells its listeners, which is how TicketDisplay gets its
 * number.
 */
#include "lobby/tickets/Tickets.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"

// ---------------- TicketManager ----------------

TicketManager* TicketManager::Instance() {
    // The singleton is made from its template, so the template has to be registered before the
    // base class is asked.
    if (!engine::Templates::Has(singletonAttribute.Name)) RegisterTemplate();
    return Singleton<TicketManager>::Instance();
}

bool TicketManager::HaveInstance() {
    // Searches the scene instead of calling Instance, so that asking does not create a manager.
    return !engine::FindObjectsOfType<TicketManager>().empty();
}

void TicketManager::RegisterTemplate() {
    engine::Templates::Register(singletonAttribute.Name,
                                [](engine::GameObject& root) { root.AddComponent<TicketManager>(); });
}

int TicketManager::Ticket() const {
    return engine::Prefs::GetInt(kKey, 0);
}

void TicketManager::SetTicket(int value) {
    engine::Prefs::SetInt(kKey, value);
    TicketChanged.Invoke(value);
}

// ---------------- TicketButton, AdsButton ----------------

void TicketButton::Start() {
    UiBuild::OnClick(button, this, &TicketButton::OnClick);
}

void TicketButton::SetUp(std::function<void()> onAction, const std::string& name) {
    action = std::move(onAction);
    eventName = name;
}

void TicketButton::OnClick() {
    TicketManager* manager = TicketManager::Instance();
    // Without a ticket the click ends here, with no action and no event logged. The count is read
    // again after the action, so tickets the action itself grants are kept: 1 raised to 3 by the
    // action is stored as 2.
    if (!manager || manager->Ticket() <= 0) return;
    if (action) action();
    manager->SetTicket(manager->Ticket() - 1);
    Analytics::LogEventByName(eventName);
}

void AdsButton::Start() {
    UiBuild::OnClick(button, this, &AdsButton::OnClick);
}

void AdsButton::SetUp(std::function<void()> onAction, const std::string& name) {
    action = std::move(onAction);
    eventName = name;
}

void AdsButton::OnClick() {
    // The button may be destroyed before the video ends, so the callback holds a Ref it can test
    // instead of a bare this.
    engine::Ref<AdsButton> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (self && self->action) self->action();
        },
        eventName, true);
}

// ---------------- AdsTicketGroup ----------------

void AdsTicketGroup::SetUp(std::function<void()> action, const std::string& eventName) {
    SetUp(std::move(action), "ticket_" + eventName, "video_" + eventName);
}

void AdsTicketGroup::SetUp(std::function<void()> action, const std::string& ticketEventName,
                           const std::string& videoEventName) {
    // Copied, not moved, because the second button needs the same action.
    if (ticketBtn) ticketBtn->SetUp(action, ticketEventName);
    if (adsBtn) adsBtn->SetUp(action, videoEventName);
}

// ---------------- TicketDisplay ----------------

void TicketDisplay::Start() {
    TicketManager* manager = TicketManager::Instance();
    if (!manager) return;
    manager->TicketChanged.AddListener(this, [this](int balance) {
        if (amountDisplay) amountDisplay->text = std::to_string(balance);
    });
}
