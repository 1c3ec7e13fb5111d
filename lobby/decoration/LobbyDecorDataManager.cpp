/*
 * Keeps the decoration progress and the popup flags in the preferences, with no copy in memory, so
 * a reader gets the last value written. The key builders at the top are shared by reader and
 * setter, which keeps each pair on the same key. Flags are read through IsOne or IsZero, both
 * treating a missing key as 0, and set through SetOne.
 */
#include "lobby/decoration/LobbyDecorDataManager.h"

#include "core/helpers/StringFormat.h"
#include "engine/prefs/Prefs.h"
#include "services/analytics/Analytics.h"

using engine::Prefs;

namespace {
// These texts are the save format: changing one makes progress stored under the old key read as
// locked. Chapter 2 gives LB_CHAPTER_2_UNLOCK_STATUS.
std::string ChapterKey(int chapter) {
    return StringFormat::Format("LB_CHAPTER_{0}_UNLOCK_STATUS", chapter);
}
std::string ObjectKey(int chapter, int objectId) {
    return StringFormat::Format("LB_CHAPTER_{0}_OBJECT_{1}_UNLOCK_STATUS", chapter, objectId);
}
// One key per version, so a popup marked as shown for version 3 still counts as unshown for
// version 4.
std::string NewStoryKey(int version) {
    return "_IS_SHOW_POP_UP_NEW_STORY" + std::to_string(version);
}
bool IsOne(const std::string& key) {
    return Prefs::GetInt(key, 0) == 1;
}
bool IsZero(const std::string& key) {
    return Prefs::GetInt(key, 0) == 0;
}
void SetOne(const std::string& key) {
    Prefs::SetInt(key, 1);
}
}  // namespace

bool LobbyDecorDataManager::IsChapterUnlocked(int chapter) {
    return IsOne(ChapterKey(chapter));
}
void LobbyDecorDataManager::SetChapterUnlocked(int chapter) {
    SetOne(ChapterKey(chapter));
    Analytics::LogEventUnlockChapter(chapter);
}
bool LobbyDecorDataManager::IsObjectUnlocked(int chapter, int objectId) {
    return IsOne(ObjectKey(chapter, objectId));
}
void LobbyDecorDataManager::SetObjectUnlocked(int chapter, int objectId) {
    SetOne(ObjectKey(chapter, objectId));
}
int LobbyDecorDataManager::GetCurrentChapter() {
    // With nothing stored yet, the current chapter is 0.
    return Prefs::GetInt("CURRENT_SELECTED_CHAPTER", 0);
}
void LobbyDecorDataManager::SetCurrentChapter(int chapter) {
    Prefs::SetInt("CURRENT_SELECTED_CHAPTER", chapter);
}

bool LobbyDecorDataManager::IsShowPopupModeStory() {
    return IsOne("_IS_SHOW_POP_UP_MODE_STORY");
}
void LobbyDecorDataManager::SetShowPopupModeStory() {
    SetOne("_IS_SHOW_POP_UP_MODE_STORY");
}
bool LobbyDecorDataManager::IsShowPopupNewUpdate(int version) {
    return IsOne(NewStoryKey(version));
}
void LobbyDecorDataManager::SetShowPopupNewUpdate(int version) {
    SetOne(NewStoryKey(version));
}
bool LobbyDecorDataManager::IsFirstOpenGame() {
    return IsZero("_IS_FIRST_OPEN_GAME");
}
void LobbyDecorDataManager::SetFirstOpenGame() {
    SetOne("_IS_FIRST_OPEN_GAME");
}
bool LobbyDecorDataManager::IsFirstOpenPopUpTryMode() {
    return IsZero("_IS_FIRST_OPEN_TRY_MODE");
}
void LobbyDecorDataManager::SetOpenPopUpTryMode() {
    SetOne("_IS_FIRST_OPEN_TRY_MODE");
}
