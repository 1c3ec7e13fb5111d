#pragma once
// Moves a picked-up run of cards with the pointer, and puts it back where it was when no pile takes it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

class Card;

class DragAndDropHandler {
public:
    static constexpr int DragOrder = 100;  // the drawing order of the lowest dragged card

    // The pointer on the table, as far from the table's camera as the table is.
    engine::Vector3 PointerToWorldPoint(const engine::PointerEventData& eventData) const;
    void BeginDrag(const engine::PointerEventData& eventData, const std::vector<Card*>& draggedCards);
    void Drag(const engine::PointerEventData& eventData);
    void EndDrag();
    void Drop();

    const std::vector<Card*>& DraggedCards() const { return _draggedCards; }

private:
    // The run as it was picked up: the pile's own list is reused by its next split.
    std::vector<Card*> _draggedCards;
};
