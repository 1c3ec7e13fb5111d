#pragma once
// The authored values of the tap-correct scenes, one file per scene in data/games/tap_correct/: the
// tools' looping paths, the hit radii, the camera sizes, the countdowns and the clip lists. Each file is
// validated on load: a missing or bad field is reported with the file and the field and keeps its
// default, so the scene still plays.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/JsonReader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// A tool's swing: from one local point to another and back (or round again), for ever.
struct TapToolPath {
    engine::Vector3 from{-3, 0, 0};
    engine::Vector3 to{3, 0, 0};
    float duration = 1.2f;  // seconds from one end to the other
    engine::Ease ease = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Yoyo;
};

struct TapStarSceneData {
    float disCheck = 0.5f;  // hit radius, world units
    int CameraProjectionSize = 14;
    float numTime = 15;    // challenge countdown, seconds
    TapToolPath toolPath;  // the carriage; pointMoveUp rides on it
    engine::Vector3 pointCheck{0, 0, 0};
    std::vector<std::string> clips;  // clip 0: the strike
};

struct TapDrillSceneData {
    float numTime = 15;
    TapToolPath toolPath;
    engine::Vector3 pointCheck{0, 0, 0};
    float vibraDuration = 1.5f;  // the drill's shake while it drills
    float vibraStrength = 0.06f;
    std::vector<std::string> clips;  // clip 0: the drill meets the nail, clip 1: drilling done
};

struct TapBombPointData {
    engine::Vector3 position{0, 0, 0};    // on the bomb
    TapToolPath pointerPath;              // local to the point
    engine::Vector3 pointCheck{0, 0, 0};  // local to the point
    float numCheck = 0.25f;               // hit radius, world units
};

struct TapBombSceneData {
    float numTime = 12;
    std::vector<TapBombPointData> points;  // in the order they must be hit
    std::vector<std::string> clips;        // clip 0: a point defused, clip 1: the explosion
};

// One part template of the levelled game: its target's look, its tool's path, its check point and radius.
struct TapPartData {
    std::string look = "board";  // board, needle, cookie, ring or drill
    TapToolPath toolPath;        // the carriage; the part's pointMoveUp rides on it
    engine::Vector3 pointCheck{0, 0, 0};
    float disCheck = 0.4f;  // hit radius, world units, before the screen factor
    int indexSoundTouch = 0;
};

struct TapAllSceneData {
    std::vector<std::string> clips;  // clip 5: the miss
    std::vector<TapPartData> parts;  // the templates, in order
};

TapStarSceneData LoadTapStarSceneData(const std::string& relativePath);
TapDrillSceneData LoadTapDrillSceneData(const std::string& relativePath);
TapBombSceneData LoadTapBombSceneData(const std::string& relativePath);

// The same from text (tests); sourceName is what the reports name.
// The scene's file holds the clips, the parts file the templates.
TapAllSceneData LoadTapAllSceneData(const std::string& scenePath, const std::string& partsPath);
std::vector<TapPartData> ParseTapPartsData(const std::string& jsonText, const std::string& sourceName);
TapStarSceneData ParseTapStarSceneData(const std::string& jsonText, const std::string& sourceName);
TapDrillSceneData ParseTapDrillSceneData(const std::string& jsonText, const std::string& sourceName);
TapBombSceneData ParseTapBombSceneData(const std::string& jsonText, const std::string& sourceName);
