#pragma once
// The one place the game reports what the player does. Every analytics call goes out only while the
// service is ready (GameService::FirebaseInitialized); earlier calls are dropped, not queued. Two remote
// switches, read at every call and on by default, keep the legacy per-game events and the by-name
// events silent until remote configuration turns them off. Attribution events are never gated.
#include <string>

#include "services/analytics/AnalyticsDeps.h"
#include "services/analytics/ImpressionData.h"

class Analytics {
public:
    // Typed events.
    static void LogEventLevelStart(int level, const std::string& mode_play);
    static void LogEventLevelWin(int level, double time, const std::string& mode_play);
    static void LogEventLevelLose(int level, double time, const std::string& mode_play);
    static void LogEventShowAds(const std::string& mode_play, const ImpressionData& data);
    static void LogEventSpendStamp(int vol, const std::string& position, int total);
    static void LogEventEarnStamp(int vol, const std::string& position, int total);
    static void LogEventUnlockChapter(int chapter);
    static void LogEventUnlockItem(int chapter, const std::string& nameItem);
    static void LogEventWatchVideo(const std::string& name);

    // Bare events: by name (behind the by-name switch) and marketing (never switched off).
    static void LogEventByName(const std::string& name);
    static void LogEventByNameMKT(const std::string& name);
    static void LogTouchBtnHeart(int numLevel, bool isLove);

    // User properties.
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void SetLevelReach(const std::string& levelComplete);
    static void SetDaysPlaying(const std::string& totalDaysPlaying);
    // At most once per installation: "set_install_version" is stored only once the property went out.
    static void SetInstallVersion(const std::string& version);
    static void SetUserType(const std::string& type);

    // Attribution.
    static void LogEventStampAF(int amount);

    // Legacy per-game events, behind the legacy switch; each carries "level" as text.
    static void LogEndGameWin(int lvl);
    static void LogEndGameLose(int lvl);
    static void LogEndGameGeneral(int lvl, bool isWin, const std::string& name);
    static void LogEndGameCake(int lvl, bool isWin);
    static void LogEndGameRedLight(int lvl, bool isWin);
    static void LogEndGameDoRe(int lvl, TypeLevelDoReMi typeDoRe);
    static void LogEndGameVerozaRuvuvov(SC_TypeLevel typeLevel, int lvl, bool isWin);
    static void LogEndGameStickBridges(SC_TypeLevel typeLevel, int lvl, bool isWin);
    static void LogEndgameLevelToiletPicking(int lvl, bool isWin);
    static void LogEndgameLevelCrazyToilet(int lvl, bool isWin);
    static void LogEndGameAnimalSounds(int lvl, bool isWin);
    static void LogEndGameConnectDot(int lvl, bool isWin);
    static void LogEndGameCatRotate(int lvl, bool isWin);
    static void LogEndGameCarControl(int lvl, bool isWin);
    static void LogEndGameAnimalControl(int lvl, bool isWin);
    static void LogEndGameOneLine(PackType type, int lvl);
    static void LogEndlessScoreStickBridges(int score);
    static void LogStickBridgeChooseInstrument(TypeInstrument typeInstrument);
    static void LogVerozaRuvuvovChooseSkin(TypeSkin typeSkin);

    // The number every legacy event name carries in place of its {0}.
    static constexpr int kLegacyEventNumber = 200028;
};
