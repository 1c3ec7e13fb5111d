#pragma once
// The test host's character for the skin shop: a body of a colour, a hat, a mask and a pet, drawn as
// shapes in the colours of the skins' icons. It shows what is equipped, or what the shop previews.
#include <map>

#include "core/level/SkinChanger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ShapeCharacter : public SkinChanger {
public:
    engine::Ref<engine::Image> body, hat, mask, pet;
    engine::Ref<engine::Text> txtWearing;  // "BODY 3  HAT -  MASK 1  PET -", for scripts and eyes

    void Start() override { Init(); }
    void Init() override;
    void Change(TypeEquipment typeEquipment, int id) override;

private:
    void Show();
    std::map<TypeEquipment, int> shown_;
};

// The character, placed on `stage`.
ShapeCharacter* BuildShapeCharacter(engine::Transform* stage);
