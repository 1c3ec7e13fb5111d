#pragma once
// The one place the solitaire's models meet the shared event type: everything reactive in this folder
// listens and raises through these three names.
#include <utility>

#include "engine/core/Event.h"

template <class... Args>
using SolitaireEvent = engine::Event<Args...>;

template <class Event, class Listener>
int ListenTo(Event& event, Listener&& listener) {
    return event.AddListener(std::forward<Listener>(listener));
}

template <class Event>
void StopListening(Event& event, int id) {
    event.RemoveListener(id);
}
