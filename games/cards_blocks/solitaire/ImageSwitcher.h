#pragma once
// A left/right picture carousel (the tutorial's pages): the shown page slides out as the next slides
// in from the side it comes from; a dot under each page marks the shown one.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ImageSwitcher : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPageY = 108;  // anchored y of a page on its way in

    std::vector<engine::Ref<engine::GameObject>> imageObjects;
    std::vector<engine::Ref<engine::Image>> imageBottom;
    std::array<std::string, 2> imgBottom{};  // [0] the shown page's dot, [1] the others
    int currentIndex = 0;
    float sizeImage = 1000;  // the slide distance, reference px
    engine::Ref<engine::Button> btnRight, btnLeft;

    void Start() override;
    void OnClickBtnRight() { SwitchImage(1); }
    void OnClickBtnLeft() { SwitchImage(-1); }
    void SwitchImage(int direction);
};
