/*
 * Builds a chapter's room from its json as a tree of game objects, and registers one template per
 * chapter that does so when it is created. A RoomBuilder serves a single build: background first,
 * then the buildable objects with their parts, then the tappables, and last the links between
 * parts and tappables. Ids and names are kept in maps during the build, because later steps look
 * up what earlier ones made. Authoring mistakes are reported through the reader and mostly
 * answered with a default or a skipped entry, so that the rest of the room still gets built.
 */
#include "lobby/decoration/ChapterRoom.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/animation/AnimationFields.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "lobby/decoration/ChapterController.h"
#include "lobby/decoration/InteractManager.h"

namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::Vector2;
using nlohmann::json;

// A missing field gives none without a report, a malformed one gives none with a report. Callers
// add their own default with value_or, so both cases end in the same value.
std::optional<Vector2> ReadVector(JsonReader& reader, const std::string& field) {
    if (!reader.Has(field)) return std::nullopt;
    const json& value = reader.Json()[field];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        reader.Report(fmt::format("field '{}' must be [x, y]", field));
        return std::nullopt;
    }
    return Vector2{value[0].get<float>(), value[1].get<float>()};
}

// Compares the text with the engine's own ease names, so an ease added there is accepted here
// without a change. A missing field means Linear, and an unknown name is reported and becomes
// Linear too.
engine::Ease ReadEase(JsonReader& reader, const std::string& field) {
    if (!reader.Has(field)) return engine::Ease::Linear;
    const std::string name = reader.String(field, "");
    for (int i = 0; i < engine::kEaseCount; ++i)
        if (name == engine::EaseName(static_cast<engine::Ease>(i))) return static_cast<engine::Ease>(i);
    reader.Report(fmt::format("field '{}' names no ease (\"{}\")", field, name));
    return engine::Ease::Linear;
}

engine::SpriteShape ReadShape(JsonReader& reader) {
    static const std::pair<const char*, engine::SpriteShape> kShapes[] = {
        {"rectangle", engine::SpriteShape::Rectangle},
        {"rounded", engine::SpriteShape::RoundedRectangle},
        {"circle", engine::SpriteShape::Circle},
        {"polygon", engine::SpriteShape::Polygon},
    };
    return reader.Choice("shape", kShapes, engine::SpriteShape::Rectangle);
}

// Good for one Build only: the maps and the trigger list are filled as it runs and not cleared, so
// a second run would mix two rooms. The root is held by reference and must outlive the builder.
class RoomBuilder {
public:
    RoomBuilder(GameObject& root, const json& room, std::string sourceName)
        : root_(root), reader_(room, std::move(sourceName)) {}

    // The order of the steps matters. Interactables looks up its parents among the objects,
    // LinkTriggers needs both the parts and the tappables, and FillMissingObjects comes last
    // because it also hands the finished object list to the controller.
    void Build(std::shared_ptr<const D_ChapterInfo> chapter) {
        controller_ = root_.AddComponent<ChapterController>();
        controller_->dataChapter = chapter;
        // Rooms are authored around the screen's middle; the manager keeps only this height of it.
        const Vector2 at = ReadVector(reader_, "position").value_or(Vector2{});
        root_.transform()->SetLocalPosition({at.x, at.y, 0});
        Shapes(reader_, "background", root_.transform());
        Objects();
        Interactables();
        LinkTriggers();
        FillMissingObjects();
    }

private:
    // A shape object: a sprite (or its flat shape) with children drawn above it.
    GameObject* Shape(JsonReader& shape, engine::Transform* parent, bool withRenderer = true) {
        std::string name = "shape";
        shape.ReadOptional("name", name);
        GameObject* object = GameObject::Create(name, parent);
        const Vector2 at = ReadVector(shape, "position").value_or(Vector2{});
        object->transform()->SetLocalPosition({at.x, at.y, 0});
        if (shape.Has("scale")) {
            const float scale = shape.Float("scale", 1);
            object->transform()->SetLocalScale({scale, scale, 1});
        }
        // Without a size or points the object gets no renderer and only groups its children. With
        // points alone the size falls back to 1 by 1. Rig parts turn the renderer off, as their
        // skeleton does the drawing.
        if (withRenderer && (shape.Has("size") || shape.Has("points"))) {
            auto* sprite = object->AddComponent<engine::SpriteRenderer>();
            sprite->shape = ReadShape(shape);
            sprite->size = ReadVector(shape, "size").value_or(Vector2{1, 1});
            sprite->color = engine::animation_fields::ReadColor(shape, "color", engine::Color::white());
            sprite->sortingOrder = shape.Has("order") ? shape.Int("order", 0) : 0;
            shape.ReadOptional("sprite", sprite->sprite);
            if (shape.Has("corner")) sprite->cornerRadius = shape.Float("corner", 0.1f);
            if (shape.Has("points")) sprite->points = Points(shape);
        }
        // Shape and Shapes call each other down the json's nesting. Children hang under this
        // object, so their positions and scales are relative to it.
        Shapes(shape, "children", object->transform());
        return object;
    }

