#pragma once
// The singing block's themes: the shared materials of the piece, the road and the pillars take one
// theme's generated textures; the Halloween theme (8) swaps the piece for its pumpkin, shows its
// decorations and its sky; the Christmas theme (9) shows the socks on every road piece.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sky.h"

class SkinManager : public engine::Behaviour {
public:
    static constexpr int kHalloween = 8;
    static constexpr int kChristmas = 9;
    std::unique_ptr<engine::Material> matBall, matRoad, matPillar;
    std::vector<std::string> texBall, texRoad, texPillar;  // one per theme
    std::vector<engine::Ref<engine::GameObject>> objMapHallowen;
    std::vector<engine::Ref<engine::GameObject>> objChristmas;
    engine::Ref<engine::GameObject> objBallNormal;
    std::vector<engine::SkyLook> skyboxs;  // 0 normal, 1 Halloween

    int ThemeCount() const { return static_cast<int>(texBall.size()); }
    // False (logged, nothing changed) for a theme this scene lacks.
    bool ChangeMatAll(int numChange);
    void ShowHalloween(bool isShow);
    void ShowChristmas(bool isShow);
    int Current() const { return current_; }

private:
    int current_ = 0;
};

// The generated pictures of the ten themes ("doremi_ball_N", "doremi_road_N", "doremi_pillar_N" and the
// chooser's "doremi_theme_N"), defined once.
void DefineDoReMiThemes(SkinManager& skins);
