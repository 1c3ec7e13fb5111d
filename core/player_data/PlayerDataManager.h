#pragma once
// The single store of the player's persisted state. Every value is one preference key, read and
// written at the moment of the call: there is no copy in memory, no load and no save step.
// Keys, defaults and flag conventions are part of every player's saved data: never rename a key.
#include <memory>
#include <string>
#include <vector>

#include "core/LevelName.h"
#include "core/catalogue/DataLevel.h"
#include "core/data/FrameworkData.h"
#include "core/player_data/ItemTypes.h"
#include "core/player_data/PlayerDataTypes.h"
#include "core/player_data/TalmorDataLevel.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

// Skin ownership as the framework skin shop sees it.
class IDataSkin {
public:
    virtual ~IDataSkin() = default;
    virtual int GetIdEquipSkin(TypeEquipment type) = 0;
    virtual void SetIdEquipSkin(TypeEquipment type, int id) = 0;
    virtual void SetUnlockSkin(TypeEquipment typeEquipment, int dataShopIDSkin) = 0;
    virtual int GetVideoSkinCount(TypeEquipment typeEquipment, int dataShopIDSkin) = 0;
    virtual void SetVideoSkinCount(TypeEquipment typeEquipment, int dataShopIDSkin, int numberWatchVideo) = 0;
};

class PlayerDataManager : public engine::Behaviour, public IDataSkin {
public:
    // Set as soon as the object is created: the game controller's creation reads player data.
    static inline engine::Ref<PlayerDataManager> Instance;
    PlayerDataManager();

    engine::Event<TypeItem> actionUITop;  // raised by Profile after gold or keys change
    // Authored assets, set on the scene object.
    std::shared_ptr<::DataTexture> DataTexture;
    std::shared_ptr<::DataTextureSkin> DataTextureSkin;
    std::shared_ptr<::DataRewardEndGame> DataRewardEndGame;
    std::shared_ptr<::DataLuckyWheel>
        DataLuckyWheel;                      // its NumberSpinDaily is the daily video spins' default
    std::shared_ptr<::DataLevel> DataLevel;  // the mini-game catalogue
    std::vector<std::shared_ptr<DataUiChooseLevel>> ListDataConfigChooseMinigames;
    std::vector<int> listIdSkin;              // deck dealt by GetIdSkinOtherPlayer; memory only
    engine::Event<int> OnChangeStarWithAnim;  // new balance, from SetStar(value, true)
    engine::Event<int> OnChangeStar;          // new balance, from SetStar(value, false)

    // ---- settings ----
    bool GetSoundSetting();
    void SetSoundSetting(bool isOn);
    bool GetMusicSetting();
    void SetMusicSetting(bool isOn);
    bool GetVibrationSetting();
    void SetVibrationSetting(bool isOn);

    // ---- currencies ----
    int GetGold();
    void SetGold(int count);
    int GetKey();
    void SetKey(int count);
    int GetStar();
    void SetStar(int value, bool isAnim);
    void AddStar(int amount, bool isAnim);  // signed; spending passes a negative amount
    int GetStampCollectOneDay();
    void SetStampCollectOneDay(int amount);  // adds
    int GetTotalStampEarn();
    void SetTotalStampEarn(int amount);  // adds
    int GetTotalStampSpend();
    void SetTotalStampSpend(int amount);  // adds

    // ---- counters and player state ----
    int GetNumberLogin();
    void SetNumberLogin(int number);
    int GetNumberGamesPlayed();
    void SetNumberGamesPlayed();  // one more distinct mini-game, at most 30
    bool IsFireEventPlayedMinigames(LEVEL_NAME lvl);
    void SetFireEventPlayedMinigames(LEVEL_NAME lvl);
    int GetDaysPlaying();
    void SetDaysPlaying(int days);
    std::string GetTimeLogin();
    void SetTimeLogin(const std::string& time);
    static USER_TYPE GetUserType();  // static: the analytics start-up reads it before the store object exists
    static void SetUserType(USER_TYPE type);
    bool CheckNoShowAds60sFirst();  // true while the flag is 0
    void SetCheckNoShowAds60sFirst();
    std::string GetNameUser();
    void SetNameUser(const std::string& name);
    int GetPlayTimes();
    void SetPlayTimes(int number);
    int GetNumberShowInterAds();
    void SetNumberShowInterAds();  // adds 1
    int GetNumberPlay();
    void SetNumberPlay(int num);
    bool IsLogPlayMoreGame();
    void SetLogPlayMoreGame();
    int GetMaxLevelReached();