    // A malformed point is reported and left out while the others keep their order, so the outline
    // may come out with fewer corners than were authored.
    std::vector<Vector2> Points(JsonReader& shape) {
        std::vector<Vector2> points;
        const json* list = shape.Array("points");
        if (!list) return points;
        for (size_t i = 0; i < list->size(); ++i) {
            const json& p = (*list)[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                shape.Report(fmt::format("field 'points[{}]' must be [x, y]", i));
                continue;
            }
            points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return points;
    }

    void Shapes(JsonReader& owner, const std::string& field, engine::Transform* parent) {
        if (!owner.Has(field)) return;
        const json* list = owner.Array(field);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            // The nested reader carries the path, such as "background[2]", so a report from inside
            // a shape tells which entry it means.
            JsonReader shape = owner.Nested((*list)[i], fmt::format("{}[{}]", field, i));
            Shape(shape, parent);
        }
    }

    void Objects() {
        const json* list = reader_.Array("objects");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            JsonReader entry = reader_.Nested((*list)[i], fmt::format("objects[{}]", i));
            const int id = entry.Int("id", -1);
            // The default of -1 lets one test catch both a missing and a negative id. When an id
            // is used twice the first entry stays, and the later one is dropped before a game
            // object is made for it.
            if (id < 0 || objects_.count(id)) {
                entry.Report(fmt::format("field 'id' {} is missing, negative or used twice", id));
                continue;
            }
            std::string name = fmt::format("object_{}", id);
            entry.ReadOptional("name", name);
            GameObject* object = GameObject::Create(name, root_.transform());
            auto* chapterObject = object->AddComponent<ChapterObject>();
            chapterObject->SetId(id);
            const json* parts = entry.Array("parts");
            const size_t count = parts ? parts->size() : 0;
            // A wrong count is only reported: with four parts, all four are still built, and with
            // none the object stays without parts.
            if (count < 1 || count > 3) entry.Report("field 'parts' must hold one to three parts");
            for (size_t p = 0; parts && p < count; ++p) {
                JsonReader part = entry.Nested((*parts)[p], fmt::format("parts[{}]", p));
                chapterObject->arrObjects.push_back(Part(part, object->transform()));
            }
            objects_[id] = chapterObject;
        }
    }

    // Builds the visible part first, then copies its "appear" block into the AppearableObject.
    // Scale, fade and move are read independently, so a part may use one of them, several or none.
    AppearableObject* Part(JsonReader& part, engine::Transform* parent) {
        const bool isRig = part.Has("rig");
        GameObject* object = Shape(part, parent, !isRig);
        auto* appear = object->AddComponent<AppearableObject>();
        engine::Transform* transform = object->transform();
        if (isRig) {
            auto* skeleton = object->AddComponent<engine::WorldSkeleton>();
            const std::string rig = part.String("rig", "");
            if (!skeleton->SetRig(rig))
                part.Report(fmt::format("field 'rig' names no usable rig \"{}\"", rig));
            // The state is tested because there may be none to play on, as the rig's name can be
            // unusable. The part is kept even then.
            if (part.Has("animation") && skeleton->state())
                skeleton->state()->SetAnimation(0, part.String("animation", ""), true);
            skeleton->sortingOrder = part.Has("order") ? part.Int("order", 0) : 0;
            appear->isSkeleton = true;
            appear->skeletonRenderer = skeleton;
        } else {
            // The renderer is missing when the part has neither size nor points, and the flag then
            // tells that there is no sprite to fade on this object.
            appear->spriteRenderer = object->GetComponent<engine::SpriteRenderer>();
            appear->isSpriteRender = appear->spriteRenderer != nullptr;
        }
        JsonReader how = part.Child("appear");
        appear->animDuration = how.Has("duration") ? how.Float("duration", 0.5f) : 0.5f;
        if (how.Has("scale")) {
            JsonReader scale = how.Child("scale");
            appear->isScale = true;
            appear->targetScaler = transform;
            appear->initialScale = scale.Has("from") ? scale.Float("from", 1.2f) : 1.2f;
            // The scale to end on is the one Shape has just set. Reading x is enough, since Shape
            // writes the same number to x and y. A part authored at 0.8 without "from" gets 1.2 as
            // its initial and 0.8 as its default scale.
            appear->defaultScale = transform->localScale().x;
            appear->easeScale = ReadEase(scale, "ease");
        }
        if (how.Has("fade")) {
            JsonReader fade = how.Child("fade");
            appear->isAlpha = true;
            appear->initialAlpha = fade.Has("from") ? fade.Float("from", 0) : 0;
            appear->defaultAlpha = fade.Has("to") ? fade.Float("to", 1) : 1;
            appear->easeAlpha = ReadEase(fade, "ease");
        }
        if (how.Has("move")) {
            JsonReader move = how.Child("move");
            const Vector2 by = ReadVector(move, "by").value_or(Vector2{});
            appear->isLocalPos = true;
            appear->targetPoser = transform;
            appear->defaultPos = transform->localPosition();
            // "by" is an offset from the resting place, not a position. A part resting at (2, 1)
            // with "by" [0, 3] gets (2, 4) as its initial position and (2, 1) as its default.
            appear->initialPos = appear->defaultPos + engine::Vector3{by.x, by.y, 0};
            appear->easePos = ReadEase(move, "ease");
        }
        if (how.Has("triggers")) {
            appear->isTriggerAfterAnim = true;
            // Only the name is noted here, because the tappables do not exist until all objects
            // are built. LinkTriggers turns it into a pointer.
            triggers_.push_back({appear, how.String("triggers", ""), how.Name()});
        }
        return appear;
    }

    void Interactables() {
        if (!reader_.Has("interactables")) return;
        const json* list = reader_.Array("interactables");
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            JsonReader entry = reader_.Nested((*list)[i], fmt::format("interactables[{}]", i));
            engine::Transform* parent = root_.transform();
            if (entry.Has("object")) {
                const int owner = entry.Int("object", -1);
                // The id is looked up with count before the brackets are used, since operator[]
                // would add a null object for an unknown id and FillMissingObjects would then take
                // that id as present. A tappable with an unknown owner hangs under the room
                // itself.
                if (objects_.count(owner))
                    parent = objects_[owner]->transform();
                else
                    entry.Report(fmt::format("field 'object' {} is not an object of the room", owner));
            }
            Interactable(entry, parent);
        }
    }

    // Makes two nested objects: the outer one carries the collider and the tappable script, the
    // inner one the picture and the animator.
    void Interactable(JsonReader& entry, engine::Transform* parent) {
        const std::string name = entry.String("name", "tappable");
        GameObject* object = GameObject::Create(name, parent);
        const Vector2 at = ReadVector(entry, "position").value_or(Vector2{});
        object->transform()->SetLocalPosition({at.x, at.y, 0});
        object->layer = LobbyDecoration::InteractManager::kInteractableLayer;
        auto* tappable = object->AddComponent<InteractableWithAnim>();
        tappable->priorityOrder = entry.Int("priority", 0);
        tappable->detectCollider = Collider(entry, *object);
        if (entry.Has("sound")) {
            tappable->isSound = true;
            tappable->interactSound = engine::AudioClip::Load(entry.String("sound", ""));
        }
        if (entry.Has("idleSpeed")) tappable->animIdleSpeed = entry.Float("idleSpeed", 1);
        if (entry.Has("touchSpeed")) tappable->animTouchSpeed = entry.Float("touchSpeed", 1);
        // The body is what the animator moves, so the tappable's own place stays where it was authored.
        JsonReader body = entry.Child("body");
        GameObject* moving = Shape(body, object->transform());
        if (entry.Has("animator")) {
            auto* animator = moving->AddComponent<engine::Animator>();
            const std::string controller = entry.String("animator", "");
            if (!animator->SetController(controller))
                entry.Report(fmt::format("field 'animator' names no usable controller \"{}\"", controller));
            tappable->arrAnimators.push_back(animator);
        }
        controller_->arrInteractableObjects.push_back(tappable);
        // The name is the key that a part's "triggers" refers to. With a repeated name the last
        // tappable holds the entry, while all of them remain in the controller's list.
        tappables_[name] = tappable;
    }

    // Gives every tappable a collider whatever the json holds: a circle if one is named, even
    // beside a box, else a box, which is 1 by 1 when no size is given. It is a trigger, so it
    // detects touches without pushing bodies.
    engine::Collider2D* Collider(JsonReader& entry, GameObject& object) {
        JsonReader shape = entry.Child("collider");
        engine::Collider2D* collider = nullptr;
        if (shape.Has("circle")) {
            auto* circle = object.AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(shape.Float("circle", 0.5f));
            collider = circle;
        } else {
            auto* box = object.AddComponent<engine::BoxCollider2D>();
            box->SetSize(ReadVector(shape, "box").value_or(Vector2{1, 1}));
            collider = box;
        }
        collider->SetTrigger(true);
        if (auto offset = ReadVector(shape, "offset")) collider->SetOffset(*offset);
        return collider;
    }

    void LinkTriggers() {
        for (auto& [part, name, where] : triggers_) {
            auto found = tappables_.find(name);
            if (found == tappables_.end()) {
                reader_.Report(fmt::format("{}: field 'triggers' names no tappable \"{}\"", where, name));
                // The flag was set when the part was read. It is taken back here so that the part
                // does not claim a tappable while its pointer is null.
                part->isTriggerAfterAnim = false;
                continue;
            }
            part->interactableObject = found->second;
        }
    }

    // Position i must hold object i: a gap the room leaves is reported and kept as an empty object.
    void FillMissingObjects() {
        // The chapter's data, not the room, decides how many objects there must be. With four in
        // the data and 0, 1 and 3 in the room, object 2 is added empty. Without chapter data
        // nothing is filled in.
        const int count = controller_->dataChapter ? controller_->dataChapter->GetNumberOfObjects() : 0;
        for (int id = 0; id < count; ++id) {
            if (objects_.count(id)) continue;
            reader_.Report(fmt::format("field 'objects' has no object {}", id));
            auto* empty = GameObject::Create(fmt::format("object_{}", id), root_.transform())
                              ->AddComponent<ChapterObject>();
            empty->SetId(id);
            objects_[id] = empty;
        }
        // The map is walked in ascending id order, which together with the filled gaps makes
        // position equal id for the chapter's objects. An id beyond the chapter's count comes
        // after them.
        for (auto& [id, object] : objects_) controller_->arrObjectToUnlock.push_back(object);
    }

    // A link waiting for its tappable. The path of the "appear" block is kept because its reader
    // is gone by the time the link is resolved.
    struct Trigger {
        AppearableObject* part;
        std::string name;
        std::string where;
    };

    GameObject& root_;
    JsonReader reader_;
    ChapterController* controller_ = nullptr;
    // Must stay an ordered map, as the controller's list takes its order from it.
    std::map<int, ChapterObject*> objects_;
    std::map<std::string, InteractableWithAnim*> tappables_;
    std::vector<Trigger> triggers_;
};

}  // namespace

