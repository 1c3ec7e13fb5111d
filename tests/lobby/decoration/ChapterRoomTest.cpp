// A room built from its description: objects in id order with their parts and appear settings,
// tappables on the tappable layer, and the authoring slips reported with the room's file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "lobby/decoration/ChapterController.h"
#include "lobby/decoration/ChapterRoom.h"
#include "lobby/decoration/InteractManager.h"

namespace {

using nlohmann::json;

// JSON room descriptions go through BuildChapterRoom, and the resulting ChapterController tree is
// compared with them. Build supplies the chapter info the room is matched against, while a log
// sink gathers error lines for Reported to search. One test feeds a correct room and expects no
// errors; the other packs several mistakes into one room and expects a report for each, with a
// usable room still built.
class ChapterRoomTest : public ::testing::Test {
protected:
    // The runtime is reset before the sink is installed, so error lines from that reset are not
    // collected.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            if (level == engine::Log::Level::Error) logged.push_back(line);
        });
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed; a
    // later log line would otherwise write into a dead vector.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Log::SetSink(nullptr);
    }
    // `objects` is how many ids the chapter has, 0 to objects - 1, not how many the room
    // describes. A room lacking one of them is how the "no object" report is provoked.
    ChapterController* Build(const json& room, int objects) {
        auto chapter = std::make_shared<D_ChapterInfo>();
        chapter->chapterIndex = 1;
        for (int id = 0; id < objects; ++id) chapter->dictInfoChapter[id] = InfoObject{};
        engine::GameObject* root = engine::GameObject::Create("room");
        BuildChapterRoom(*root, room, "lobby/decor/rooms/test.json", chapter);
        return root->GetComponent<ChapterController>();
    }
    // Both texts must be in the same line, so a message that names the field but not the room's
    // file does not count.
    bool Reported(const std::string& part) const {
        for (const auto& line : logged)
            if (line.find("lobby/decor/rooms/test.json") != std::string::npos &&
                line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> logged;
};

// The sprite name is derived, so "sofa" becomes "decor_sofa". Pass json::object() for a part
// without appear settings, because empty braces would make a JSON null.
json Part(const std::string& name, json appear) {
    return {{"name", name},
            {"size", {1, 1}},
            {"color", "#FF0000"},
            {"sprite", "decor_" + name},
            {"appear", appear}};
}

TEST_F(ChapterRoomTest, ObjectsStandInIdOrderWithTheirPartsAndAppearSettings) {
    // Id 1 is written before id 0 on purpose, to show that order comes from the ids. In these
    // braces a list made up of pairs that start with a string becomes an object; other lists
    // become arrays.
    const json room = {
        {"position", {0, 1.5}},
        {"objects",
         {{{"id", 1}, {"parts", {Part("rug", {{"scale", {{"from", 0.5}, {"ease", "OutBack"}}}})}}},
          {{"id", 0},
           {"parts",
            {Part("sofa", {{"fade", {{"from", 0.2}}}, {"duration", 0.8}}),
             Part("cushion", {{"move", {{"by", {0, 2}}}}, {"triggers", "cat"}})}}}}},
        {"interactables",
         {{{"name", "cat"},
           {"priority", 4},
           {"object", 0},
           {"collider", {{"circle", 0.7}}},
           {"body", {{"name", "cat_body"}, {"size", {1, 1}}}},
           {"sound", "decor_meow"}}}}};
    ChapterController* controller = Build(room, 2);
    ASSERT_NE(controller, nullptr);
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_FLOAT_EQ(controller->transform()->localPosition().y, 1.5f);
    ASSERT_EQ(controller->ArrObjects().size(), 2u);
    EXPECT_EQ(controller->GetObject(0)->Id(), 0);
    EXPECT_EQ(controller->GetObject(1)->Id(), 1);
    ChapterObject* sofa = controller->GetObject(0);
    ASSERT_EQ(sofa->arrObjects.size(), 2u);
    const AppearableObject* fade = sofa->arrObjects[0].get();
    EXPECT_TRUE(fade->isSpriteRender && fade->isAlpha);
    EXPECT_FLOAT_EQ(fade->initialAlpha, 0.2f);
    EXPECT_FLOAT_EQ(fade->animDuration, 0.8f);
    EXPECT_EQ(fade->spriteRenderer->sprite, "decor_sofa");
    const AppearableObject* move = sofa->arrObjects[1].get();
    EXPECT_TRUE(move->isLocalPos);
    // "by" is an offset from the resting place, so the part starts 2 above where it ends.
    EXPECT_FLOAT_EQ(move->initialPos.y - move->defaultPos.y, 2.f);
    EXPECT_TRUE(move->isTriggerAfterAnim);
    const AppearableObject* scale = controller->GetObject(1)->arrObjects[0].get();
    EXPECT_TRUE(scale->isScale);
    EXPECT_FLOAT_EQ(scale->initialScale, 0.5f);
    EXPECT_EQ(scale->easeScale, engine::Ease::OutBack);

    ASSERT_EQ(controller->InteractableObjects().size(), 1u);
    InteractableObject* cat = controller->InteractableObjects()[0].get();
    // "triggers" names an interactable, and the name must resolve to the very object built from
    // the "interactables" entry.
    EXPECT_EQ(move->interactableObject.get(), cat);
    EXPECT_EQ(cat->PriorityOrder(), 4);
    EXPECT_TRUE(cat->isSound);
    EXPECT_EQ(cat->gameObject()->layer, LobbyDecoration::InteractManager::kInteractableLayer);
    EXPECT_EQ(cat->transform()->parent(), sofa->transform());  // it appears with its object
    EXPECT_NE(dynamic_cast<engine::CircleCollider2D*>(cat->DetectCollider()), nullptr);
}

// The slips are four parts in one object, an unknown trigger name, id 0 used twice, an unknown
// ease and no entry for id 1.
TEST_F(ChapterRoomTest, AuthoringSlipsAreReportedAndTheRoomStillStandsInIdOrder) {
    const json room = {{"objects",
                        {{{"id", 0},
                          {"parts",
                           {Part("a", {{"triggers", "nobody"}}), Part("b", json::object()),
                            Part("c", json::object()), Part("d", json::object())}}},
                         {{"id", 0}, {"parts", {Part("twin", json::object())}}},
                         {{"id", 2}, {"parts", {Part("e", {{"scale", {{"ease", "Wobbly"}}}})}}}}}};
    ChapterController* controller = Build(room, 3);
    EXPECT_TRUE(Reported("parts")) << "four parts";
    EXPECT_TRUE(Reported("used twice"));
    EXPECT_TRUE(Reported("nobody"));
    EXPECT_TRUE(Reported("Wobbly"));
    EXPECT_TRUE(Reported("no object 1"));
    ASSERT_EQ(controller->ArrObjects().size(), 3u);
    // The index must equal the id even with a duplicate and a gap, since GetObject is called with
    // ids.
    for (int id = 0; id < 3; ++id) EXPECT_EQ(controller->GetObject(id)->Id(), id);
    // The gap at id 1 is filled by an object without parts, which keeps id 2 at index 2.
    EXPECT_TRUE(controller->GetObject(1)->arrObjects.empty());
    // With no interactable called "nobody", the trigger flag stays off, so the part does not ask
    // for a target it lacks.
    EXPECT_FALSE(controller->GetObject(0)->arrObjects[0]->isTriggerAfterAnim);
}

}  // namespace
