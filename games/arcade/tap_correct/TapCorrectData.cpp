/*
 * Turns the JSON of the tap-correct scenes into plain structs for the scene builders. LoadWith and
 * ParseWith fetch the JSON and hand it to the matching Read function, with an empty object
 * standing in for JSON that could not be read. A Read function starts from a default-built struct,
 * takes over the values that pass its checks and reports the others through JsonReader. The small
 * readers for points, positive numbers, tool paths and clips are shared by the scenes, so the same
 * limits hold across them.
 */
#include "games/arcade/tap_correct/TapCorrectData.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/data/DataAssets.h"

namespace {

using engine::JsonReader;
using engine::Vector3;

// The scenes are a few world units across, their swings take seconds and their rounds minutes: values
// past these bounds would put the tool off screen or freeze it, so they are refused where they are read.
constexpr float kFarthest = 1000;      // world units from the origin
constexpr float kLongestSwing = 60;    // seconds of one pass of a tool
constexpr float kLongestRound = 3600;  // seconds of a round's clock
constexpr float kWidestCheck = 100;    // world units of a hit radius
constexpr int kLargestCamera = 1000;   // half the camera's view height, in world units

// [x, y] or [x, y, z] in world units.
Vector3 ReadPoint(JsonReader& reader, const std::string& field, Vector3 fallback) {
    // Null when there is no array to read; the fallback is then returned without a report from
    // this function.
    const nlohmann::json* array = reader.Array(field);
    if (!array) return fallback;
    const size_t count = array->size();
    if (count < 2 || count > 3) {
        reader.Report(field + ": expected [x, y] or [x, y, z]");
        return fallback;
    }
    // The third value stays 0 when two are given: [2, 1] becomes (2, 1, 0), whatever z the
    // fallback has.
    float values[3] = {0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        const auto& element = (*array)[i];
        // FiniteFloat has to come first, as it fills values[i] for the range test. One bad element
        // rejects the whole point: [3, 2000] gives the fallback, not a mix of 3 and the fallback's
        // y.
        if (!engine::FiniteFloat(element, values[i]) || std::fabs(values[i]) > kFarthest) {
            reader.Report(field + "[" + std::to_string(i) + "]: expected a number from -" +
                          std::to_string(static_cast<int>(kFarthest)) + " to " +
                          std::to_string(static_cast<int>(kFarthest)));
            return fallback;
        }
    }
    return {values[0], values[1], values[2]};
}

// A number that must be above zero and at most `maximum`.
float ReadPositive(JsonReader& reader, const std::string& field, float fallback, float maximum) {
    float value = reader.Float(field, fallback);
    // With a maximum of 60, 60 passes while 0 and 61 do not. Stated as what is accepted, so a NaN,
    // which fails both comparisons, is refused as well. A fallback handed in should lie in this
    // range too, or an absent field would be reported as bad.
    if (value > 0 && value <= maximum) return value;
    reader.Report(field + ": must be above 0 and at most " + std::to_string(static_cast<int>(maximum)) +
                  "; keeps " + std::to_string(fallback));
    return fallback;
}

// Tries the enum values from 0 to kEaseCount - 1, so these must stay without gaps. The match is
// exact, including upper and lower case.
std::optional<engine::Ease> EaseNamed(const std::string& name) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        auto ease = static_cast<engine::Ease>(i);
        if (name == engine::EaseName(ease)) return ease;
    }
    return std::nullopt;
}

// Judges each field separately: a bad duration leaves the authored ends and ease in place. With no
// object under the field, the default path comes back whole, from x -3 to 3 in 1.2 seconds.
TapToolPath ReadToolPath(JsonReader& parent, const std::string& field) {
    TapToolPath path;
    if (!parent.Object(field)) return path;
    JsonReader reader = parent.Child(field);
    path.from = ReadPoint(reader, "from", path.from);
    path.to = ReadPoint(reader, "to", path.to);
    path.duration = ReadPositive(reader, "duration", path.duration, kLongestSwing);
    // The default is the name of the current ease, so an absent field finds its way back to the
    // same ease and raises no report.
    const std::string easeName = reader.String("ease", engine::EaseName(path.ease));
    if (auto ease = EaseNamed(easeName))
        path.ease = *ease;
    else
        reader.Report("ease: no ease is called '" + easeName + "'");
    // An unknown word is reported and leaves loopType at its default, Yoyo.
    const std::string loop = reader.String("loopType", "Yoyo");
    if (loop == "Yoyo")
        path.loopType = engine::LoopType::Yoyo;
    else if (loop == "Restart")
        path.loopType = engine::LoopType::Restart;
    else
        reader.Report("loopType: expected \"Yoyo\" or \"Restart\", not '" + loop + "'");
    return path;
}

