/*
 * Keeps the game's progress in Prefs: skins, trial flags, special items, the endless mode and
 * sent-analytics marks. The class holds no copy here, so each getter reads the stored value and
 * each setter writes it straight away. Most keys are a fixed prefix plus the ToString name of a
 * skin, instrument or item, so changing a prefix or such a name loses sight of what players have
 * already stored.
 */
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"

#include "core/helpers/EnumNames.h"
#include "core/helpers/SaturatingMath.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

namespace {
// These names end up in storage keys: the pumpkin count is under DATA_SPECIAL_ITEM_AMOUNT_PUMPKIN.
constexpr EnumNameTable<TypeSpecialItem, 4> kSpecialItems = {{TypeSpecialItem::PUMPKIN, "PUMPKIN"},
                                                             {TypeSpecialItem::EXPIRED, "EXPIRED"},
                                                             {TypeSpecialItem::WINTER, "WINTER"},
                                                             {TypeSpecialItem::LIVE_OPS, "LIVE_OPS"}};

// Used whole despite the trailing underscore, as there is one equipped skin and no name is
// appended.
const std::string kEquippedSkin = "DATA_CURRENT_SKIN_EQUIPPED_";
const std::string kSkinUnlock = "DATA_SKIN_UNLOCK_";
const std::string kFreeShowed = "DATA_IS_FREE_SHOWED_";
const std::string kFreeTried = "DATA_IS_FREE_TRIED_";
// Instruments have their own prefixes, so a skin and an instrument of the same name can't share a
// flag.
const std::string kInstrumentFreeShowed = "DATA_INSTRUMENT_IS_FREE_SHOWED_";
const std::string kInstrumentFreeTried = "DATA_INSTRUMENT_IS_FREE_TRIED_";
const std::string kSpecialItemAmount = "DATA_SPECIAL_ITEM_AMOUNT_";
const std::string kHighScore = "STICK_BRIDGES_ENDLESS_HIGHSCORE";
const std::string kEndless = "STICK_BRIDGES_IN_ENDLESS_MODE";
const std::string kOwlAnalyticSent = "_OWL_ANALYTIC_SENT";
const std::string kSkinAnalyticSent = "_SC_SKIN_ANALYTIC_SENT";  // no underscore before the name

// Stricter than the unlock and endless checks: a stored value other than 1 counts as not set,
// whereas those accept any nonzero value.
bool IsExactlyOne(const std::string& key) {
    return Prefs::GetInt(key, 0) == 1;
}
// Flags set this way are one-way, as nothing in this class writes them back to 0.
void SetOne(const std::string& key) {
    Prefs::SetInt(key, 1);
}
}  // namespace

std::string ToString(TypeSpecialItem item) {
    return EnumName(kSpecialItems, item);
}

// Gives -1 when no skin was ever equipped, so check for that before casting the result to
// TypeSkin.
int VerozaRuvuvovDataManager::GetEquipSkin() {
    return Prefs::GetInt(kEquippedSkin, -1);
}
void VerozaRuvuvovDataManager::SetEquipSkin(TypeSkin typeSkin) {
    // The skin is stored by its number, unlike the unlock keys, which use its name. Renumbering
    // TypeSkin would change which skin players have equipped. Whether the skin is unlocked isn't
    // checked.
    Prefs::SetInt(kEquippedSkin, static_cast<int>(typeSkin));
}
bool VerozaRuvuvovDataManager::GetSkinUnlocked(TypeSkin typeSkin) {
    return Prefs::GetInt(kSkinUnlock + ToString(typeSkin), 0) != 0;
}
// Unlocking twice is harmless, since it writes the same 1 again. Without isEquipNow the equipped
// skin stays as it was.
void VerozaRuvuvovDataManager::SetSkinUnlocked(TypeSkin typeSkin, bool isEquipNow) {
    SetOne(kSkinUnlock + ToString(typeSkin));
    if (isEquipNow) SetEquipSkin(typeSkin);
}

bool VerozaRuvuvovDataManager::IsFreeShowed(TypeSkin typeSkin) {
    return IsExactlyOne(kFreeShowed + ToString(typeSkin));
}
void VerozaRuvuvovDataManager::SetFreeShowed(TypeSkin typeSkin) {
    SetOne(kFreeShowed + ToString(typeSkin));
}
bool VerozaRuvuvovDataManager::IsFreeTried(TypeSkin typeSkin) {
    return IsExactlyOne(kFreeTried + ToString(typeSkin));
}
void VerozaRuvuvovDataManager::SetFreeTried(TypeSkin typeSkin) {
    SetOne(kFreeTried + ToString(typeSkin));
}
bool VerozaRuvuvovDataManager::IsFreeShowed(TypeInstrument typeInstrument) {
    return IsExactlyOne(kInstrumentFreeShowed + ToString(typeInstrument));
}
void VerozaRuvuvovDataManager::SetFreeShowed(TypeInstrument typeInstrument) {
    SetOne(kInstrumentFreeShowed + ToString(typeInstrument));
}
bool VerozaRuvuvovDataManager::IsFreeTried(TypeInstrument typeInstrument) {
    return IsExactlyOne(kInstrumentFreeTried + ToString(typeInstrument));
}
void VerozaRuvuvovDataManager::SetFreeTried(TypeInstrument typeInstrument) {
    SetOne(kInstrumentFreeTried + ToString(typeInstrument));
}

int VerozaRuvuvovDataManager::GetSpecialItemAmount(TypeSpecialItem typeItem) {
    return Prefs::GetInt(kSpecialItemAmount + ToString(typeItem), 0);
}
// Replaces the stored amount without a range check, so a negative number would be kept as given.
void VerozaRuvuvovDataManager::SetSpecialItemAmount(TypeSpecialItem typeItem, int amount) {
    Prefs::SetInt(kSpecialItemAmount + ToString(typeItem), amount);
}
void VerozaRuvuvovDataManager::IncreaseSpecialItemAmount(TypeSpecialItem typeItem) {
    // A read followed by a write, starting from 0 for an item never collected. The saturating add
    // keeps a full counter at the int maximum, where a plain + 1 would overflow.
    SetSpecialItemAmount(typeItem, SaturatingAdd(GetSpecialItemAmount(typeItem), 1));
}

int VerozaRuvuvovDataManager::GetHighScore() {
    return Prefs::GetInt(kHighScore, 0);
}
// Overwrites without comparing, so the caller must first check that the score beats
// GetHighScore().
void VerozaRuvuvovDataManager::SetHighScore(int score) {
    Prefs::SetInt(kHighScore, score);
}
bool VerozaRuvuvovDataManager::GetEndless() {
    return Prefs::GetInt(kEndless, 0) != 0;
}
void VerozaRuvuvovDataManager::SetEndless(bool isEndless) {
    Prefs::SetInt(kEndless, isEndless ? 1 : 0);
}

// One mark for the whole game, while the skin event below has a separate mark for each skin.
// Neither setter sends anything; they only record that it was done.
bool VerozaRuvuvovDataManager::IsOwlAnalyticSent() {
    return IsExactlyOne(kOwlAnalyticSent);
}
void VerozaRuvuvovDataManager::SetOwlAnalyticSent() {
    SetOne(kOwlAnalyticSent);
}
bool VerozaRuvuvovDataManager::IsEventVerozaRuvuvovSent(TypeSkin typeSkin) {
    return IsExactlyOne(kSkinAnalyticSent + ToString(typeSkin));
}
void VerozaRuvuvovDataManager::SetEventVerozaRuvuvovSent(TypeSkin typeSkin) {
    SetOne(kSkinAnalyticSent + ToString(typeSkin));
}
