/*
 * Reads and writes the player's state as numbers and texts in Prefs, each value under its own key,
 * some keys ending in an enum name or an id. Getters read the store on each call and fall back to
 * a default when the key was never written. Star changes pass through SetStar, which stores the
 * balance and then raises an event; AddStar builds on it with the stamp count and its analytics
 * event. Several setters add to the stored number instead of replacing it, so look at the body
 * before calling one. The key strings are the save format: a changed key makes existing players
 * read the default again.
 */
#include "core/player_data/PlayerDataManager.h"

#include <map>

#include "core/helpers/SaturatingMath.h"
#include "core/helpers/ServicesLink.h"
#include "core/helpers/StringFormat.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "platform/attribution/AttributionService.h"

using engine::Prefs;

namespace {
// The last count that is stored and reported; later games leave the counter alone.
constexpr int kMaxGamesPlayed = 30;
// Collected totals above this are still stored but no longer sent as events.
constexpr int kMaxStampEventTotal = 200;

int Int(const std::string& key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}
void SetInt(const std::string& key, int value) {
    Prefs::SetInt(key, value);
}
std::string Text(const std::string& key) {
    return Prefs::GetString(key, "");
}
void SetText(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
}

// Flags hold 0 or 1; a reader answers true only for exactly 1 unless its table says otherwise.
bool Flag(const std::string& key, int defaultValue = 0) {
    // With a default of 1, a flag that was never written reads as true.
    return Int(key, defaultValue) == 1;
}
void SetFlag(const std::string& key, bool on) {
    SetInt(key, on ? 1 : 0);
}
// The adding setters: the stored counter changes by a signed amount.
void AddTo(const std::string& key, int amount) {
    // Saturating, so a counter near the int limit stops there instead of wrapping round to the
    // other sign.
    SetInt(key, SaturatingAdd(Int(key, 0), amount));
}
void StoreNow(const std::string& key) {
    SetText(key, engine::Clock::Now().ToString());
}

// Nothing separates the type's name from the id: for id 12 the key is the prefix, the name and
// then "12". Unlock state and video count share this layout under different prefixes.
std::string SkinKey(const char* prefix, TypeEquipment type, int id) {
    return prefix + ToString(type) + std::to_string(id);
}
}  // namespace

// The newest manager becomes the one that Instance gives, and the star settler of the pending
// grants adds to that one.
PlayerDataManager::PlayerDataManager() {
    Instance = this;
}

// ---- settings ----
bool PlayerDataManager::GetSoundSetting() {
    // Sound, music and vibration all default to 1, so they are on until the player turns them off.
    return Flag("SoundSetting", 1);
}
void PlayerDataManager::SetSoundSetting(bool isOn) {
    SetFlag("SoundSetting", isOn);
}
bool PlayerDataManager::GetMusicSetting() {
    return Flag("MusicSetting", 1);
}
void PlayerDataManager::SetMusicSetting(bool isOn) {
    SetFlag("MusicSetting", isOn);
}
bool PlayerDataManager::GetVibrationSetting() {
    return Flag("VibrationSetting", 1);
}
void PlayerDataManager::SetVibrationSetting(bool isOn) {
    SetFlag("VibrationSetting", isOn);
}

// ---- currencies ----
int PlayerDataManager::GetGold() {
    return Int("GOLD", 0);
}
void PlayerDataManager::SetGold(int count) {
    SetInt("GOLD", count);
}
int PlayerDataManager::GetKey() {
    return Int("KEY", 0);
}
void PlayerDataManager::SetKey(int count) {
    SetInt("KEY", count);
}
int PlayerDataManager::GetStar() {
    return Int("_STAR_AMOUNT", 0);
}

// Exactly one of the two events fires per call, so a listener that must follow every balance
// change subscribes to both.
void PlayerDataManager::SetStar(int value, bool isAnim) {
    SetInt("_STAR_AMOUNT", value);  // stored first: listeners read the new balance
    if (isAnim)
        OnChangeStarWithAnim.Invoke(value);
    else
        OnChangeStar.Invoke(value);
}

// Amounts may be negative to spend. With a balance of 10, adding 3 stores 13 and raises the
// collected total by 3, while adding -4 stores 6 and stops before the total.
void PlayerDataManager::AddStar(int amount, bool isAnim) {
    SetStar(SaturatingAdd(GetStar(), amount), isAnim);
    if (amount < 1) return;  // spending changes only the balance
    // This setter adds, so the total read back on the next line already includes the gain.
    SetStampCollectOneDay(amount);
    int total = GetStampCollectOneDay();
    // A gain that takes the total from 197 to 200 is still sent; one from 198 to 201 is not.
    if (total <= kMaxStampEventTotal) ServicesLink::LogEventStampAF(total);
}

