#pragma once
// Diagnostics of the ad and mediation code pass through here and go nowhere: they never reach the player.
class DebugCustom {
public:
    template <class... Args>
    static void Log(const Args&... /*content*/) {}
    template <class... Args>
    static void LogError(const Args&... /*content*/) {}
    template <class... Args>
    static void LogColor(const Args&... /*content*/) {}
};
