/*
 * Builds the cover in code, registering it as a template when Instance() finds none, and lets
 * Show, Hide and the Timeout routine share isShow and one routine handle, so a new Show replaces
 * the running timeout.
 */
#include "ui/popups/WaitingCanvas.h"

#include "engine/core/Scene.h"
#include "ui/UiBuild.h"

namespace {
void BuildCover(engine::GameObject& root) {
    root.AddComponent<WaitingCanvas>();
    engine::GameObject* canvas =
        UiBuild::CanvasRoot("Canvas", WaitingCanvas::kSortingOrder, root.transform());
    UiBuild::Backdrop("Cover", canvas->transform(), {0, 0, 0, 0.45f});
    UiBuild::Label("txtWaiting", canvas->transform(),
                   {.text = "Please wait...",
                    .size = {900, 140},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = engine::Color::white(),
                    .bold = true,
                    .minFontSize = 10});
}
}  // namespace

WaitingCanvas* WaitingCanvas::Instance() {
    if (!engine::Templates::Has(singletonAttribute.Name)) RegisterTemplate();
    return Singleton<WaitingCanvas>::Instance();
}

void WaitingCanvas::RegisterTemplate() {
    engine::Templates::Register(singletonAttribute.Name, BuildCover);
}

// Show sets isShow before it activates the object, so a cover shown ahead of its Start stays up,
// while one made but not yet shown is put away here.
void WaitingCanvas::Start() {
    if (!isShow) Hide();
}

void WaitingCanvas::Show(const std::string& /*txt*/, std::function<void()> timeoutAction, float timeout) {
    isShow = true;
    pendingTimeout_.Stop();
    gameObject()->SetActive(true);
    pendingTimeout_ = StartRoutine(Timeout(timeout, std::move(timeoutAction)));
}

void WaitingCanvas::Hide() {
    if (IsDestroyPending()) return;
    gameObject()->SetActive(false);
    isShow = false;
    pendingTimeout_.Stop();
}

engine::Routine WaitingCanvas::Timeout(float seconds, std::function<void()> timeoutAction) {
    auto waited = engine::WaitForSecondsRealtime(seconds);
    co_await waited;
    Hide();
    // Comes after Hide(), so a cover that the action itself shows again is not taken down.
    if (timeoutAction) timeoutAction();
}
