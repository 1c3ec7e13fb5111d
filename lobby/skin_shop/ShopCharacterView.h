#pragma once
// The art-free view of the skin shop: a stage for the owner's character, one tab per skin category
// and a paged grid under each, closed, wired to its component. Registers the page and cell templates.
#include <memory>

#include "core/data/FrameworkData.h"
#include "engine/core/GameObject.h"

class ShopCharacter;

struct BuiltShopCharacter {
    ShopCharacter* shop = nullptr;
    engine::Transform* characterStage = nullptr;  // where the owner puts the character it dresses
};

inline constexpr const char* kShopPageTemplate = "Shop/Page";
inline constexpr const char* kShopCellTemplate = "Shop/ItemSkinShop";

BuiltShopCharacter BuildShopCharacter(engine::Transform* parent, std::shared_ptr<DataShopSkin> catalogue);
