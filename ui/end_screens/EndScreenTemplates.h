#pragma once
// The shared end-of-game screens and challenge widgets as templates, so every mini-game scene gets the
// same ones. A template's root holds one UI object of the same name that carries the component and its
// own canvas (sort orders in ui/end_screens/EndScreenLayers.h), with each field's object named after
// the field ("UIGameWin/btnHome", "objUI/Card/btnNextCampain", "UIGameLose/Card/btnNoThanks"), so that
// driver scripts find them. Screens are built closed; the widgets are built shown.
//
// A scene builder instantiates them (anywhere: under its own canvas or at the scene's root) and wires
// what links them to its game, e.g.
//     UIGameWin* win = InstantiateUIGameWin();
//     MissionTime* countdown = InstantiateMissionTime();
//     countdown->uIGameLose = InstantiateUIGameLose();
//     countdown->uILoseNormal = InstantiateUILoseNormal();
//     countdown->numTime = 30;
#include "engine/core/GameObject.h"
#include "ui/mission/MissionTemplates.h"

class UIGameWin;
class UIGameLose;
class UILoseNormal;
class UILoseHighscore;

inline constexpr const char* kUIGameWinTemplate = "UIGameWin";
inline constexpr const char* kUIGameLoseTemplate = "UIGameLose";
inline constexpr const char* kUILoseNormalTemplate = "UILoseNormal";
inline constexpr const char* kUILoseHighscoreTemplate = "UILoseHighscore";

// Registers the four screens' templates and the two widgets' (RegisterMissionTemplates).
void RegisterEndScreenTemplates();

// Each builds its template under `parent` (the scene's root when null) and gives its component; null,
// with a log line, when the template is not registered.
UIGameWin* InstantiateUIGameWin(engine::Transform* parent = nullptr);
UIGameLose* InstantiateUIGameLose(engine::Transform* parent = nullptr);
UILoseNormal* InstantiateUILoseNormal(engine::Transform* parent = nullptr);
UILoseHighscore* InstantiateUILoseHighscore(engine::Transform* parent = nullptr);