// `needed` decides on a report and nothing else. The list comes back as long as it was authored,
// so it can be shorter than needed or hold empty ids.
std::vector<std::string> ReadClips(JsonReader& reader, size_t needed) {
    std::vector<std::string> clips;
    if (const nlohmann::json* array = reader.Array("clips")) {
        for (size_t i = 0; i < array->size(); ++i) {
            const auto& entry = (*array)[i];
            if (entry.is_string() && !entry.get<std::string>().empty()) {
                clips.push_back(entry.get<std::string>());
                continue;
            }
            // An empty slot keeps the later clips at the numbers the game plays them by.
            reader.Report("clips[" + std::to_string(i) + "]: expected a clip id");
            clips.emplace_back();
        }
    }
    // Empty slots count towards the size: a text followed by a number makes two entries and meets
    // a need of 2, with the number already reported above.
    if (clips.size() < needed) reader.Report("clips: the game plays " + std::to_string(needed) + " clips");
    return clips;
}

TapStarSceneData ReadStar(const nlohmann::json& json, const std::string& sourceName) {
    TapStarSceneData data;
    JsonReader reader(json, sourceName);
    data.disCheck = ReadPositive(reader, "disCheck", data.disCheck, kWidestCheck);
    data.CameraProjectionSize = reader.Int("CameraProjectionSize", data.CameraProjectionSize);
    // Both 0 and 1001 end up as 14. That number stands here, in the message and as the struct's
    // default, so the three must change together.
    if (data.CameraProjectionSize <= 0 || data.CameraProjectionSize > kLargestCamera) {
        reader.Report("CameraProjectionSize: must be from 1 to " + std::to_string(kLargestCamera) +
                      "; keeps 14");
        data.CameraProjectionSize = 14;
    }
    data.numTime = ReadPositive(reader, "numTime", data.numTime, kLongestRound);
    data.toolPath = ReadToolPath(reader, "toolPath");
    data.pointCheck = ReadPoint(reader, "pointCheck", data.pointCheck);
    data.clips = ReadClips(reader, 1);
    return data;
}

TapDrillSceneData ReadDrill(const nlohmann::json& json, const std::string& sourceName) {
    TapDrillSceneData data;
    JsonReader reader(json, sourceName);
    data.numTime = ReadPositive(reader, "numTime", data.numTime, kLongestRound);
    data.toolPath = ReadToolPath(reader, "toolPath");
    data.pointCheck = ReadPoint(reader, "pointCheck", data.pointCheck);
    // The shake has no limits of its own: its duration borrows the 60 seconds of a swing and its
    // strength the 1000 of a coordinate.
    data.vibraDuration = ReadPositive(reader, "vibraDuration", data.vibraDuration, kLongestSwing);
    data.vibraStrength = ReadPositive(reader, "vibraStrength", data.vibraStrength, kFarthest);
    data.clips = ReadClips(reader, 2);
    return data;
}

// The optional suits the callback that Records takes; this reader always returns a point. Bad
// fields fall back one by one, so a faulty point keeps its place in the chain.
std::optional<TapBombPointData> ReadBombPoint(JsonReader& reader) {
    TapBombPointData point;
    point.position = ReadPoint(reader, "position", point.position);
    point.pointerPath = ReadToolPath(reader, "pointerPath");
    point.pointCheck = ReadPoint(reader, "pointCheck", point.pointCheck);
    point.numCheck = ReadPositive(reader, "numCheck", point.numCheck, kWidestCheck);
    return point;
}

TapBombSceneData ReadBomb(const nlohmann::json& json, const std::string& sourceName) {
    TapBombSceneData data;
    JsonReader reader(json, sourceName);
    data.numTime = ReadPositive(reader, "numTime", data.numTime, kLongestRound);
    data.points = reader.Records<TapBombPointData>("points", ReadBombPoint);
    if (data.points.empty()) {
        // A bomb needs at least one point to be defusable at all.
        reader.Report("points: no valid point; the bomb gets one in the middle");
        // The default point sits at the bomb's origin with a hit radius of 0.25. Without it the
        // manager would find tapBombs empty and refuse to start.
        data.points.push_back({});
    }
    data.clips = ReadClips(reader, 2);
    return data;
}

