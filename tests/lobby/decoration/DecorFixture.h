#pragma once
// The real master scene with the real decoration mode registered on the tab bar, its chapters read
// from data/lobby (three rooms), on the headless clock. Helpers open the mode as a player does, and a
// test may hand the manager chapters of its own.
#include <nlohmann/json.hpp>

#include "core/sound/SoundManager.h"
#include "engine/core/Scene.h"
#include "lobby/decoration/ChapterRoom.h"
#include "lobby/decoration/DecorManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiDecorStory.h"
#include "lobby/decoration/UiLobbyDecoration.h"
#include "lobby/navigation/NavigationBarFixture.h"
#include "lobby/top_bar/UiTop.h"
#include "ui/LoadingCanvas.h"

class DecorTest : public NavigationBarTest {
protected:
    void SetUp() override {
        NavigationBarTest::SetUp();
        useRealModes = true;
    }

    static DecorManager* Manager() { return DecorManager::Instance.get(); }
    static UiLobbyDecoration* Panel() { return Manager()->UiLobbyDecoration.get(); }
    static UiDecorStory* Story() { return Manager()->UiDecorStory.get(); }
    static int ShownChapter() {
        ChapterController* chapter = Manager()->Chapter();
        return chapter && chapter->DataChapter() ? chapter->DataChapter()->chapterIndex : -1;
    }
    bool CoverUp() const { return Ui()->Loading->objParent->activeSelf(); }

    // The decoration tab, tapped from the open lobby, until the room is shown and the cover is gone.
    void OpenDecor() {
        TapTab(TypeMenu::HOME_DECOR);
        Seconds(2);
    }
    // The rooms in the container that are still there (not on their way out).
    static int RoomsInContainer() {
        int rooms = 0;
        engine::Transform* container = Manager()->chapterContainer.get();
        for (int i = 0; i < container->childCount(); ++i) {
            engine::GameObject* room = container->GetChild(i)->gameObject();
            if (!room->IsDestroyPending()) ++rooms;
        }
        return rooms;
    }
    static void CompleteChapter(int chapter) {
        for (int id :
             Manager()->DataGeneral()->GetChapterInfos()[static_cast<size_t>(chapter)]->GetObjectIndexes())
            LobbyDecorDataManager::SetObjectUnlocked(chapter, id);
    }
    // The store as the app leaves it: chapter 0 done, so chapter 1 open and current (before the launch).
    static void SeedChapterZeroDone(int objects) {
        engine::Prefs::SetInt("LB_CHAPTER_0_UNLOCK_STATUS", 1);
        for (int id = 0; id < objects; ++id)
            engine::Prefs::SetInt("LB_CHAPTER_0_OBJECT_" + std::to_string(id) + "_UNLOCK_STATUS", 1);
        engine::Prefs::SetInt("LB_CHAPTER_1_UNLOCK_STATUS", 1);
        engine::Prefs::SetInt("CURRENT_SELECTED_CHAPTER", 1);
    }

    // A chapter of the test's own: objects with these prices, in these groups, a room with one part
    // per object, under the template `templateName`.
    static std::shared_ptr<D_ChapterInfo> MakeChapter(int index, const std::vector<int>& prices,
                                                      std::vector<std::vector<int>> groups) {
        auto chapter = std::make_shared<D_ChapterInfo>();
        chapter->chapterIndex = index;
        chapter->chapterName = "Test room " + std::to_string(index);
        for (size_t id = 0; id < prices.size(); ++id)
            chapter->dictInfoChapter[static_cast<int>(id)] = InfoObject{"", prices[id], "thing", "t"};
        chapter->unlockOrder = std::move(groups);
        return chapter;
    }
    static void RegisterTestRoom(const std::string& templateName,
                                 std::shared_ptr<const D_ChapterInfo> chapter) {
        engine::Templates::Register(templateName, [chapter](engine::GameObject& root) {
            nlohmann::json room = {{"objects", nlohmann::json::array()}};
            for (int id = 0; id < chapter->GetNumberOfObjects(); ++id)
                room["objects"].push_back(
                    {{"id", id},
                     {"parts",
                      {{{"name", "part" + std::to_string(id)}, {"size", {1, 1}}, {"position", {id, 0}}}}}});
            BuildChapterRoom(root, room, "test room", chapter);
        });
    }
    // Hands the manager these chapters in place of the authored ones (after the launch).
    static void UseChapters(std::vector<std::shared_ptr<D_ChapterInfo>> chapters) {
        auto general = std::make_shared<D_DecorGeneral>();
        for (auto& chapter : chapters) {
            const std::string name = "test_room_" + std::to_string(chapter->chapterIndex);
            RegisterTestRoom(name, chapter);
            general->chapterTemplates.push_back(name);
            general->arrChapterInfos.push_back(std::move(chapter));
        }
        Manager()->dataGeneral = general;
    }
};
