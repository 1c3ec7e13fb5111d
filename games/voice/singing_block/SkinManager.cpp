/*
 * Switches the singing block between its looks. DefineDoReMiThemes registers generated textures
 * under numbered names and fills the three name lists of a SkinManager. ChangeMatAll then uses a
 * theme number as the index into those lists, so the lists must be filled before a theme can be
 * chosen. It also passes the number on to the DoReMiManager instance and toggles the seasonal
 * objects and the sky.
 */
#include "games/voice/singing_block/SkinManager.h"

#include "engine/render/Textures.h"
#include "engine/util/Log.h"
#include "games/voice/singing_block/DoReMiManager.h"

// All checks come before the first write, so a refused number leaves materials, objects and
// current_ untouched. ThemeCount() is the size of texBall; the other two lists are checked
// separately because they are public and could be shorter.
bool SkinManager::ChangeMatAll(int n) {
    if (n < 0 || n >= ThemeCount() || n >= static_cast<int>(texRoad.size()) || n >= static_cast<int>(texPillar.size())) {
        engine::Log::Warn("singing block: no theme {} among {}; the theme stays", n, ThemeCount());
        return false;
    }
    current_ = n;
    // The manager's copy of the theme number is kept equal to current_, but only if an instance
    // exists at this moment.
    if (DoReMiManager::Ins) DoReMiManager::Ins->numRd = n;
    const size_t i = static_cast<size_t>(n);
    if (matBall) matBall->SetTexture("_BaseMap", texBall[i]);
    if (matRoad) matRoad->SetTexture("_BaseMap", texRoad[i]);
    if (matPillar) matPillar->SetTexture("_BaseMap", texPillar[i]);
    // Each branch sets both seasonal groups, so any theme can follow any other without decorations
    // left over from the one before.
    if (n == kHalloween) {
        if (objBallNormal) objBallNormal->SetActive(false);
        ShowHalloween(true);
        ShowChristmas(false);
        // Needs at least two skies, since the Halloween one is at index 1; with fewer, the current
        // sky stays.
        if (skyboxs.size() > 1) engine::Sky::Set(skyboxs[1], gameObject()->sceneId());
    } else if (n == kChristmas) {
        // The sky stays as it was.
        if (objBallNormal) objBallNormal->SetActive(true);
        ShowHalloween(false);
        ShowChristmas(true);
    } else {
        if (objBallNormal) objBallNormal->SetActive(true);
        ShowHalloween(false);
        ShowChristmas(false);
        if (!skyboxs.empty()) engine::Sky::Set(skyboxs[0], gameObject()->sceneId());
    }
    return true;
}

void SkinManager::ShowHalloween(bool isShow) {
    for (auto& object : objMapHallowen)
        if (object) object->SetActive(isShow);
}

void SkinManager::ShowChristmas(bool isShow) {
    for (auto& object : objChristmas)
        if (object) object->SetActive(isShow);
    // Beyond its own list, the flag goes to DoReMiManager, so hiding must pass through here too
    // and not just deactivate objChristmas.
    if (DoReMiManager::Ins) DoReMiManager::Ins->ChangeChristmas(isShow);
}

// The row number in the table is the theme number: row 8 must stay Halloween and row 9 Christmas
// to match kHalloween and kChristmas. A new row adds a theme without any other count to change.
void DefineDoReMiThemes(SkinManager& skins) {
    struct Theme {
        uint32_t ball, ballDots, road, roadLine, pillar, pillarLine;
    };
    static const Theme themes[] = {
        {0xFFC93C, 0xFFE58A, 0x7A9CC6, 0x9DB8DA, 0xF6E7C8, 0xE9D3A8},  // 0 sunny
        {0xFF7AA2, 0xFFC1D3, 0x8E7CC3, 0xB3A6DA, 0xFFFFFF, 0xE6E0F5},  // 1 candy
        {0x4FC3F7, 0xB3E5FC, 0x2E7D6B, 0x4FA58F, 0xDCEFE8, 0xB5DCCD},  // 2 ocean
        {0x8BC34A, 0xC5E1A5, 0x795548, 0x9C7A6B, 0xEFEBE9, 0xD7CCC8},  // 3 forest
        {0xFF5722, 0xFFAB91, 0x37474F, 0x546E7A, 0xFFE0B2, 0xFFCC80},  // 4 lava
        {0xB39DDB, 0xE1D5F5, 0x283593, 0x3F51B5, 0xC5CAE9, 0x9FA8DA},  // 5 night
        {0xFFEB3B, 0xFFF59D, 0xE65100, 0xFB8C00, 0xFFF8E1, 0xFFECB3},  // 6 desert
        {0xE0E0E0, 0xFFFFFF, 0x607D8B, 0x90A4AE, 0xB0BEC5, 0xCFD8DC},  // 7 silver
        {0xFF8F00, 0x3E2723, 0x4A148C, 0x6A1B9A, 0x212121, 0x4E342E},  // 8 Halloween
        {0xD32F2F, 0xFFFFFF, 0xE8F5E9, 0xFFFFFF, 0x2E7D32, 0xC62828},  // 9 Christmas
    };
    // Emptying the lists first keeps index and theme number equal if this runs again on the same
    // object; otherwise a second run would append themes 10 to 19.
    skins.texBall.clear();
    skins.texRoad.clear();
    skins.texPillar.clear();
    for (size_t i = 0; i < std::size(themes); ++i) {
        const Theme& t = themes[i];
        const std::string n = std::to_string(i);
        using engine::Color;
        engine::Textures::Define("doremi_ball_" + n, {engine::TexturePattern::Dots, 64, 64, 4, Color::FromHex(t.ball), Color::FromHex(t.ballDots)});
        engine::Textures::Define("doremi_road_" + n, {engine::TexturePattern::Stripes, 64, 64, 4, Color::FromHex(t.road), Color::FromHex(t.roadLine)});
        engine::Textures::Define("doremi_pillar_" + n, {engine::TexturePattern::Checks, 64, 64, 4, Color::FromHex(t.pillar), Color::FromHex(t.pillarLine)});
        // The chooser's picture combines the road colour with dots in the ball colour. Its name
        // goes in no list, so it has to be built from the theme number.
        engine::Textures::Define("doremi_theme_" + n, {engine::TexturePattern::Dots, 300, 300, 3, Color::FromHex(t.road), Color::FromHex(t.ball)});
        skins.texBall.push_back("doremi_ball_" + n);
        skins.texRoad.push_back("doremi_road_" + n);
        skins.texPillar.push_back("doremi_pillar_" + n);
    }
}
