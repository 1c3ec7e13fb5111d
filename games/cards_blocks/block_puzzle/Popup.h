#pragma once
// A template popup: it opens and closes with its animator ("Open", "Close") and darkens what lies
// behind it with a backdrop of its own that stretches over its parent and takes the presses meant for
// what it covers.
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class Popup : public engine::Behaviour {
public:
    static constexpr float kBackgroundInSeconds = 0.4f;
    static constexpr float kBackgroundOutSeconds = 0.2f;
    static constexpr float kDestroySeconds = 0.5f;
    static inline const char* kBackgroundName = "PopupBackground";

    engine::Color backgroundColor{10 / 255.f, 10 / 255.f, 10 / 255.f, 0.6f};
    bool createBackground = true;
    engine::Ref<engine::GameObject> m_background;

    void Open();
    // The close animation and the backdrop's fade; both objects go 0.5 s later.
    void Close();
    // As Close, destroying nothing.
    void Hide();
    void Center();
    void AddBackground();
    void RemoveBackground();

private:
    void PlayIfIn(const char* from, const char* to);
};
