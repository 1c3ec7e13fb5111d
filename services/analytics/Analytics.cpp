/*
 * Turns gameplay calls into analytics events, user properties and attribution events. The typed
 * and marketing events go straight to SendEvent, while legacy and by-name ones first pass a remote
 * switch in SendLegacy or SendByName. Each of these senders starts with KeptForLater, which hands
 * the call to GameService when the service isn't ready and tells the sender to stop. A kept call
 * later runs the same function from its top, so readiness and switches are read afresh.
 * Attribution takes neither step and goes directly to the platform.
 */
#include "services/analytics/Analytics.h"

#include <fmt/format.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/helpers/ServicesLink.h"
#include "engine/prefs/Prefs.h"
#include "platform/Platform.h"
#include "services/analytics/GameService.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

using platform::Parameter;
using platform::Platform;

namespace {

// A call made before the service is ready is kept and made again, whole (switches included), once it
// is: nothing logged at launch is lost, and the order holds. Asking obtains the service object, so the
// first analytics call also starts it.
bool KeptForLater(std::function<void()> call) {
    // A true result means the call now belongs to the service's queue, so the caller must return
    // at once or the event would go out twice.
    GameService* service = GameService::Instance();
    if (service->ReadyToSend()) return false;
    service->KeepUntilReady(std::move(call));
    return true;
}

// The fallback is true, meaning off: legacy events stay silent unless remote configuration
// supplies false.
bool LegacyEventsOff() {
    return BrisvelRemoteConfig::GetBoolConfig("config_off_fire_old_event", true);
}
// Separate from the legacy switch, so either group can be turned on without the other.
bool ByNameEventsOff() {
    return BrisvelRemoteConfig::GetBoolConfig("config_off_fire_old_by_name_event", true);
}

void SendEvent(const std::string& name, std::vector<Parameter> parameters = {}) {
    // The lambda copies the name and parameters because the caller's references may be gone by the
    // time it runs. It also leaves this function's own parameters intact, so they can be moved
    // into LogEvent below.
    if (KeptForLater([name, parameters] { SendEvent(name, parameters); })) return;
    Platform::Analytics().LogEvent(name, std::move(parameters));
}

// True once the property has actually reached the service (false while it is kept).
bool SendUserProperty(const std::string& key, const std::string& value) {
    // The replay discards its result, so a caller that must know whether the property went out has
    // to check readiness itself first, as SetInstallVersion does.
    if (KeptForLater([key, value] { SendUserProperty(key, value); })) return false;
    return Platform::Analytics().SetUserProperty(key, value);
}

// The switch, then readiness; a call kept for later reads the switch when it is made again.
void SendLegacy(const std::string& name, const std::string& parameterName, const std::string& text) {
    if (KeptForLater([name, parameterName, text] { SendLegacy(name, parameterName, text); })) return;
    // Read only after the readiness test. The switch falls back to off, so reading it first could
    // discard a launch event before remote configuration had a chance to enable it.
    if (LegacyEventsOff()) return;
    SendEvent(name, {Parameter(parameterName, text)});
}

// A legacy event name: the template with {0} replaced by the legacy number.
std::string LegacyName(const std::string& prefix) {
    // The number ends the name and the level is never part of it: "level_win_" becomes
    // "level_win_200028" for level 1 and level 50 alike.
    return prefix + std::to_string(Analytics::kLegacyEventNumber);
}

// The level travels as text here, unlike the typed events, which send it as a number.
void SendLegacyLevel(const std::string& prefix, int lvl) {
    SendLegacy(LegacyName(prefix), "level", std::to_string(lvl));
}

// The game part must bring its own trailing underscore, since the number is appended directly. A
// cake win at level 7 passes "cake_" and gives "level_win_cake_200028" with level "7".
void SendLegacyWinLose(bool isWin, const std::string& game, int lvl) {
    SendLegacyLevel((isWin ? "level_win_" : "level_lose_") + game, lvl);
}

// Same order as SendLegacy, readiness and then switch, but the name goes out exactly as given,
// with no number and no parameters.
void SendByName(const std::string& name) {
    if (KeptForLater([name] { SendByName(name); })) return;
    if (ByNameEventsOff()) return;
    SendEvent(name);
}

}  // namespace

// ---- typed events ----

void Analytics::LogEventLevelStart(int level, const std::string& mode_play) {
    SendEvent("level_start", {Parameter("level", level), Parameter("mode_play", mode_play)});
}

