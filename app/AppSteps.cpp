/*
 * Registers the script steps that act on the presentation, and implements the screenshot step. Its
 * function checks the arguments first and returns either null with an error or a callable that
 * does the work when run.
 */
#include "app/AppSteps.h"

#include <filesystem>

#include "app/ButtonsClearStep.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/render/Renderer.h"

namespace {
engine::StepTick Screenshot(const engine::ScriptLine& line, std::string& error) {
    if (line.args.size() != 1 || line.args[0].empty() || line.args[0].find('/') != std::string::npos) {
        error = "screenshot needs a NAME (no slashes)";
        return nullptr;
    }
    std::string name = line.args[0];
    // `name` is captured by value because the callable outlives this function's locals.
    return [name]() {
        std::error_code ec;
        // A failure here is not reported by itself; it shows when the picture cannot be written.
        std::filesystem::create_directories(engine::ScriptSteps::screenshotDir, ec);
        std::string path = engine::ScriptSteps::screenshotDir + "/" + name + ".png";
        if (!engine::Renderer::Screenshot(path))
            return engine::StepResult::Fail("cannot write '" + path + "'");
        return engine::StepResult::Ok();
    };
}
}  // namespace

void RegisterPointerSteps();

void RegisterAppSteps() {
    engine::ScriptSteps::Register("screenshot", Screenshot);
    RegisterPointerSteps();
    RegisterButtonsClearStep();
}
