/*
 * Builds two small ticket widgets from the shared UI pieces and returns the component that runs
 * each one. The components get references to their buttons and labels here, but no action and no
 * balance, so the look is settled in this code and the behaviour elsewhere.
 */
#include "lobby/tickets/TicketViews.h"

#include "lobby/tickets/Tickets.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

// The reward is joined into both captions once, at build time: "50 GOLD" gives "1 TICKET: 50 GOLD"
// and the same words after VIDEO. A reward that changes later doesn't reach them. The button
// centres are half of 900 apart, 450, which leaves 30 between buttons 420 wide.
AdsTicketGroup* BuildAdsTicketGroup(engine::Transform* parent, engine::Vector2 anchor,
                                    const std::string& reward) {
    engine::GameObject* row =
        UiBuild::Placed("AdsTicketGroup", parent, {.anchor = anchor, .size = {900, 150}});
    auto* group = row->AddComponent<AdsTicketGroup>();
    engine::Button* ticket = UiBuild::LabelledButton("btnTicket", row->transform(),
                                                     {.caption = "1 TICKET: " + reward,
                                                      .anchor = {0.25f, 0.5f},
                                                      .size = {420, 140},
                                                      .color = Theme::kAccentDark});
    auto* ticketButton = ticket->gameObject()->AddComponent<TicketButton>();
    ticketButton->button = ticket;
    // The ticket button also gets its caption's Text, so its component can rewrite the words; the
    // video button's component is given just the button.
    ticketButton->textDisplay = ticket->gameObject()->GetComponentInChildren<engine::Text>(true);
    group->ticketBtn = ticketButton;
    engine::Button* video = UiBuild::LabelledButton("btnAdsVideo", row->transform(),
                                                    {.caption = "▶ VIDEO: " + reward,
                                                     .anchor = {0.75f, 0.5f},
                                                     .size = {420, 140},
                                                     .color = Theme::kVideoButton});
    auto* adsButton = video->gameObject()->AddComponent<AdsButton>();
    adsButton->button = video;
    group->adsBtn = adsButton;
    return group;
}

TicketDisplay* BuildTicketDisplay(engine::Transform* parent, engine::Vector2 anchor) {
    engine::Image* panel = UiBuild::Panel("TicketDisplay", parent,
                                          {.anchor = anchor, .size = {300, 90}, .color = Theme::kNight});
    // The panel and both labels ignore taps, so the display doesn't block a control lying under
    // it.
    panel->raycastTarget = false;
    auto* display = panel->gameObject()->AddComponent<TicketDisplay>();
    // The caption and the amount barely fit side by side: their centres are 0.49 of 300 apart,
    // 147, and their half widths add up to 145. A wider box for either one makes them overlap.
    UiBuild::Label("txtCaption", panel->transform(),
                   {.text = "TICKETS",
                    .anchor = {0.33f, 0.5f},
                    .size = {190, 80},
                    .fontSize = 40,
                    .color = Theme::kPaper,
                    .bold = true})
        ->raycastTarget = false;
    // Not the balance: the display shows only balances that change after it starts.
    display->amountDisplay = UiBuild::Label("amountDisplay", panel->transform(),
                                            {.text = "-",
                                             .anchor = {0.82f, 0.5f},
                                             .size = {100, 80},
                                             .fontSize = 48,
                                             .color = Theme::kGold,
                                             .bold = true});
    display->amountDisplay->raycastTarget = false;
    return display;
}
