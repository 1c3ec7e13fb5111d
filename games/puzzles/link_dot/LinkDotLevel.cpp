/*
 * Gives dots the look of their kind and counts them off until the level is won. A dot reads the
 * kind table when it starts, so its kind and table pointer must be set before that. When a line
 * joins a pair, both dots are marked done, each mark takes one from the count kept by the single
 * live level root, and a count of zero moves the game to its win state.
 */
#include "games/puzzles/link_dot/LinkDotLevel.h"

#include "engine/util/Log.h"
#include "games/puzzles/link_dot/LinkDotGameplayController.h"
#include "games/puzzles/link_dot/OrnDrawing.h"

const LinkDotModel* DataLinkDot::GetLinkDot(TypeDot typeDot) const {
    for (const LinkDotModel& model : _listLinkDot)
        if (model.typeDot == typeDot) return &model;
    return nullptr;
}

void ApplyDotIcon(engine::SpriteRenderer& renderer, const DotIcon& icon) {
    renderer.shape = icon.shape;
    renderer.points = icon.points;
    renderer.color = icon.color;
    renderer.size = {icon.size, icon.size};
}

void DotElement::InitDot() {
    const LinkDotModel* model = _dataLinkDot ? _dataLinkDot->GetLinkDot(_typeDot) : nullptr;
    if (!model) {
        engine::Log::Error("DotElement '{}': no dot kind {} in the table", gameObject()->name,
                           static_cast<int>(_typeDot));
        // The dot keeps its earlier icon, line colour and texture.
        return;
    }
    if (_iconDot) ApplyDotIcon(*_iconDot, model->IconDot);
    ColorLink = model->ColorLink;
    TextureLink = model->TextureLink;
}

void DotElement::SetIsDone(bool value) {
    _isDone = value;
    if (!value) return;
    // A repeated true counts again, so callers check IsDone before they get here.
    if (LevelLinkDotController* level = LevelLinkDotController::Ins.get()) level->MinusDot();
}

void DotElement::ChangeIconFun() {
    const LinkDotModel* model = _dataLinkDot ? _dataLinkDot->GetLinkDot(_typeDot) : nullptr;
    if (model && _iconDot) ApplyDotIcon(*_iconDot, model->iconDone);
    if (doScaleIcon) {
        doScaleIcon->Pause();
        doScaleIcon->transform()->SetLocalScale({1, 1, 1});
    }
}

void LevelLinkDotController::Awake() {
    if (Ins && Ins.get() != this && !Ins->IsDestroyPending()) {
        engine::Destroy(gameObject());
        return;
    }
    Ins = this;
}

void LevelLinkDotController::Start() {
    if (Ins.get() != this) return;
    _numDot = static_cast<int>(gameObject()->GetComponentsInChildren<DotElement>(true).size());
    if (LinkDotGameplayController* game = LinkDotGameplayController::Ins.get())
        game->_gamePlayState = GAMEPLAYSTATE::PLAYING;
    if (Ornithal::ORN_DrawingManager* manager = Ornithal::ORN_DrawingManager::Instance())
        manager->Texture = _texture;
}

void LevelLinkDotController::OnDestroy() {
    if (Ins.get() == this) Ins = nullptr;
}

void LevelLinkDotController::MinusDot() {
    --_numDot;
    // A level of six dots goes from 6 to 5 to 4 and so on; the second dot of the third pair
    // reaches 0 and wins.
    if (_numDot > 0) return;
    if (LinkDotGameplayController* game = LinkDotGameplayController::Ins.get())
        game->TransitionState(GAMEPLAYSTATE::WIN);
}
