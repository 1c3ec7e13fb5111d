#pragma once
// A small diagnostic text overlay for the MREC's placement; nothing in the running game fills it.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class UIInfoMrec : public engine::Behaviour {
public:
    static inline engine::Ref<UIInfoMrec> Instance;  // set at creation; the object survives scene loads
    engine::Ref<engine::Text> txt;

    void Awake() override;
    void ShowInfo(float density, float posX, float posY, float screenW, float screenH);
};
