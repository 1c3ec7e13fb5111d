#pragma once
// The empty base of the per-game clip holders (the toilet games derive theirs from it).
#include "engine/core/GameObject.h"

class SoundStorage : public engine::Behaviour {};