int PlayerDataManager::GetStampCollectOneDay() {
    return Int("StampCollectV2", 0);
}
// Adds to the stored total. To bring it back to zero, pass the current total negated.
void PlayerDataManager::SetStampCollectOneDay(int amount) {
    AddTo("StampCollectV2", amount);
}
int PlayerDataManager::GetTotalStampEarn() {
    return Int("TotalStampEarn", 0);
}
// Adds as well, and so does the setter of the spent total; AddStar touches neither of these two,
// so their callers keep them up to date.
void PlayerDataManager::SetTotalStampEarn(int amount) {
    AddTo("TotalStampEarn", amount);
}
int PlayerDataManager::GetTotalStampSpend() {
    return Int("TotalStampSpend", 0);
}
void PlayerDataManager::SetTotalStampSpend(int amount) {
    AddTo("TotalStampSpend", amount);
}

// ---- counters and player state ----
int PlayerDataManager::GetNumberLogin() {
    return Int("NumberLoginShowAds", 0);
}
void PlayerDataManager::SetNumberLogin(int number) {
    SetInt("NumberLoginShowAds", number);
}
int PlayerDataManager::GetNumberGamesPlayed() {
    return Int("NumberGamesPlayed", 0);
}

// Takes no number because it counts one more game itself. The step from 29 to 30 stores 30 and
// sends event_played_games_30 to both services; the next call works out 31 and returns before
// storing, so the counter rests at 30 and each number is reported once.
void PlayerDataManager::SetNumberGamesPlayed() {
    int count = SaturatingAdd(GetNumberGamesPlayed(), 1);
    if (count > kMaxGamesPlayed) return;
    SetInt("NumberGamesPlayed", count);
    std::string name = StringFormat::Format("event_played_games_{0}", count);
    ServicesLink::LogEventByNameMKT(name);
    platform::Platform::Attribution().SendEvent(name, {{name, name}});
}

bool PlayerDataManager::IsFireEventPlayedMinigames(LEVEL_NAME lvl) {
    return Int("FireEventPlayedMinigames" + ToString(lvl), 0) > 0;
}
void PlayerDataManager::SetFireEventPlayedMinigames(LEVEL_NAME lvl) {
    SetInt("FireEventPlayedMinigames" + ToString(lvl), 1);
}
int PlayerDataManager::GetDaysPlaying() {
    return Int("DaysPlaying", 0);
}
void PlayerDataManager::SetDaysPlaying(int days) {
    SetInt("DaysPlaying", days);
}
std::string PlayerDataManager::GetTimeLogin() {
    return Text("TimeLoginMinigame");
}
void PlayerDataManager::SetTimeLogin(const std::string& time) {
    SetText("TimeLoginMinigame", time);
}
// The type is stored as its enum number, so existing members must keep their values. The key's
// spelling is part of the saved data too.
USER_TYPE PlayerDataManager::GetUserType() {
    return static_cast<USER_TYPE>(Int("uertype", 0));
}
void PlayerDataManager::SetUserType(USER_TYPE type) {
    SetInt("uertype", static_cast<int>(type));
}
// True until SetCheckNoShowAds60sFirst has run, because a missing key reads as 0.
bool PlayerDataManager::CheckNoShowAds60sFirst() {
    return Int("CheckNoShowAds60s", 0) == 0;
}
void PlayerDataManager::SetCheckNoShowAds60sFirst() {
    SetInt("CheckNoShowAds60s", 1);
}
std::string PlayerDataManager::GetNameUser() {
    return Prefs::GetString("nameUser", "Player123");
}
void PlayerDataManager::SetNameUser(const std::string& name) {
    SetText("nameUser", name);
}
// Starts at 1, not 0, for a player with nothing stored.
int PlayerDataManager::GetPlayTimes() {
    return Int("Number_Open_Game", 1);
}
void PlayerDataManager::SetPlayTimes(int number) {
    SetInt("Number_Open_Game", number);
}
int PlayerDataManager::GetNumberShowInterAds() {
    return Int("NumberShowInterAds", 0);
}
// Each call counts one more ad; there is no way here to set a chosen number.
void PlayerDataManager::SetNumberShowInterAds() {
    AddTo("NumberShowInterAds", 1);
}
int PlayerDataManager::GetNumberPlay() {
    return Int("NumberPlay", 0);
}
void PlayerDataManager::SetNumberPlay(int num) {
    SetInt("NumberPlay", num);
}
bool PlayerDataManager::IsLogPlayMoreGame() {
    return Flag("LogPlayMoreGame");
}
void PlayerDataManager::SetLogPlayMoreGame() {
    SetInt("LogPlayMoreGame", 1);
}
int PlayerDataManager::GetMaxLevelReached() {
    return Int("DataMaxLevelReached", 1);
}