void Analytics::LogEventLevelWin(int level, double time, const std::string& mode_play) {
    SendEvent("level_win",
              {Parameter("level", level), Parameter("time", time), Parameter("mode_play", mode_play)});
}

void Analytics::LogEventLevelLose(int level, double time, const std::string& mode_play) {
    SendEvent("level_lose",
              {Parameter("level", level), Parameter("time", time), Parameter("mode_play", mode_play)});
}

// The impression's fields get other parameter names here than in AnalyticsRevenueAds: the
// placement is "location", the network "source" and the format "type". No currency is sent with
// the value.
void Analytics::LogEventShowAds(const std::string& mode_play, const ImpressionData& data) {
    SendEvent("show_ad", {Parameter("location", data.Placement), Parameter("mode_play", mode_play),
                          Parameter("source", data.NetworkName), Parameter("type", data.AdFormat),
                          Parameter("value", data.Revenue)});
}

// Spending and earning share the same four parameters, and only the event name gives the
// direction; the volume is sent as passed, with no sign change.
void Analytics::LogEventSpendStamp(int vol, const std::string& position, int total) {
    SendEvent("spend", {Parameter("currency", "stamp"), Parameter("volume", vol),
                        Parameter("position", position), Parameter("total", total)});
}

void Analytics::LogEventEarnStamp(int vol, const std::string& position, int total) {
    SendEvent("earn", {Parameter("currency", "stamp"), Parameter("volume", vol),
                       Parameter("position", position), Parameter("total", total)});
}

void Analytics::LogEventUnlockChapter(int chapter) {
    SendEvent("unlock_chapter", {Parameter("chapter", chapter)});
}

void Analytics::LogEventUnlockItem(int chapter, const std::string& nameItem) {
    SendEvent("unlock_item", {Parameter("chapter", chapter), Parameter("item_id", nameItem)});
}

void Analytics::LogEventWatchVideo(const std::string& name) {
    SendEvent("event_watch_video", {Parameter("watch_video", name)});
}

// ---- bare events ----

void Analytics::LogEventByName(const std::string& name) {
    SendByName(name);
}

// Calls SendEvent directly, so the by-name switch can't silence it; it still waits for readiness.
void Analytics::LogEventByNameMKT(const std::string& name) {
    SendEvent(name);
}

// The mini-game's name is part of the event name, so each game has its own pair of events; level
// -1 with a yes gives "love_yes_NONE".
void Analytics::LogTouchBtnHeart(int numLevel, bool isLove) {
    SendByName((isLove ? "love_yes_" : "love_no_") + LevelNameToString(numLevel));
}

// ---- user properties ----

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    SendUserProperty(key, value);
}

void Analytics::SetLevelReach(const std::string& levelComplete) {
    SendUserProperty("level_reach", levelComplete);
}

void Analytics::SetDaysPlaying(const std::string& totalDaysPlaying) {
    SendUserProperty("days_playing", totalDaysPlaying);
}

void Analytics::SetInstallVersion(const std::string& version) {
    // Keeps the whole method rather than just the property. If only the inner send were kept, it
    // would go out later without the mark below and be sent again at the next launch. When two
    // calls are kept, the first to succeed stores 1 and the second stops at that mark.
    if (KeptForLater([version] { SetInstallVersion(version); })) return;
    if (engine::Prefs::GetInt("set_install_version", 0) != 0) return;
    // Marked only once it went out: a dropped property is tried again at the next start-up.
    if (SendUserProperty("install_version", version)) engine::Prefs::SetInt("set_install_version", 1);
}

void Analytics::SetUserType(const std::string& type) {
    SendUserProperty("user_type", type);
}

// ---- attribution ----

void Analytics::LogEventStampAF(int amount) {
    // Sends two events per collection. For 5 stamps the first is "event_v2_collect_5_stamp",
    // carrying its own name as both key and value, and the second is "af_ticket_collected" with
    // "af_value" set to "5".
    auto& attribution = Platform::Attribution();
    const std::string collected = fmt::format("event_v2_collect_{}_stamp", amount);
    attribution.SendEvent(collected, {{collected, collected}});
    attribution.SendEvent("af_ticket_collected", {{"af_value", std::to_string(amount)}});
}

// ---- legacy events ----

void Analytics::LogEndGameWin(int lvl) {
    SendLegacyLevel("level_win_", lvl);
}
void Analytics::LogEndGameLose(int lvl) {
    SendLegacyLevel("level_lose_", lvl);
}

