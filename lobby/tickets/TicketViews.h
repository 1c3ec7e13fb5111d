#pragma once
// Art-free views of the ticket pieces, wired to their components: a ticket-or-video button pair and a
// balance display. Their owner gives the pair its action.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class AdsTicketGroup;
class TicketDisplay;

// Two buttons side by side at `anchor`, captioned with what the action gives.
AdsTicketGroup* BuildAdsTicketGroup(engine::Transform* parent, engine::Vector2 anchor,
                                    const std::string& reward);
TicketDisplay* BuildTicketDisplay(engine::Transform* parent, engine::Vector2 anchor);
