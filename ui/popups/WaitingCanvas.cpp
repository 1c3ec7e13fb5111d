#include "ui/popups/WaitingCanvas.h"

#include "engine/core/Scene.h"
#include "ui/popups/PopupBuilders.h"

namespace {
void BuildCover(engine::GameObject& root) {
    root.AddComponent<WaitingCanvas>();
    engine::GameObject* canvas = PopupBuilders::CanvasRoot("Canvas", WaitingCanvas::kSortingOrder, root.transform());
    PopupBuilders::Backdrop("Cover", canvas->transform(), {0, 0, 0, 0.45f});
    PopupBuilders::Label("txtWaiting", canvas->transform(), "Please wait...", {0, 0}, {900, 140}, 64,
                         engine::Color::white(), true);
}
}  // namespace

WaitingCanvas* WaitingCanvas::Instance() {
    if (!engine::Templates::Has(singletonAttribute.Name)) RegisterTemplate();
    return Singleton<WaitingCanvas>::Instance();
}

void WaitingCanvas::RegisterTemplate() {
    engine::Templates::Register(singletonAttribute.Name, BuildCover);
}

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
    if (timeoutAction) timeoutAction();
}
