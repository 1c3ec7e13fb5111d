#include "app/test_scenes/TestScenes.h"

#include "app/test_scenes/AdTestScene.h"

void RegisterTestScenes() {
    RegisterAdTestScene();
}
