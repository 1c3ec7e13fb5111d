#pragma once
// The art-free view of the profile window, closed, wired to its components. Objects are named after the
// fields they fill ("UiChooseAvatar/Card/ProfilePage/AvatarContent/ItemChooseAvatar3").
#include "engine/core/GameObject.h"

class UiChooseAvatar;

// The window with one avatar cell per avatar record and one frame cell per frame record.
UiChooseAvatar* BuildUiChooseAvatar(engine::Transform* parent);
