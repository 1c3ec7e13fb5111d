#pragma once
// The decoration progress and the one-time flags of the lobby popups, one preference key each, read and
// written at once. Flags are written as 1 and never cleared. Mind the readers: the two "first open"
// readers answer true while their key is still 0, the others need exactly 1.
#include <string>

class LobbyDecorDataManager {
public:
    static bool IsChapterUnlocked(int chapter);
    // Logs "unlock_chapter" on every call, also for a chapter already unlocked.
    static void SetChapterUnlocked(int chapter);
    static bool IsObjectUnlocked(int chapter, int objectId);
    static void SetObjectUnlocked(int chapter, int objectId);
    static int GetCurrentChapter();
    static void SetCurrentChapter(int chapter);

    static bool IsShowPopupModeStory();
    static void SetShowPopupModeStory();
    static bool IsShowPopupNewUpdate(int version);
    static void SetShowPopupNewUpdate(int version);
    // True while "_IS_FIRST_OPEN_GAME" is 0: only during the popup choice of the very first start.
    static bool IsFirstOpenGame();
    static void SetFirstOpenGame();
    // True while the try-mode popup was never shown.
    static bool IsFirstOpenPopUpTryMode();
    static void SetOpenPopUpTryMode();
};