// Adds the underscore that SendLegacyWinLose expects, so the name should be passed without one.
void Analytics::LogEndGameGeneral(int lvl, bool isWin, const std::string& name) {
    SendLegacyWinLose(isWin, name + "_", lvl);
}

void Analytics::LogEndGameCake(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "cake_", lvl);
}
void Analytics::LogEndGameRedLight(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "red_", lvl);
}

// The mode alone picks the event name; there is no result argument, so this method can't report a
// loss separately.
void Analytics::LogEndGameDoRe(int lvl, TypeLevelDoReMi typeDoRe) {
    switch (typeDoRe) {
        case TypeLevelDoReMi::SING_NORMAL:
            SendLegacyLevel("level_voice_dore_", lvl);
            break;
        case TypeLevelDoReMi::TAP_HOLD:
            SendLegacyLevel("level_win_dore_", lvl);
            break;
        case TypeLevelDoReMi::KARAOKE:
            SendLegacyLevel("level_voice_kara_", lvl);
            break;
        default:
            break;  // no event for another mode
    }
}

// The type picks the middle of the name and the result its start: a lost TAP game at level 4 gives
// "level_lose_verozaRuvuvov_tap_200028" with level "4". A type outside the two cases logs nothing.
void Analytics::LogEndGameVerozaRuvuvov(SC_TypeLevel typeLevel, int lvl, bool isWin) {
    switch (typeLevel) {
        case SC_TypeLevel::VOICE:
            SendLegacyWinLose(isWin, "verozaRuvuvov_voice_", lvl);
            break;
        case SC_TypeLevel::TAP:
            SendLegacyWinLose(isWin, "verozaRuvuvov_tap_", lvl);
            break;
        default:
            break;
    }
}

void Analytics::LogEndGameStickBridges(SC_TypeLevel typeLevel, int lvl, bool isWin) {
    switch (typeLevel) {
        case SC_TypeLevel::VOICE:
            SendLegacyWinLose(isWin, "stickBridges_voice_", lvl);
            break;
        case SC_TypeLevel::TAP:
            SendLegacyWinLose(isWin, "stickBridges_tap_", lvl);
            break;
        default:
            break;
    }
}

void Analytics::LogEndgameLevelToiletPicking(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "toiletPicking_", lvl);
}
void Analytics::LogEndgameLevelCrazyToilet(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "crazyToilet_", lvl);
}
void Analytics::LogEndGameAnimalSounds(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "animal_sounds_", lvl);
}
void Analytics::LogEndGameConnectDot(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "con_", lvl);
}
void Analytics::LogEndGameCatRotate(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "cat_rotate_", lvl);
}
void Analytics::LogEndGameCarControl(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "car_control_", lvl);
}
void Analytics::LogEndGameAnimalControl(int lvl, bool isWin) {
    SendLegacyWinLose(isWin, "animal_control_", lvl);
}

void Analytics::LogEndGameOneLine(PackType type, int lvl) {
    // "lvl_win_1line_{0}_{1}": the pack's member name, then the legacy number; no lose variant.
    SendLegacyLevel("lvl_win_1line_" + ToString(type) + "_", lvl);
}

// The score is sent under the "level" parameter, the same key the other legacy events use for a
// level number.
void Analytics::LogEndlessScoreStickBridges(int score) {
    SendLegacy("level_endless_stickBridges_score_", "level", std::to_string(score));  // nothing appended
}

// The choice goes in a parameter of its own, so every instrument shares one event name.
void Analytics::LogStickBridgeChooseInstrument(TypeInstrument typeInstrument) {
    SendLegacy(LegacyName("stickBridge_choose_instrument_"), "choose_instrument", ToString(typeInstrument));
}

void Analytics::LogVerozaRuvuvovChooseSkin(TypeSkin typeSkin) {
    SendLegacy(LegacyName("verozaRuvuvov_choose_skin_"), "chooseSkin", ToString(typeSkin));
}

namespace {
// Core raises these two events through its link to this layer.
[[maybe_unused]] const bool kLinkedToCore = [] {
    // Runs during static initialisation and fills function pointers, so core can raise these
    // events without including this layer. Both targets must keep signatures that match the
    // pointers.
    ServicesLink::stampsCollected = &Analytics::LogEventStampAF;
    ServicesLink::namedEvent = &Analytics::LogEventByNameMKT;
    return true;
}();
}  // namespace
