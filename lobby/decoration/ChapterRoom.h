#pragma once
// A chapter's room as authored in data/lobby/decor/rooms/<template>.json: background shapes, the
// buildable objects (parts that appear by scale, fade, move or a skeleton fade) and the tappables
// (animated, with a collider and a sound). Shapes carry sprite names, so pictures can replace them.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "lobby/decoration/DecorData.h"

// Registers a template for each chapter's room, unless one of that name exists already (tests bring
// their own). The room file is read when the template is first created.
void RegisterChapterRooms(const D_DecorGeneral& general);
// Builds the room described by `room` (reported as `sourceName`) under `root`, for `chapter`.
void BuildChapterRoom(engine::GameObject& root, const nlohmann::json& room, const std::string& sourceName,
                      std::shared_ptr<const D_ChapterInfo> chapter);
