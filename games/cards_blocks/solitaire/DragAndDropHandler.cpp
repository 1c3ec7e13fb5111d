/*
 * Carries a run of cards under the pointer. BeginDrag notes each card's place, order and distance
 * from the pointer; then Drop leaves the cards where they are, or EndDrag puts them back.
 */
#include "games/cards_blocks/solitaire/DragAndDropHandler.h"

#include "engine/render/Camera.h"
#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/Pile.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"

engine::Vector3 DragAndDropHandler::PointerToWorldPoint(const engine::PointerEventData& eventData) const {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    engine::Camera* camera = shell ? shell->Camera.get() : nullptr;
    if (!camera) return {eventData.position.x, eventData.position.y, 0};
    // The table lies at z = 0, so its depth is the camera's z negated: a camera at z -10 gives 10.
    const float depth = -camera->transform()->position().z;
    return camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, depth});
}

void DragAndDropHandler::BeginDrag(const engine::PointerEventData& eventData,
                                   const std::vector<Card*>& draggedCards) {
    _draggedCards = draggedCards;
    const engine::Vector3 pointer = PointerToWorldPoint(eventData);
    for (size_t i = 0; i < _draggedCards.size(); ++i) {
        Card* card = _draggedCards[i];
        card->DragOrigin = card->Position;
        card->DragOffset = card->Position.Value() - pointer;
        // Taken before Order is overwritten with the drag order below.
        card->OrderToRestore = card->Pile ? card->Pile->IndexOf(card) : card->Order.Value();
        card->Order = DragOrder + static_cast<int>(i);
        card->IsDragged = true;
    }
}

void DragAndDropHandler::Drag(const engine::PointerEventData& eventData) {
    const engine::Vector3 pointer = PointerToWorldPoint(eventData);
    for (Card* card : _draggedCards) card->Position = pointer + card->DragOffset;
}

void DragAndDropHandler::EndDrag() {
    for (Card* card : _draggedCards) {
        // Cards released by Drop are skipped, so an EndDrag that follows a Drop does not pull them
        // back to their origin.
        if (!card->IsDragged) continue;
        card->IsDragged = false;
        card->Order = card->OrderToRestore;
        card->Position = card->DragOrigin;
    }
}

void DragAndDropHandler::Drop() {
    for (Card* card : _draggedCards) card->IsDragged = false;
}
