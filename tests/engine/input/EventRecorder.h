/*
 * Each component writes a short word for every event it is given into its own log, so a test can
 * compare the order of events and tell which object received them. Nothing is passed on or
 * changed. The recorders differ only in the handler interfaces they implement, and a test picks
 * one by the events its object should handle.
 */
#pragma once
// Components that log the pointer events they receive, for event routing tests.
#include <string>
#include <vector>

#include "engine/input/PointerEvents.h"

namespace engine::testing {

struct EventLog {
    std::vector<std::string> events;
    // Stays 0 until a first click arrives, then holds the count carried by the latest one.
    int lastClickCount = 0;
    // Matches the whole word; each comparison adds 0 or 1.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto& e : events) n += e == name;
        return n;
    }
};

class ClickRecorder : public Behaviour, public IPointerClickHandler {
public:
    EventLog log;
    void OnPointerClick(PointerEventData& d) override {
        log.events.push_back("click");
        log.lastClickCount = d.clickCount;
    }
};

class PressRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    EventLog log;
    void OnPointerDown(PointerEventData&) override { log.events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.events.push_back("up"); }
    void OnPointerClick(PointerEventData& d) override {
        log.events.push_back("click");
        log.lastClickCount = d.clickCount;
    }
};

class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    EventLog log;
    // Sums the deltas of the drag events alone; begin and end add nothing. A test can compare it
    // with the full distance moved.
    Vector2 totalDelta;
    void OnBeginDrag(PointerEventData&) override { log.events.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        log.events.push_back("drag");
        totalDelta += d.delta;
    }
    void OnEndDrag(PointerEventData&) override { log.events.push_back("end"); }
};

class HoverRecorder : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    EventLog log;
    void OnPointerEnter(PointerEventData&) override { log.events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.events.push_back("exit"); }
};

}  // namespace engine::testing
