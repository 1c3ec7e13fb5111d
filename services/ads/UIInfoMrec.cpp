/*
 * Makes the latest overlay reachable through Instance and writes a banner's density, position and
 * screen size into its text, if one is set.
 */
#include "services/ads/UIInfoMrec.h"

#include <fmt/format.h>

void UIInfoMrec::Awake() {
    Instance = this;
    if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void UIInfoMrec::ShowInfo(float density, float posX, float posY, float screenW, float screenH) {
    if (!txt) return;
    txt->text = fmt::format("density {} posX {} posY {} screen with {} screen hieght {}", density, posX, posY,
                            screenW, screenH);
}