void BuildChapterRoom(GameObject& root, const json& room, const std::string& sourceName,
                      std::shared_ptr<const D_ChapterInfo> chapter) {
    // The builder is a temporary that ends with this call, while the objects it made live on under
    // the root.
    RoomBuilder(root, room, sourceName).Build(std::move(chapter));
}

// Chapters and templates are paired by index, and the shorter list sets the end.
void RegisterChapterRooms(const D_DecorGeneral& general) {
    const auto& chapters = general.GetChapterInfos();
    const auto& templates = general.GetChapterTemplates();
    for (size_t i = 0; i < chapters.size() && i < templates.size(); ++i) {
        const std::string& name = templates[i];
        // Because existing names are skipped, calling this again with the same data registers
        // nothing twice.
        if (name.empty() || engine::Templates::Has(name)) continue;
        std::shared_ptr<const D_ChapterInfo> chapter = chapters[i];
        // The parsed json and the flag are shared by the template's copies of the callback, so the
        // file is read at most once however often the room is created. The flag is separate from
        // the json because a failed read also leaves the json empty, and it should not be tried
        // again at each creation.
        auto room = std::make_shared<std::optional<json>>();
        auto read = std::make_shared<bool>(false);
        const std::string file = "lobby/decor/rooms/" + name + ".json";
        engine::Templates::Register(name, [chapter, room, read, file](GameObject& root) {
            if (!*read) {
                *room = engine::LoadJson(file);
                *read = true;
            }
            // When the file could not be read the root stays bare, without a ChapterController.
            // DecorManager takes that as a failed load and returns the player to the list.
            if (*room) BuildChapterRoom(root, **room, file, chapter);
        });
    }
}
