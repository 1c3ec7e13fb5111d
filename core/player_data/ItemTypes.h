#pragma once
// The platformer's skins and the stick bridge's instruments: player data counts skin trials, the
// analytics events name both, and the games' store keeps the rest. Member names are part of stored
// keys: they must never change.
#include <optional>
#include <string>
#include <string_view>

enum class TypeSkin : int {
    ORIGINAL = 0,
    ROOSTER = 1,
    DUCK = 2,
    PENGUIN = 3,
    OWL = 4,
    PARROT_1 = 5,
    PARROT_2 = 6,
    DINO = 7,
    CAT = 8,
    DOG = 9,
    HIPPO = 10,
    CAPYBARA = 11,
    TURKEY = 12,
    TALMOR = 13,
    FLAMINGO = 14,
    SWAN = 15,
    TOUCAN = 16,
    SHARK = 17,
    WOODMAN = 18,
    ORANGE = 19,
    FROG = 20,
    BALLERINA = 21,
};
constexpr int kTypeSkinCount = 22;

enum class TypeInstrument : int { PIANO = 0, GUITAR = 1, BASS = 2, FLUTE = 3, HARP = 4 };

std::string ToString(TypeSkin skin);
std::optional<TypeSkin> ParseTypeSkin(std::string_view name);
std::string ToString(TypeInstrument instrument);
