#pragma once
// The platformer's skin table as the lobby reads it (here, where both the lobby and the game reach it): the
// skins a random gift may give and each skin's picture. Authored in
// data/games/veroza_ruvuvov/D_SkinInfoVerozaRuvuvov.json; the platformer's own screens extend it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/player_data/ItemTypes.h"

struct SkinInfoVerozaRuvuvov {
    std::string skinIcon;
};

class D_SkinInfoVerozaRuvuvov {
public:
    std::vector<TypeSkin> arrAvailableToRandomSkin;
    std::map<TypeSkin, SkinInfoVerozaRuvuvov> dictSkinInfo;

    // The skin's picture; empty for a skin without a record.
    std::string GetIcon(TypeSkin skin) const;
};

std::shared_ptr<D_SkinInfoVerozaRuvuvov> LoadDSkinInfoVerozaRuvuvov();
