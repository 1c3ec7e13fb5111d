#pragma once
// Authoring aids. There is no editor here: their operations are plain calls with the same results,
// for tools and tests; nothing calls them while the game runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

// Turns the UI images below the object into world sprites showing one picture.
class FixImage : public engine::Behaviour {
public:
    std::string _sprite;
    std::vector<engine::Ref<engine::Transform>> images;
    static constexpr float kScale = 41.25f;
    void Setup();
};

// Gives each sprite below the object the picture named as its object.
class ReplaceSpriteByName : public engine::Behaviour {
public:
    std::vector<std::string> sprites;  // picture names
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers, replaced;
    void GetRenderer();
    void Replace();
};

// Logs the memory in use every frame (diagnostic lines: silent unless diagnostics are on): the game's
// resident memory, then the system's used and total memory.
class MemoryUsage : public engine::Behaviour {
public:
    void Update() override;
    // The system's (used, total) memory in whole MiB from /proc/meminfo; nullopt when unreadable.
    static std::optional<std::pair<long long, long long>> SystemMemoryMiB(const std::string& meminfoText);
    // The process's resident memory in whole MiB from /proc/self/status; nullopt when unreadable.
    static std::optional<long long> ResidentMiB(const std::string& statusText);
};

// A numeric asset id and the asset's path, as an asset-dump tool pairs them.
struct JE_LoadedData2 {
    int contentIndex = 0;
    std::string content;
    std::string GetFolder() const;
    std::string GetFileName() const;
};

struct JE_LoadedData1 {
    std::vector<std::string> native;
    void LogData() const;
};

struct JE_LoadedData0 {
    JE_LoadedData1 versions;
    std::vector<JE_LoadedData2> listValidName, listRawName;
    std::vector<std::string> listContainCondition{"sounds", "texture", "clips", "game8",
                                                  "aduio",  "data",    "audio"};

    bool IsContain(const std::string& raw) const;
    void LoadListValidName(const std::string& fileText);
    void LoadListRawName();
    std::optional<JE_LoadedData2> GetValidName(int index) const;
    std::optional<JE_LoadedData2> GetRawName(int index) const;
};

// The settings of the editor attribute for data fields.
struct CreateEditableAsset {
    bool AddLabel = false;
    float SetWidth = 0;
    CreateEditableAsset(bool addLabel, float setWidth) : AddLabel(addLabel), SetWidth(setWidth) {}
};
