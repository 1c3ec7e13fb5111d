#pragma once
// Tickets: a small second currency, an alternative to a rewarded video. A pair of buttons offers the
// same reward for one ticket or for a video. Nothing in the game earns tickets yet; with none, the
// ticket button does nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/helpers/Singleton.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The balance, kept in the preferences. Made from its template at the first use and kept across
// scene loads; once destroyed, the next use makes it again.
class TicketManager : public Singleton<TicketManager> {
public:
    static inline const SingletonAttribute singletonAttribute{"System/PfTicketManager", true};
    static constexpr const char* kKey = "TicketCount";

    static TicketManager* Instance();
    static bool HaveInstance();
    static void RegisterTemplate();

    engine::Event<int> TicketChanged;  // the new balance

    int Ticket() const;
    void SetTicket(int value);  // stores it, then raises TicketChanged
};

class TicketButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::function<void()> action;
    std::string eventName;
    engine::Ref<engine::Text> textDisplay;  // not written

    void Start() override;
    void SetUp(std::function<void()> onAction, const std::string& name);
    void OnClick();
};

class AdsButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::function<void()> action;
    std::string eventName;  // the rewarded-video placement

    void Start() override;
    void SetUp(std::function<void()> onAction, const std::string& name);
    void OnClick();
};

class AdsTicketGroup : public engine::Behaviour {
public:
    engine::Ref<TicketButton> ticketBtn;
    engine::Ref<AdsButton> adsBtn;

    // "ticket_" and "video_" in front of the one name.
    void SetUp(std::function<void()> action, const std::string& eventName);
    void SetUp(std::function<void()> action, const std::string& ticketEventName,
               const std::string& videoEventName);
};

// Shows each new balance; it does not show the balance at start.
class TicketDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> amountDisplay;

    void Start() override;
};

// Layout holders with no behaviour.
class DailyRewardSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> displayImage;
    engine::Ref<engine::Text> amountDisplay;
};

class DailyRewardPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<DailyRewardSlot>> slots;
    engine::Ref<engine::Button> claimBtn;
};