// ---- one-time events and time texts ----
std::string PlayerDataManager::GetTimeLoginFireEvent() {
    return Text("TimeLoginFireEvent");
}
// Stores the present moment from the engine clock; the setters without an argument in this group
// do the same, while SetTimeLoginOpenGift keeps the text its caller passes.
void PlayerDataManager::SetTimeLoginFireEvent() {
    StoreNow("TimeLoginFireEvent");
}
bool PlayerDataManager::IsFiredEventLoginD3() {
    return Flag("FiredEventLoginD3");
}
void PlayerDataManager::SetFiredEventLoginD3() {
    SetInt("FiredEventLoginD3", 1);
}
std::string PlayerDataManager::GetTimeStoryUpdated() {
    return Text("Time_Story_Updated");
}
void PlayerDataManager::SetTimeStoryUpdated() {
    StoreNow("Time_Story_Updated");
}
std::string PlayerDataManager::GetTimeCheckEventStamp() {
    return Text("TimeCheckEventStamp");
}
void PlayerDataManager::SetTimeCheckEventStamp() {
    StoreNow("TimeCheckEventStamp");
}
std::string PlayerDataManager::GetTimeLoginOpenGift() {
    return Text("TimeLoginOpenGift");
}
void PlayerDataManager::SetTimeLoginOpenGift(const std::string& time) {
    SetText("TimeLoginOpenGift", time);
}

// ---- mini-game unlocks and the lobby list ----
bool PlayerDataManager::GetUnlockLvl(LEVEL_NAME lvl) {
    return Int("Unlock_" + ToString(lvl), 0) == 0;
}
void PlayerDataManager::SetUnlockLvl(LEVEL_NAME lvl) {
    SetInt("Unlock_" + ToString(lvl), 1);
}
int PlayerDataManager::GetVideoUnlockLvl(LEVEL_NAME lvl) {
    return Int("vid_lock_" + ToString(lvl), 0);
}
// Replaces the count, so the caller passes the new total and not the increase.
void PlayerDataManager::SetVideoUnlockLvl(LEVEL_NAME lvl, int numVideo) {
    SetInt("vid_lock_" + ToString(lvl), numVideo);
}
bool PlayerDataManager::GetIsHeartLevel(int numLvl) {
    return Flag("HeartLevel" + std::to_string(numLvl));
}
void PlayerDataManager::SetHeartLevel(int numLvl, bool isLikeHeart) {
    SetFlag("HeartLevel" + std::to_string(numLvl), isLikeHeart);
}
// The index is the position in the lobby's level list, counted from 0, because GetChoose5Level
// walks the same keys by position. Reordering that list changes which level a stored choice means.
void PlayerDataManager::SetChooseLevel(int indexLevel) {
    SetInt("ChooseLevel" + std::to_string(indexLevel), 1);
}

// True once at least five entries of the list are marked as chosen. Without the level asset, or
// with a list of fewer than five entries, the answer is false.
bool PlayerDataManager::GetChoose5Level() {
    if (!DataLevel) return false;
    int chosen = 0;
    for (size_t i = 0; i < DataLevel->ListLevelChoose.size(); ++i) {
        if (Flag("ChooseLevel" + std::to_string(i))) ++chosen;
        // Checked inside the loop so that the reads stop at the fifth choice.
        if (chosen >= 5) return true;
    }
    return false;
}

// True until its setter has run; GetIsFirstBack works the same way with its own key.
bool PlayerDataManager::GetIsFirstUnlockLevel() {
    return Int("FirstOpen", 0) == 0;
}
void PlayerDataManager::SetIsFirstUnlockLevel() {
    SetInt("FirstOpen", 1);
}
bool PlayerDataManager::GetIsFirstBack() {
    return Int("FirstBack", 0) == 0;
}
void PlayerDataManager::SetIsFirstBack() {
    SetInt("FirstBack", 1);
}
int PlayerDataManager::GetNumberVideoUnlockMode(TypeModeUnlock type) {
    return Int("NumberVideoUnlockMode" + ToString(type), 0);
}
// Adds one watched video for the mode on each call, unlike SetVideoUnlockLvl, which takes a total.
void PlayerDataManager::SaveNumberVideoUnlockMode(TypeModeUnlock type) {
    AddTo("NumberVideoUnlockMode" + ToString(type), 1);
}

