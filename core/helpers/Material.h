#pragma once
// The material the game tints and retextures is the renderer's own.
#include "engine/render/Material.h"

using Material = engine::Material;
