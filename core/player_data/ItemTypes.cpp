/*
 * Holds the tables that tie each skin and instrument to its text, and the conversions that look
 * them up. Skins convert both ways, instruments to text. PlayerDataManager appends the skin text
 * to its trial counter keys, so changing a string here loses the counts stored under the old one.
 */
#include "core/player_data/ItemTypes.h"

#include "core/helpers/EnumNames.h"

namespace {
// The table is sized by kTypeSkinCount, so a new skin needs its enum member, a larger count and a
// row here.
constexpr EnumNameTable<TypeSkin, kTypeSkinCount> kSkins = {
    {TypeSkin::ORIGINAL, "ORIGINAL"}, {TypeSkin::ROOSTER, "ROOSTER"},
    {TypeSkin::DUCK, "DUCK"},         {TypeSkin::PENGUIN, "PENGUIN"},
    {TypeSkin::OWL, "OWL"},           {TypeSkin::PARROT_1, "PARROT_1"},
    {TypeSkin::PARROT_2, "PARROT_2"}, {TypeSkin::DINO, "DINO"},
    {TypeSkin::CAT, "CAT"},           {TypeSkin::DOG, "DOG"},
    {TypeSkin::HIPPO, "HIPPO"},       {TypeSkin::CAPYBARA, "CAPYBARA"},
    {TypeSkin::TURKEY, "TURKEY"},     {TypeSkin::TALMOR, "TALMOR"},
    {TypeSkin::FLAMINGO, "FLAMINGO"}, {TypeSkin::SWAN, "SWAN"},
    {TypeSkin::TOUCAN, "TOUCAN"},     {TypeSkin::SHARK, "SHARK"},
    {TypeSkin::WOODMAN, "WOODMAN"},   {TypeSkin::ORANGE, "ORANGE"},
    {TypeSkin::FROG, "FROG"},         {TypeSkin::BALLERINA, "BALLERINA"}};
// The size is written out, so a new instrument raises the 5 too.
constexpr EnumNameTable<TypeInstrument, 5> kInstruments = {{TypeInstrument::PIANO, "PIANO"},
                                                           {TypeInstrument::GUITAR, "GUITAR"},
                                                           {TypeInstrument::BASS, "BASS"},
                                                           {TypeInstrument::FLUTE, "FLUTE"},
                                                           {TypeInstrument::HARP, "HARP"}};
}  // namespace

std::string ToString(TypeSkin skin) {
    return EnumName(kSkins, skin);
}
std::optional<TypeSkin> ParseTypeSkin(std::string_view name) {
    return EnumParse(kSkins, name);
}
std::string ToString(TypeInstrument instrument) {
    return EnumName(kInstruments, instrument);
}
