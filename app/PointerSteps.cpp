// Driver steps that press, drag, type and read what is on screen, as a player would.
#include <SDL.h>

#include <memory>
#include <optional>

#include "core/game_manager/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using engine::ScriptLine;
using engine::StepResult;
using engine::StepTick;
using engine::Vector2;

namespace {

// Where a player would touch an object: the centre of its rect, or of its world position on screen.
std::optional<Vector2> ScreenPointOf(engine::GameObject* go) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) {
        engine::UISystem::ResolveLayout();
        return rect->ScreenCenter();
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
    return Vector2{p.x, p.y};
}

StepResult Locate(const std::string& path, Vector2& out) {
    engine::GameObject* go = engine::FindByPathSuffix(path);
    if (!go) {
        engine::GameObject* inactive = engine::FindByPathSuffix(path, false);
        std::string why;
        if (inactive)
            why.append("'").append(inactive->transform()->HierarchyPath()).append("' exists but is inactive");
        else
            why.append("no object at '").append(path).append("'");
        return StepResult::Fail(why);
    }
    auto point = ScreenPointOf(go);
    if (!point) return StepResult::Fail("'" + path + "' is a world object and there is no camera");
    out = *point;
    return StepResult::Ok();
}

// A press at a point, then its release `holdFrames` frames later (or after `holdSeconds` of app time).
struct PressState {
    int phase = 0;
    Vector2 point;
    double releaseAt = 0;
};

StepTick Press(std::function<StepResult(Vector2&)> where, double holdSeconds) {
    auto state = std::make_shared<PressState>();
    return [state, where, holdSeconds]() {
        switch (state->phase) {
            case 0: {
                StepResult found = where(state->point);
                if (found.status != StepResult::Done) return found;
                engine::Input::InjectPointer(state->point, true);
                state->releaseAt = engine::Clock::Monotonic() + holdSeconds;
                state->phase = 1;
                return StepResult::Wait();
            }
            case 1:
                if (engine::Clock::Monotonic() + 1e-9 < state->releaseAt) return StepResult::Wait();
                engine::Input::InjectPointer(state->point, false);
                state->phase = 2;
                return StepResult::Wait();
            default:
                return StepResult::Ok();
        }
    };
}

StepTick Tap(const ScriptLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "tap needs PATH";
        return nullptr;
    }
    std::string path = line.args[0];
    return Press([path](Vector2& out) { return Locate(path, out); }, 0);
}

bool CanvasPoint(const std::string& x, const std::string& y, Vector2& out) {
    float cx, cy;
    if (!engine::ParseFloatArg(x, cx) || !engine::ParseFloatArg(y, cy)) return false;
    out = {cx, cy};
    return true;
}

// Whether the player is back in the lobby: the game controller holds no mini-game and is not on its
// way to one. A scene started alone has no lobby to go back to.
enum class Where { Lobby, Elsewhere, NoLobby };
Where WhereIsThePlayer() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return Where::NoLobby;
    return manager->MiniGameSceneId() == 0 && !manager->IsSceneChangePending() ? Where::Lobby
                                                                               : Where::Elsewhere;
}

// The way back a player takes when lost: the back key and HOME (where a home button shows) in turn,
// every half second of app time, until the lobby shows. Fails when it does not within the time, or when the
// frame counter stood still (a frozen game).
StepTick BackToLobby(const ScriptLine& line, std::string& error) {
    float seconds = 30;
    if (line.args.size() > 1 || (line.args.size() == 1 && (!engine::ParseFloatArg(line.args[0], seconds) ||
                                                           !(seconds > 0) || seconds > 3600))) {
        error = "back_to_lobby needs at most SECONDS (above 0)";
        return nullptr;
    }
    struct State {
        bool started = false;
        int64_t firstFrame = 0;
        double deadline = 0, nextTry = 0;
        int tries = 0;
        int phase = 0;  // 0 idle, 1 a press is down, 2 a key is down
        Vector2 point;
    };
    auto state = std::make_shared<State>();
    return [state, seconds]() {
        State& s = *state;
        const double now = engine::Clock::Monotonic();
        if (!s.started) {
            s.started = true;
            s.firstFrame = engine::Time::frameCount;
            s.deadline = now + seconds;
            s.nextTry = now;
        }
        if (s.phase == 1) {
            engine::Input::InjectPointer(s.point, false);
            s.phase = 0;
            return StepResult::Wait();
        }
        if (s.phase == 2) {
            engine::Input::InjectKey("Escape", false);
            s.phase = 0;
            return StepResult::Wait();
        }
        const int64_t frames = engine::Time::frameCount - s.firstFrame;
        const Where where = WhereIsThePlayer();
        if (frames >= 2 && (where == Where::Lobby || (where == Where::NoLobby && frames >= 30)))
            return StepResult::Ok();
        if (now >= s.deadline) {
            if (frames < 2) return StepResult::Fail("frozen: the frame counter stood still");
            return StepResult::Fail("no way back to the lobby within " +
                                    std::to_string(static_cast<int>(seconds)) + " s (" +
                                    std::to_string(s.tries) + " presses of HOME or back)");
        }
        if (where == Where::Elsewhere && now >= s.nextTry) {
            s.nextTry = now + 0.5;
            ++s.tries;
            // Back and HOME in turn: a home button under a popup is not reached, the back key closes it.
            Vector2 home;
            if (s.tries % 2 == 0 && Locate("btnHome", home).status == StepResult::Done) {
                s.point = home;
                engine::Input::InjectPointer(home, true);
                s.phase = 1;
            } else {
                engine::Input::InjectKey("Escape", true);
                s.phase = 2;
            }
        }
        return StepResult::Wait();
    };
}