    // ---- one-time events and time texts ("yyyy-MM-dd HH:mm:ss" local; empty means never) ----
    std::string GetTimeLoginFireEvent();
    void SetTimeLoginFireEvent();  // stores now
    bool IsFiredEventLoginD3();
    void SetFiredEventLoginD3();
    std::string GetTimeStoryUpdated();
    void SetTimeStoryUpdated();  // stores now
    std::string GetTimeCheckEventStamp();
    void SetTimeCheckEventStamp();  // stores now
    std::string GetTimeLoginOpenGift();
    void SetTimeLoginOpenGift(const std::string& time);

    // ---- mini-game unlocks and the lobby list ----
    bool GetUnlockLvl(LEVEL_NAME lvl);  // true while the mini-game is still LOCKED
    void SetUnlockLvl(LEVEL_NAME lvl);
    int GetVideoUnlockLvl(LEVEL_NAME lvl);
    void SetVideoUnlockLvl(LEVEL_NAME lvl, int numVideo);
    bool GetIsHeartLevel(int numLvl);
    void SetHeartLevel(int numLvl, bool isLikeHeart);
    void SetChooseLevel(int indexLevel);
    bool GetChoose5Level();
    bool GetIsFirstUnlockLevel();  // true while the flag is 0
    void SetIsFirstUnlockLevel();
    bool GetIsFirstBack();  // true while the flag is 0
    void SetIsFirstBack();
    int GetNumberVideoUnlockMode(TypeModeUnlock type);
    void SaveNumberVideoUnlockMode(TypeModeUnlock type);  // adds 1

    // ---- challenge campaign and level record ----
    int GetDisplayLevel();
    void SetDisplayLevel(int num);
    int GetDataLevel();  // "LevelNow": LEVEL_NAME value of the next challenge game
    void SetDataLevel(int num);
    int GetLevelList(int num);
    void SetLevelList(int num, int num0or1);
    // The level-progress record; it becomes the current record. The constraint is set by the caller.
    std::shared_ptr<IDataLevel> GetDataLevel(const std::shared_ptr<LevelConstraint>& levelConstraint);
    void SetDataLevel(const std::shared_ptr<TalmorDataLevel>& record);
    void WriteDataLevel(TalmorDataLevel& record);  // stores the JSON without changing the current record
    std::shared_ptr<TalmorDataLevel> CurrentDataLevel() const { return currentDataLevel_; }

    // ---- skins, avatars and frames ----
    bool GetUnlockSkin(TypeEquipment type, int id);
    void SetUnlockSkin(TypeEquipment type, int id) override;
    int GetIdEquipSkin(TypeEquipment type) override;
    void SetIdEquipSkin(TypeEquipment type, int id) override;
    int GetVideoSkinCount(TypeEquipment type, int id) override;
    void SetVideoSkinCount(TypeEquipment type, int id, int number) override;
    bool IsAvatarUnlocked(int id);
    void SetAvatarUnlocked(int id);
    int GetEquippedAvatar();
    void SetEquippedAvatar(int id);
    bool IsFramesUnlocked(int id);
    void SetFramesUnlocked(int id);
    int GetEquippedFrames();
    void SetEquippedFrames(int id);

    // ---- lucky wheel, reward track and stamp shop ----
    bool GetFreeSpin();
    void SetFreeSpin(bool isFree);
    std::string GetTimeLoginSpinFreeWheel();
    void SetTimeLoginSpinFreeWheel(const std::string& time);
    int GetNumberWatchDailyVideo();
    void SetNumberWatchDailyVideo(int number);
    std::string GetTimeLoginSpinVideo();
    void SetTimeLoginSpinVideo(const std::string& time);
    int GetNumberWatchVideoSpin();
    void SetNumberWatchVideoSpin(int count);
    int GetCurrentIndexRewardEndGame();
    void SetCurrentIndexRewardEndGame(int index);
    int GetProcessReceiveRewardEndGame();
    void SetProcessReceiveRewardEndGame(int number);
    int GetNumberWatchVideoGetStamp();
    void SetNumberWatchVideoGetStamp(int amount);  // adds
    std::string GetTimeCheckVideoShopStamp();
    void SetTimeCheckVideoShopStamp();  // stores now

    // ---- values kept for the platformer ----
    int GetNumberBoosterBubble();
    void SetNumberBoosterBubble(int amount);  // adds
    int GetNumberBoosterLifeBoay();
    void SetNumberBoosterLifeBoay(int amount);  // adds
    int GetNumberTrialSkinVerozaRuvuvov(TypeSkin type);
    void SetNumberTrialSkinVerozaRuvuvov(TypeSkin type, int amount);  // adds

    // ---- skin deck ----
    int GetIdSkinOtherPlayer();
    void ClearListIdSkin();

private:
    std::shared_ptr<TalmorDataLevel> currentDataLevel_;
};
