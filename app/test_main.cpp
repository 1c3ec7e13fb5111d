// serolin_test_app: the same app with the test-only scenes registered too. Players never see these.
#include "app/App.h"
#include "app/test_scenes/TestScenes.h"

int main(int argc, char** argv) {
    AppSetup setup;
    setup.programName = "serolin_test_app";
    setup.registerExtras = RegisterTestScenes;
    return RunApp(argc, argv, setup);
}