// ---- challenge campaign and level record ----
int PlayerDataManager::GetDisplayLevel() {
    return Int("LevelDisplay", 1);
}
void PlayerDataManager::SetDisplayLevel(int num) {
    SetInt("LevelDisplay", num);
}
// This overload is the number under LevelNow; the one that takes a constraint reads the record
// under DataLevel. The two are stored apart, and writing one leaves the other as it was.
int PlayerDataManager::GetDataLevel() {
    return Int("LevelNow", 0);
}
void PlayerDataManager::SetDataLevel(int num) {
    SetInt("LevelNow", num);
}
// The plus sign belongs to the key: number 3 is stored under "Lvl+3".
int PlayerDataManager::GetLevelList(int num) {
    return Int("Lvl+" + std::to_string(num), 0);
}
void PlayerDataManager::SetLevelList(int num, int num0or1) {
    SetInt("Lvl+" + std::to_string(num), num0or1);
}

std::shared_ptr<IDataLevel> PlayerDataManager::GetDataLevel(
    const std::shared_ptr<LevelConstraint>& /*unused*/) {
    // Parsed afresh on each call, so an object returned earlier is no longer the current one after
    // the next call, and changes in it that were never written do not appear in the new one.
    currentDataLevel_ = TalmorDataLevel::FromJsonText(Text("DataLevel"));
    return currentDataLevel_;
}

void PlayerDataManager::SetDataLevel(const std::shared_ptr<TalmorDataLevel>& record) {
    // A null record is ignored, and both the current record and the stored text stay as they were.
    if (!record) return;
    currentDataLevel_ = record;
    WriteDataLevel(*record);
}

// Writes the given record's text without making it the current one; SetDataLevel does both.
void PlayerDataManager::WriteDataLevel(TalmorDataLevel& record) {
    SetText("DataLevel", record.ToJsonText());
}

// ---- skins, avatars and frames ----
bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) {
    // Any value but 0 counts as unlocked here, whereas the avatar and frame flags need exactly 1.
    return Int(SkinKey("DataTypeSkin", type, id), 0) != 0;
}
void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
    SetInt(SkinKey("DataTypeSkin", type, id), 1);
}
// The default of -1 keeps "nothing equipped yet" apart from id 0; avatars and frames use the same
// default.
int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) {
    return Int("DataEquipSkin" + ToString(type), -1);
}
void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
    SetInt("DataEquipSkin" + ToString(type), id);
}
int PlayerDataManager::GetVideoSkinCount(TypeEquipment type, int id) {
    return Int(SkinKey("DataNumberWatchVideo", type, id), 0);
}
void PlayerDataManager::SetVideoSkinCount(TypeEquipment type, int id, int number) {
    SetInt(SkinKey("DataNumberWatchVideo", type, id), number);
}
// The id sits in the middle of the key: avatar 7 is kept under _AVATAR_7_UNLOCKED, and frames
// follow the same pattern.
bool PlayerDataManager::IsAvatarUnlocked(int id) {
    return Flag(StringFormat::Format("_AVATAR_{0}_UNLOCKED", id));
}
void PlayerDataManager::SetAvatarUnlocked(int id) {
    SetInt(StringFormat::Format("_AVATAR_{0}_UNLOCKED", id), 1);
}
int PlayerDataManager::GetEquippedAvatar() {
    return Int("_CURRENT_AVATAR_EQUIPPED", -1);
}
void PlayerDataManager::SetEquippedAvatar(int id) {
    SetInt("_CURRENT_AVATAR_EQUIPPED", id);
}
bool PlayerDataManager::IsFramesUnlocked(int id) {
    return Flag(StringFormat::Format("_FRAME_{0}_UNLOCKED", id));
}
void PlayerDataManager::SetFramesUnlocked(int id) {
    SetInt(StringFormat::Format("_FRAME_{0}_UNLOCKED", id), 1);
}
int PlayerDataManager::GetEquippedFrames() {
    return Int("_CURRENT_FRAME_EQUIPPED", -1);
}
void PlayerDataManager::SetEquippedFrames(int id) {
    SetInt("_CURRENT_FRAME_EQUIPPED", id);
}

