#pragma once
// The table decor's art lists and preference key names: one table with the blind bag, whose gifts unlock
// the decor under the same keys, so it lives with the shared data.
#include "core/data/DataSolitaire.h"
