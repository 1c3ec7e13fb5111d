#include "app/test_scenes/TestScenes.h"

void RegisterTestScenes() {}