StepTick TapAt(const ScriptLine& line, std::string& error) {
    Vector2 canvas;
    if (line.args.size() != 2 || !CanvasPoint(line.args[0], line.args[1], canvas)) {
        error = "tap_at needs X Y (canvas pixels, 1080 x 1920, origin bottom left)";
        return nullptr;
    }
    return Press(
        [canvas](Vector2& out) {
            out = engine::UISystem::CanvasToScreen(canvas);
            return StepResult::Ok();
        },
        0);
}

StepTick Hold(const ScriptLine& line, std::string& error) {
    float seconds;
    if (line.args.size() != 2 || !engine::ParseFloatArg(line.args[1], seconds) || seconds < 0) {
        error = "hold needs PATH SECONDS";
        return nullptr;
    }
    std::string path = line.args[0];
    return Press([path](Vector2& out) { return Locate(path, out); }, seconds);
}

struct DragState {
    int phase = 0;
    double start = 0;
};

StepTick Drag(const ScriptLine& line, std::string& error) {
    Vector2 from, to;
    float seconds;
    if (line.args.size() != 5 || !CanvasPoint(line.args[0], line.args[1], from) ||
        !CanvasPoint(line.args[2], line.args[3], to) || !engine::ParseFloatArg(line.args[4], seconds) ||
        seconds < 0) {
        error = "drag needs X1 Y1 X2 Y2 SECONDS (canvas pixels)";
        return nullptr;
    }
    auto state = std::make_shared<DragState>();
    return [state, from, to, seconds]() {
        auto screen = [](Vector2 canvas) { return engine::UISystem::CanvasToScreen(canvas); };
        double now = engine::Clock::Monotonic();
        switch (state->phase) {
            case 0:
                engine::Input::InjectPointer(screen(from), true);
                state->start = now;
                state->phase = 1;
                return StepResult::Wait();
            case 1: {
                float t = seconds <= 0 ? 1.f : static_cast<float>((now - state->start) / seconds);
                if (t > 1) t = 1;
                engine::Input::InjectPointer(screen(Vector2::Lerp(from, to, t)), true);
                if (t >= 1) state->phase = 2;
                return StepResult::Wait();
            }
            case 2:
                engine::Input::InjectPointer(screen(to), false);
                state->phase = 3;
                return StepResult::Wait();
            default:
                return StepResult::Ok();
        }
    };
}

StepTick Key(const ScriptLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "key needs NAME (e.g. Escape, Return, a)";
        return nullptr;
    }
    std::string name = line.args[0];
    if (SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN) {
        error = "key: no key is named '" + name + "' (names as Escape, Return, Space, A, Left)";
        return nullptr;
    }
    auto phase = std::make_shared<int>(0);
    return [name, phase]() {
        if (*phase == 0) {
            engine::Input::InjectKey(name, true);
        } else if (*phase == 1) {
            engine::Input::InjectKey(name, false);
        } else {
            return StepResult::Ok();
        }
        ++*phase;
        return StepResult::Wait();
    };
}

StepTick Type(const ScriptLine& line, std::string& error) {
    if (line.rest.empty()) {
        error = "type needs TEXT";
        return nullptr;
    }
    std::string text = line.args.size() == 1 ? line.args[0] : line.rest;
    auto sent = std::make_shared<bool>(false);
    return [text, sent]() {
        if (*sent) return StepResult::Ok();
        engine::Input::InjectText(text);
        *sent = true;
        return StepResult::Wait();
    };
}

StepTick ExpectText(const ScriptLine& line, std::string& error) {
    if (line.args.size() < 2) {
        error = "expect_text needs PATH TEXT";
        return nullptr;
    }
    std::string path = line.args[0];
    // The rest of the line after the path is the text, as written (quotes optional).
    std::string want =
        line.args.size() == 2 ? line.args[1] : line.rest.substr(line.rest.find(path) + path.size() + 1);
    return [path, want]() {
        engine::GameObject* go = engine::FindByPathSuffix(path);
        if (!go) return StepResult::Fail("no active object at '" + path + "'");
        auto* text = go->GetComponent<engine::Text>();
        if (!text) text = go->GetComponentInChildren<engine::Text>();
        if (!text) return StepResult::Fail("'" + path + "' has no text");
        if (text->text != want)
            return StepResult::Fail("'" + path + "' shows \"" + text->text + "\", wanted \"" + want + "\"");
        return StepResult::Ok();
    };
}

}  // namespace

void RegisterPointerSteps() {
    engine::ScriptSteps::Register("tap", Tap);
    engine::ScriptSteps::Register("tap_at", TapAt);
    engine::ScriptSteps::Register("hold", Hold);
    engine::ScriptSteps::Register("drag", Drag);
    engine::ScriptSteps::Register("key", Key);
    engine::ScriptSteps::Register("back_to_lobby", BackToLobby);
    engine::ScriptSteps::Register("type", Type);
    engine::ScriptSteps::Register("expect_text", ExpectText);
}
