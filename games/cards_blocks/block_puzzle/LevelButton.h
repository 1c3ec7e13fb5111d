#pragma once
// One level on the map's drum: its number in the world, a colour per state (played, the one to play
// next, locked) and a glow on the one to play next. Only the levels already reached take a press.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

class LevelButton : public engine::Behaviour {
public:
    enum class TypeLevel { Unlocked = 0, Avalable = 1, Lock = 2 };

    int level = 1;
    TypeLevel currentLevel = TypeLevel::Lock;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::GameObject> fxLight;  // may be missing
    engine::Ref<engine::TextMesh> txtLevel;
    std::vector<engine::Color> Datas;  // the look of each type, by its value

    // The type a level has while `maxLevel` is the highest one reached.
    static TypeLevel TypeOf(int level, int maxLevel);

    void UpdateUI();
    void OnPressButton();
    void ChangeType(TypeLevel type);
    void SetLevel(int value);
    int GetLevel() const { return level; }
    // The numbers on the drum's far side are not drawn.
    void LateUpdate() override;
};
