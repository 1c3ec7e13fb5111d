#include "games/arcade/tap_correct/TapPart.h"
