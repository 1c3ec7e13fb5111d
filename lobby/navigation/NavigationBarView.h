#pragma once
// The lobby's bottom tab bar as the UI root builds it: the place holder, the visible bar with its three
// tabs (DECOR, GAMES, BAGS), badges, tutorial hands, the blind-bag lock card and the strip shown over
// a banner. Built hidden: the lobby shows it when it opens.
#include <string>

#include "engine/core/GameObject.h"

class NavigationBar;

NavigationBar* BuildNavigationBar(engine::Transform* parent);
// A tutorial hand: a bubble whose tip points down at the bottom middle of `parent`, bobbing while
// shown. Built hidden.
engine::GameObject* BuildTutHand(const std::string& name, engine::Transform* parent);