// ---- lucky wheel, reward track and stamp shop ----
bool PlayerDataManager::GetFreeSpin() {
    return Int("FreeSpin", 1) > 0;
}
void PlayerDataManager::SetFreeSpin(bool isFree) {
    SetFlag("FreeSpin", isFree);
}
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() {
    return Text("TimeSpinFreeWheel");
}
void PlayerDataManager::SetTimeLoginSpinFreeWheel(const std::string& time) {
    SetText("TimeSpinFreeWheel", time);
}

// The wheel asset supplies the default: with NumberSpinDaily at 5, a player with no stored count
// reads 5. After the first SetNumberWatchDailyVideo the stored number counts and the asset no
// longer matters. The warning about a missing asset appears even when a stored number is returned.
int PlayerDataManager::GetNumberWatchDailyVideo() {
    if (!DataLuckyWheel)
        engine::Log::Warn("PlayerDataManager: no lucky-wheel asset; daily video spins default to 0");
    return Int("NumberWatchDailyVideo", DataLuckyWheel ? DataLuckyWheel->NumberSpinDaily : 0);
}

void PlayerDataManager::SetNumberWatchDailyVideo(int number) {
    SetInt("NumberWatchDailyVideo", number);
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() {
    return Text("TimeLoginSpinVideo");
}
void PlayerDataManager::SetTimeLoginSpinVideo(const std::string& time) {
    SetText("TimeLoginSpinVideo", time);
}
int PlayerDataManager::GetNumberWatchVideoSpin() {
    return Int("NumberWatchVideoSpin", 0);
}
// Replaces the count, while SetNumberWatchVideoGetStamp below adds to its own.
void PlayerDataManager::SetNumberWatchVideoSpin(int count) {
    SetInt("NumberWatchVideoSpin", count);
}
int PlayerDataManager::GetCurrentIndexRewardEndGame() {
    return Int("CurrentRewardEndGame", 0);
}
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
    SetInt("CurrentRewardEndGame", index);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() {
    return Int("ProcessReceiveEndGame", 0);
}
void PlayerDataManager::SetProcessReceiveRewardEndGame(int number) {
    SetInt("ProcessReceiveEndGame", number);
}
int PlayerDataManager::GetNumberWatchVideoGetStamp() {
    return Int("NumberWatchVideoGetStamp", 0);
}
void PlayerDataManager::SetNumberWatchVideoGetStamp(int amount) {
    AddTo("NumberWatchVideoGetStamp", amount);
}
std::string PlayerDataManager::GetTimeCheckVideoShopStamp() {
    return Text("TimeCheckVideoShopStamp");
}
void PlayerDataManager::SetTimeCheckVideoShopStamp() {
    StoreNow("TimeCheckVideoShopStamp");
}

// ---- values kept for the platformer ----
int PlayerDataManager::GetNumberBoosterBubble() {
    return Int("NumberBoosterBubble", 0);
}
// Takes a signed change, as the other setters of this group do: with 3 stored, passing -1 leaves
// 2.
void PlayerDataManager::SetNumberBoosterBubble(int amount) {
    AddTo("NumberBoosterBubble", amount);
}
int PlayerDataManager::GetNumberBoosterLifeBoay() {
    return Int("NumberBoosterLifeBoay", 0);
}
void PlayerDataManager::SetNumberBoosterLifeBoay(int amount) {
    AddTo("NumberBoosterLifeBoay", amount);
}
// The skin's name ends the key, so each skin has its own trial count: for DUCK the key is
// NumberTrialSkinVerozaRuvuvovDUCK.
int PlayerDataManager::GetNumberTrialSkinVerozaRuvuvov(TypeSkin type) {
    return Int("NumberTrialSkinVerozaRuvuvov" + ToString(type), 0);
}
void PlayerDataManager::SetNumberTrialSkinVerozaRuvuvov(TypeSkin type, int amount) {
    AddTo("NumberTrialSkinVerozaRuvuvov" + ToString(type), amount);
}

// ---- skin deck ----
int PlayerDataManager::GetIdSkinOtherPlayer() {
    // Every skin but the player's own (0) once each, in random order, then the deck refills.
    if (listIdSkin.empty())
        for (int id = 1; id < kSkinCount; ++id) listIdSkin.push_back(id);
    int position = engine::Random::Range(0, static_cast<int>(listIdSkin.size()));
    int id = listIdSkin[position];
    // Removing the drawn id is what prevents repeats within one deck. After a refill the id drawn
    // last can come up again at once. The deck is not written to Prefs.
    listIdSkin.erase(listIdSkin.begin() + position);
    return id;
}

// Makes the next draw refill the deck, so ids already shown can appear again.
void PlayerDataManager::ClearListIdSkin() {
    listIdSkin.clear();
}
