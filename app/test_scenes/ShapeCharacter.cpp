/*
 * Draws a character out of coloured UI shapes and a caption, from one skin id per body part. Init
 * fills the shown_ map with the equipped ids, Change overwrites one of them for a preview, and
 * both end in Show, which redraws every part from the map. An id below 0 means nothing is worn.
 * BuildShapeCharacter makes the shapes and assigns the fields that Show reads.
 */
#include "app/test_scenes/ShapeCharacter.h"

#include <string>

#include "core/player_data/PlayerDataManager.h"
#include "ui/SpriteSwatch.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
// This order is also the order of the caption's entries; a part missing here is neither loaded by
// Init nor listed.
constexpr TypeEquipment kParts[] = {TypeEquipment::DO_RE_MI, TypeEquipment::Hat, TypeEquipment::Mask,
                                    TypeEquipment::CHICKEN_SCREAM};

const char* PartName(TypeEquipment part) {
    switch (part) {
        case TypeEquipment::DO_RE_MI:
            return "BODY";
        case TypeEquipment::Hat:
            return "HAT";
        case TypeEquipment::Mask:
            return "MASK";
        default:
            return "PET";
    }
}

// Gives an empty name when there is no store, no skin table or no id, so Show needs no checks of
// its own.
std::string IconOf(TypeEquipment part, int id) {
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    return store && store->DataTextureSkin && id >= 0 ? store->DataTextureSkin->GetIcon(part, id) : "";
}
}  // namespace

void ShapeCharacter::Init() {
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    for (TypeEquipment part : kParts) shown_[part] = store ? store->GetIdEquipSkin(part) : -1;
    Show();
}

void ShapeCharacter::Change(TypeEquipment typeEquipment, int id) {
    // -1 takes a preview back to what is equipped.
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    // With hat 3 equipped, Change(Hat, 5) shows 5 and Change(Hat, -1) shows 3 again. Only shown_
    // changes; the store is just read.
    shown_[typeEquipment] = id >= 0 ? id : (store ? store->GetIdEquipSkin(typeEquipment) : -1);
    Show();
}

void ShapeCharacter::Show() {
    auto dress = [this](const engine::Ref<engine::Image>& image, TypeEquipment part) {
        if (!image) return;
        const int id = shown_[part];
        // The body stays active even without a skin, in the plain paper colour, because the mask
        // is its child and would vanish with it.
        image->gameObject()->SetActive(id >= 0 || part == TypeEquipment::DO_RE_MI);
        image->color = id >= 0 ? SpriteSwatch::ColourOf(IconOf(part, id)) : Theme::kPaper;
    };
    dress(body, TypeEquipment::DO_RE_MI);
    dress(hat, TypeEquipment::Hat);
    dress(mask, TypeEquipment::Mask);
    dress(pet, TypeEquipment::CHICKEN_SCREAM);
    // The caption is optional: the shapes are already dressed when it is absent.
    if (!txtWearing) return;
    std::string wearing;
    for (TypeEquipment part : kParts) {
        const int id = shown_[part];
        wearing += std::string(wearing.empty() ? "" : "  ") + PartName(part) + " " +
                   (id >= 0 ? std::to_string(id) : "-");
    }
    txtWearing->text = wearing;
}

ShapeCharacter* BuildShapeCharacter(engine::Transform* stage) {
    engine::GameObject* root = UiBuild::Stretched("ShapeCharacter", stage);
    auto* character = root->AddComponent<ShapeCharacter>();
    engine::Transform* at = root->transform();
    character->body = UiBuild::Panel("Body", at,
                                     {.anchor = {0.5f, 0.45f},
                                      .size = {220, 260},
                                      .offset = {},
                                      .color = Theme::kPaper,
                                      .shape = engine::Image::Shape::RoundedRectangle});
    character->body->cornerRadius = 90;
    // The mask hangs from the body, so its anchor is a fraction of the body's 220 by 260 box,
    // while the hat and pet are placed on the root.
    character->mask = UiBuild::Panel("Mask", character->body->transform(),
                                     {.anchor = {0.5f, 0.72f}, .size = {200, 56}, .color = Theme::kInk});
    character->hat =
        UiBuild::Panel("Hat", at, {.anchor = {0.5f, 0.8f}, .size = {200, 90}, .color = Theme::kInk});
    character->pet = UiBuild::Panel("Pet", at,
                                    {.anchor = {0.82f, 0.3f},
                                     .size = {100, 100},
                                     .offset = {},
                                     .color = Theme::kInk,
                                     .shape = engine::Image::Shape::Circle});
    // The shapes are only a picture and must not catch clicks meant for what lies under them.
    for (engine::Image* part :
         {character->body.get(), character->mask.get(), character->hat.get(), character->pet.get()})
        part->raycastTarget = false;
    character->txtWearing = UiBuild::Label("txtWearing", at,
                                           {.text = "",
                                            .anchor = {0.5f, 0.07f},
                                            .size = {580, 50},
                                            .fontSize = Theme::TextSize::kNote,
                                            .color = Theme::kPaper,
                                            .bold = true});
    return character;
}
