#pragma once
// An empty scene component of the ad layer; scenes may hold it, nothing reads it.
#include "engine/core/GameObject.h"

class NativeAdHandler : public engine::Behaviour {};
