#pragma once
// The platformer's and the stick bridge's persisted data: skins, instrument offers, special items and the
// endless mode. No state of its own: every call reads or writes one preference key at once.
// Member names of the three enumerations are part of the stored keys: they must never change.
#include <optional>
#include <string>
#include <string_view>

#include "core/player_data/ItemTypes.h"

enum class TypeSpecialItem : int { PUMPKIN = 0, EXPIRED = 2, WINTER = 3, LIVE_OPS = 4 };

std::string ToString(TypeSpecialItem item);

class VerozaRuvuvovDataManager {
public:
    // The equipped skin's value (a number, not a name); -1 before any skin was equipped.
    static int GetEquipSkin();
    static void SetEquipSkin(TypeSkin typeSkin);
    static bool GetSkinUnlocked(TypeSkin typeSkin);  // any non-zero value counts as owned
    static void SetSkinUnlocked(TypeSkin typeSkin, bool isEquipNow);

    static bool IsFreeShowed(TypeSkin typeSkin);
    static void SetFreeShowed(TypeSkin typeSkin);
    static bool IsFreeTried(TypeSkin typeSkin);
    static void SetFreeTried(TypeSkin typeSkin);
    static bool IsFreeShowed(TypeInstrument typeInstrument);
    static void SetFreeShowed(TypeInstrument typeInstrument);
    static bool IsFreeTried(TypeInstrument typeInstrument);
    static void SetFreeTried(TypeInstrument typeInstrument);

    static int GetSpecialItemAmount(TypeSpecialItem typeItem);
    static void SetSpecialItemAmount(TypeSpecialItem typeItem, int amount);  // replaces the count
    static void IncreaseSpecialItemAmount(TypeSpecialItem typeItem);

    static int GetHighScore();
    static void SetHighScore(int score);
    static bool GetEndless();
    static void SetEndless(bool isEndless);

    static bool IsOwlAnalyticSent();
    static void SetOwlAnalyticSent();
    static bool IsEventVerozaRuvuvovSent(TypeSkin typeSkin);
    static void SetEventVerozaRuvuvovSent(TypeSkin typeSkin);
};
