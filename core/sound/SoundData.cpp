/*
 * Turns the authored JSON into loaded clips, either by named field into a SoundData bank or by
 * walking the whole file just to load what it lists. LoadSoundData reads single clips with
 * ReadClip and lists with ReadClipList, both through one JsonReader that gathers the errors.
 * PrepareSoundClips needs no bank and can run before one exists.
 */
#include "core/sound/SoundData.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace {
// An empty id gives a null clip without calling Load, and the players skip null clips.
AudioClipRef ReadClip(engine::JsonReader& reader, const char* field) {
    std::string id = reader.String(field, "");
    return id.empty() ? nullptr : engine::AudioClip::Load(id);
}

std::vector<AudioClipRef> ReadClipList(engine::JsonReader& reader, const char* field) {
    std::vector<AudioClipRef> clips;
    const nlohmann::json* list = reader.Array(field);
    if (!list) return clips;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            // Kept as an empty slot so the indexes callers pass still name the clips they mean.
            reader.Report(std::string(field) + "[" + std::to_string(i) + "]: expected a clip id");
            // With the list "a", "", "b" the result is clip, null, clip, so index 2 still means
            // "b".
            clips.push_back(nullptr);
            continue;
        }
        clips.push_back(engine::AudioClip::Load(entry.get<std::string>()));
    }
    return clips;
}
}  // namespace

bool LoadSoundData(SoundData& into, const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // A file that can't be loaded leaves the bank as it was.
    if (!json) return false;
    engine::JsonReader reader(*json, relativePath);
    into.AudioClickBtn = ReadClip(reader, "AudioClickBtn");
    into.AudioBubble = ReadClip(reader, "AudioBubble");
    into.AudioReward = ReadClip(reader, "AudioReward");
    into.AudioWin = ReadClip(reader, "AudioWin");
    into.AudioLose = ReadClip(reader, "AudioLose");
    into.AudiosLobby = ReadClipList(reader, "AudiosLobby");
    into.AudioBgs = ReadClipList(reader, "AudioBgs");
    into.AudioCamThans = ReadClipList(reader, "AudioCamThans");
    into.Audio5sOnly = ReadClip(reader, "Audio5sOnly");
    into.AudioMoney = ReadClip(reader, "AudioMoney");
    into.stampAcquired = ReadClip(reader, "stampAcquired");
    into.stampFly = ReadClip(reader, "stampFly");
    into.firework = ReadClip(reader, "firework");
    into.storyObjectAppear = ReadClip(reader, "storyObjectAppear");
    into.storyOpenGift = ReadClip(reader, "storyOpenGift");
    into.bubblePop = ReadClip(reader, "bubblePop");
    into.AudioSpin = ReadClip(reader, "AudioSpin");
    // Reading goes on after an error, so a false result can still come with a partly filled bank:
    // the good fields are set, the bad ones empty.
    return reader.Ok();
}

// Goes by the shape of the values and not by field names, so a clip field added to the file is
// loaded here without a change.
void PrepareSoundClips(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    if (!json || !json->is_object()) return;
    // Skips anything that is not a non-empty string in silence; the clip that Load returns is not
    // kept here.
    auto prepare = [](const nlohmann::json& id) {
        if (id.is_string() && !id.get<std::string>().empty()) engine::AudioClip::Load(id.get<std::string>());
    };
    for (const auto& [field, value] : json->items()) {
        if (value.is_array())
            for (const auto& entry : value) prepare(entry);
        else
            prepare(value);
    }
}