// "board" has to stay in this list: it is the struct's default and the replacement for an unknown
// look, so without it a part with no look would be reported.
const char* const kLooks[] = {"board", "needle", "cookie", "ring", "drill"};

std::optional<TapPartData> ReadPart(JsonReader& reader) {
    TapPartData part;
    part.look = reader.String("look", part.look);
    if (std::find(std::begin(kLooks), std::end(kLooks), part.look) == std::end(kLooks)) {
        reader.Report("look: no target looks like '" + part.look + "'");
        part.look = "board";
    }
    part.toolPath = ReadToolPath(reader, "toolPath");
    part.pointCheck = ReadPoint(reader, "pointCheck", part.pointCheck);
    part.disCheck = ReadPositive(reader, "disCheck", part.disCheck, kWidestCheck);
    part.indexSoundTouch = reader.Int("indexSoundTouch", part.indexSoundTouch);
    // Set to 0 instead of dropping the part, so the templates after it keep their positions.
    if (part.indexSoundTouch < 0) {
        reader.Report("indexSoundTouch: must be 0 or more");
        part.indexSoundTouch = 0;
    }
    return part;
}

// Unlike ReadBomb, makes up no entry for an empty list, so callers can receive an empty vector.
std::vector<TapPartData> ReadParts(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    return reader.Records<TapPartData>("parts", ReadPart);
}

std::vector<std::string> ReadAllClips(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader reader(json, sourceName);
    // The miss is clip 5, and six entries are needed for that index to exist.
    return ReadClips(reader, 6);
}

template <class Data, class Read>
Data LoadWith(const std::string& relativePath, Read read) {
    auto json = engine::LoadJson(relativePath);
    // Running the reader on an empty object, instead of returning a bare Data, keeps the reader's
    // own repairs: a bomb whose file is missing still gets its one point, while a default
    // TapBombSceneData has none.
    return json ? read(*json, relativePath) : read(nlohmann::json::object(), relativePath);
}

template <class Data, class Read>
Data ParseWith(const std::string& text, const std::string& sourceName, Read read) {
    auto json = engine::ParseJson(text, sourceName);
    // Same fallback as in LoadWith, so broken text and a missing file end in equal data.
    return json ? read(*json, sourceName) : read(nlohmann::json::object(), sourceName);
}

}  // namespace

TapStarSceneData LoadTapStarSceneData(const std::string& relativePath) {
    // The data type is spelled out because it appears just in the template's return type, where it
    // cannot be deduced; the reader's type is.
    return LoadWith<TapStarSceneData>(relativePath, ReadStar);
}
TapDrillSceneData LoadTapDrillSceneData(const std::string& relativePath) {
    return LoadWith<TapDrillSceneData>(relativePath, ReadDrill);
}
TapBombSceneData LoadTapBombSceneData(const std::string& relativePath) {
    return LoadWith<TapBombSceneData>(relativePath, ReadBomb);
}
TapStarSceneData ParseTapStarSceneData(const std::string& jsonText, const std::string& sourceName) {
    return ParseWith<TapStarSceneData>(jsonText, sourceName, ReadStar);
}
TapDrillSceneData ParseTapDrillSceneData(const std::string& jsonText, const std::string& sourceName) {
    return ParseWith<TapDrillSceneData>(jsonText, sourceName, ReadDrill);
}
TapBombSceneData ParseTapBombSceneData(const std::string& jsonText, const std::string& sourceName) {
    return ParseWith<TapBombSceneData>(jsonText, sourceName, ReadBomb);
}

TapAllSceneData LoadTapAllSceneData(const std::string& scenePath, const std::string& partsPath) {
    // The two files fail independently: a bad scene file costs the clips, and the parts still
    // load. Braces evaluate left to right, so the scene file is read first.
    return {LoadWith<std::vector<std::string>>(scenePath, ReadAllClips),
            LoadWith<std::vector<TapPartData>>(partsPath, ReadParts)};
}
std::vector<TapPartData> ParseTapPartsData(const std::string& jsonText, const std::string& sourceName) {
    return ParseWith<std::vector<TapPartData>>(jsonText, sourceName, ReadParts);
}
