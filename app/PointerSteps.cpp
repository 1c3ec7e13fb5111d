// Driver steps that press, drag, type and read what is on screen, as a player would.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/game_manager/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/driver/CoreSteps.h"
#include "engine/driver/Probes.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/CollabBannerSdk.h"
#include "platform/ads/MediationSdk.h"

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
enum class PlayerPlace { Lobby, Elsewhere, NoLobby };
PlayerPlace WhereIsThePlayer() {
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return PlayerPlace::NoLobby;
    return manager->MiniGameSceneId() == 0 && !manager->IsSceneChangePending() ? PlayerPlace::Lobby
                                                                               : PlayerPlace::Elsewhere;
}

// The way back a player takes when lost: the back key and HOME (or the game's own back button, where no
// home button shows) in turn, every half second of app time, until the lobby shows; a full-screen ad over
// the game is closed first. Fails when it does not within the time, or when the frame counter stood still
// (a frozen game).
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
        const PlayerPlace where = WhereIsThePlayer();
        if (frames >= 2 && (where == PlayerPlace::Lobby || (where == PlayerPlace::NoLobby && frames >= 30)))
            return StepResult::Ok();
        if (now >= s.deadline) {
            if (frames < 2) return StepResult::Fail("frozen: the frame counter stood still");
            return StepResult::Fail("no way back to the lobby within " +
                                    std::to_string(static_cast<int>(seconds)) + " s (" +
                                    std::to_string(s.tries) + " presses of HOME or back)");
        }
        // A full-screen ad holds the game (no frame runs under it): the player closes it first.
        if (now >= s.nextTry &&
            (platform::MediationSdk::CloseShowingAd() || platform::collab::Sdk::CloseShowingAppOpen())) {
            s.nextTry = now + 0.5;
            ++s.tries;
            return StepResult::Wait();
        }
        if (where == PlayerPlace::Elsewhere && now >= s.nextTry) {
            s.nextTry = now + 0.5;
            ++s.tries;
            // Back and HOME in turn: a home button under a popup is not reached, the back key closes it.
            Vector2 home;
            if (s.tries % 2 == 0 && (Locate("btnHome", home).status == StepResult::Done ||
                                     Locate("btnBack", home).status == StepResult::Done)) {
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

// A tap on the side a player steers toward: the left half when the probe is below 0, the right half
// otherwise, at canvas height Y. The probe is read when the finger goes down.
StepTick TapSide(const ScriptLine& line, std::string& error) {
    float y;
    if (line.args.size() != 2 || !engine::ParseFloatArg(line.args[1], y)) {
        error = "tap_side needs PROBE Y (canvas pixels)";
        return nullptr;
    }
    std::string name = line.args[0];
    return Press(
        [name, y](Vector2& out) {
            const std::optional<engine::ProbeValue> value = engine::Probes::Read(name);
            const double* number = value ? std::get_if<double>(&*value) : nullptr;
            if (!number) return StepResult::Fail("tap_side: no number probe '" + name + "'");
            out = engine::UISystem::CanvasToScreen({*number < 0 ? 270.f : 810.f, y});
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

// ---- the held pointer: press, move, release, drag_path ----

// The pointer a script holds down across steps (waits, probes and screenshots run while it is held).
struct HeldPointer {
    bool down = false;
    Vector2 screen;
};
HeldPointer& Held() {
    static HeldPointer held;
    return held;
}

// The camera a world object is seen through: the last drawn camera whose culling shows its layer.
engine::Camera* CameraShowing(engine::GameObject* go) {
    auto cameras = engine::Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->View().Shows(go->layer)) return *it;
    return nullptr;
}

StepResult LocateThroughItsCamera(const std::string& path, Vector2& out) {
    engine::GameObject* go = engine::FindByPathSuffix(path);
    if (!go || dynamic_cast<engine::RectTransform*>(go->transform())) return Locate(path, out);
    engine::Camera* camera = CameraShowing(go);
    if (!camera) return StepResult::Fail("'" + path + "' is a world object and no camera shows it");
    engine::Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
    if (camera->projection == engine::CameraProjection::Perspective && p.z < camera->nearClipPlane)
        return StepResult::Fail("'" + path + "' is behind the camera that shows it");
    out = {p.x, p.y};
    return StepResult::Ok();
}

// A point a step names: a canvas "X,Y", or an object path.
using Where = std::function<StepResult(Vector2&)>;
Where PointArg(const std::string& arg) {
    size_t comma = arg.find(',');
    Vector2 canvas;
    if (comma != std::string::npos && CanvasPoint(arg.substr(0, comma), arg.substr(comma + 1), canvas))
        return [canvas](Vector2& out) {
            out = engine::UISystem::CanvasToScreen(canvas);
            return StepResult::Ok();
        };
    return [arg](Vector2& out) { return LocateThroughItsCamera(arg, out); };
}

// Puts the pointer down and keeps it down; the next step runs once the press has reached the game.
StepTick PressDown(Where where) {
    auto phase = std::make_shared<int>(0);
    return [phase, where]() {
        if (*phase == 1) return StepResult::Ok();
        if (Held().down) return StepResult::Fail("the pointer is already down (release it first)");
        Vector2 point;
        StepResult found = where(point);
        if (found.status != StepResult::Done) return found;
        engine::Input::InjectPointer(point, true);
        Held() = {true, point};
        *phase = 1;
        return StepResult::Wait();
    };
}

StepTick PressStep(const ScriptLine& line, std::string& error) {
    if (line.args.size() == 1) return PressDown(PointArg(line.args[0]));
    Vector2 canvas;
    if (line.args.size() == 2 && CanvasPoint(line.args[0], line.args[1], canvas))
        return PressDown(PointArg(line.args[0] + "," + line.args[1]));
    error = "press needs PATH, or X Y (canvas pixels)";
    return nullptr;
}

StepTick PressAt(const ScriptLine& line, std::string& error) {
    Vector2 canvas;
    if (line.args.size() != 2 || !CanvasPoint(line.args[0], line.args[1], canvas)) {
        error = "press_at needs X Y (canvas pixels, 1080 x 1920, origin bottom left)";
        return nullptr;
    }
    return PressDown(PointArg(line.args[0] + "," + line.args[1]));
}

// Moves the pointer through screen points at an even speed over `seconds` of the app clock, a frame
// at a time; held, that is a drag.
struct PathState {
    bool started = false;
    double start = 0;
    std::vector<Vector2> points;
    std::vector<float> along;  // distance from the first point to each point
};
StepResult FollowPath(PathState& path, float seconds, bool down) {
    double now = engine::Clock::Monotonic();
    if (!path.started) {
        path.started = true;
        path.start = now;
        path.along.assign(1, 0.f);
        for (size_t i = 1; i < path.points.size(); ++i)
            path.along.push_back(path.along.back() + (path.points[i] - path.points[i - 1]).Length());
    }
    float t = seconds <= 0 ? 1.f : std::min(1.f, static_cast<float>((now - path.start) / seconds));
    float at = t * path.along.back();
    size_t segment = 1;
    while (segment + 1 < path.points.size() && path.along[segment] < at) ++segment;
    float length = path.along[segment] - path.along[segment - 1];
    float s = length > 0 ? (at - path.along[segment - 1]) / length : 1.f;
    Vector2 point = Vector2::Lerp(path.points[segment - 1], path.points[segment], std::clamp(s, 0.f, 1.f));
    if (t >= 1) point = path.points.back();
    engine::Input::InjectPointer(point, down);
    Held().screen = point;
    return t >= 1 ? StepResult::Ok() : StepResult::Wait();
}

// The check a move may stop on: NAME OP VALUE after "until".
struct StopWhen {
    std::string name, opText, wanted;
    engine::ProbeOp op = engine::ProbeOp::Equal;
};

// Whether the probe holds now; a probe no game publishes, or one that cannot compare, fails the step.
StepResult Holds(const StopWhen& stop, std::string& seen) {
    const auto value = engine::Probes::Read(stop.name);
    if (!value) return StepResult::Fail("no loaded game publishes the probe '" + stop.name + "'");
    std::string error;
    if (engine::ProbeHolds(*value, stop.op, stop.wanted, error)) return StepResult::Ok();
    if (!error.empty()) return StepResult::Fail("probe '" + stop.name + "': " + error);
    seen = engine::ProbeText(*value);
    return StepResult::Wait();
}

StepTick Move(const ScriptLine& line, std::string& error) {
    Vector2 to;
    float seconds = 0;
    // move X Y [SECONDS] [until NAME OP VALUE]: the pointer stops where the probe first holds, as a
    // player stops when what they watch looks right.
    std::vector<std::string> args = line.args;
    std::optional<StopWhen> stop;
    if (args.size() >= 4 && args[args.size() - 4] == "until") {
        StopWhen when{args[args.size() - 3], args[args.size() - 2], args[args.size() - 1]};
        if (!engine::ParseProbeOp(when.opText, when.op)) {
            error = "move ... until needs NAME OP VALUE (OP one of < <= = >= > !=)";
            return nullptr;
        }
        stop = when;
        args.resize(args.size() - 4);
    }
    if ((args.size() != 2 && args.size() != 3) || !CanvasPoint(args[0], args[1], to) ||
        (args.size() == 3 && (!engine::ParseFloatArg(args[2], seconds) || seconds < 0))) {
        error = "move needs X Y [SECONDS] [until NAME OP VALUE] (canvas pixels)";
        return nullptr;
    }
    auto path = std::make_shared<PathState>();
    auto phase = std::make_shared<int>(0);
    return [path, phase, to, seconds, stop]() {
        if (*phase == 1) return StepResult::Ok();
        std::string seen;
        if (stop && path->started) {
            // What the game shows now answers the point given last frame.
            StepResult held = Holds(*stop, seen);
            if (held.status != StepResult::Running) return held;
            if (*phase == 2)
                return StepResult::Fail("probe '" + stop->name + "' is " + seen + ", wanted " + stop->opText +
                                        " " + stop->wanted + ": it never held along the move");
        }
        if (!path->started) path->points = {Held().screen, engine::UISystem::CanvasToScreen(to)};
        StepResult r = FollowPath(*path, seconds, Held().down);
        if (r.status != StepResult::Done) return r;
        *phase = stop ? 2 : 1;  // one frame for the last point to reach the game (and be judged)
        return StepResult::Wait();
    };
}

StepTick Release(const ScriptLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "release takes nothing";
        return nullptr;
    }
    auto phase = std::make_shared<int>(0);
    return [phase]() {
        if (*phase == 1) return StepResult::Ok();
        if (!Held().down) return StepResult::Fail("the pointer is not down");
        engine::Input::InjectPointer(Held().screen, false);
        Held().down = false;
        *phase = 1;
        return StepResult::Wait();
    };
}

StepTick DragPath(const ScriptLine& line, std::string& error) {
    float seconds;
    if (line.args.size() < 3 || !engine::ParseFloatArg(line.args[0], seconds) || seconds < 0) {
        error = "drag_path needs SECONDS and two or more points (canvas X,Y or object paths)";
        return nullptr;
    }
    std::vector<Where> points;
    for (size_t i = 1; i < line.args.size(); ++i) {
        const std::string& arg = line.args[i];
        size_t comma = arg.find(',');
        Vector2 canvas;
        if (comma != std::string::npos && !CanvasPoint(arg.substr(0, comma), arg.substr(comma + 1), canvas)) {
            error = "drag_path: '" + arg + "' is neither X,Y nor an object path";
            return nullptr;
        }
        points.push_back(PointArg(arg));
    }
    auto path = std::make_shared<PathState>();
    auto phase = std::make_shared<int>(0);
    return [path, phase, points, seconds]() {
        switch (*phase) {
            case 0: {
                if (Held().down) return StepResult::Fail("the pointer is already down (release it first)");
                for (const Where& where : points) {
                    Vector2 point;
                    StepResult found = where(point);
                    if (found.status != StepResult::Done) return found;
                    path->points.push_back(point);
                }
                engine::Input::InjectPointer(path->points.front(), true);
                Held() = {true, path->points.front()};
                *phase = 1;
                return StepResult::Wait();
            }
            case 1:
                if (FollowPath(*path, seconds, true).status == StepResult::Running) return StepResult::Wait();
                *phase = 2;
                return StepResult::Wait();
            case 2:
                engine::Input::InjectPointer(Held().screen, false);
                Held().down = false;
                *phase = 3;
                return StepResult::Wait();
            default:
                return StepResult::Ok();
        }
    };
}


// ---- scroll_to: the list dragged until an object shows in it ----

// The screen span (low, high) of a rect's corners along y.
std::pair<float, float> ScreenSpanY(const engine::RectTransform& rect) {
    engine::UISystem::ResolveLayout();
    Vector2 corners[4];
    rect.GetScreenCorners(corners);
    float low = corners[0].y, high = corners[0].y;
    for (const Vector2& c : corners) {
        low = std::min(low, c.y);
        high = std::max(high, c.y);
    }
    return {low, high};
}

engine::RectTransform* ViewOf(engine::ScrollRect& list) {
    if (list.viewport) return list.viewport.get();
    return dynamic_cast<engine::RectTransform*>(list.gameObject()->transform());
}

// The list an object lies in, or (for an object the list has not built yet) the largest list on show.
engine::ScrollRect* ListFor(engine::GameObject* target) {
    if (target) return target->GetComponentInParent<engine::ScrollRect>();
    engine::ScrollRect* best = nullptr;
    float bestHeight = 0;
    for (engine::ScrollRect* list : engine::FindObjectsOfType<engine::ScrollRect>()) {
        engine::RectTransform* view = ViewOf(*list);
        if (!list->isActiveAndEnabled() || !view || !list->content) continue;
        auto [low, high] = ScreenSpanY(*view);
        if (high - low > bestHeight) {
            bestHeight = high - low;
            best = list;
        }
    }
    return best;
}

struct ScrollState {
    int phase = 0;
    int drags = 0;
    int endsMet = 0;
    float towardsLaterRows = 1;  // while the object is not built: +1 down the list, -1 back up
    std::optional<Vector2> contentBefore;
    PathState path;
    double until = 0;
};

// One decision: done, or where the next drag goes (the finger's screen y from and to, at x).
StepResult PlanScroll(const std::string& targetPath, ScrollState& state) {
    engine::GameObject* target = engine::FindByPathSuffix(targetPath);
    engine::ScrollRect* list = ListFor(target);
    if (!list) {
        if (target) return StepResult::Ok();
        return StepResult::Fail("no object at '" + targetPath + "' and no list on show to scroll");
    }
    engine::RectTransform* view = ViewOf(*list);
    auto [viewLow, viewHigh] = ScreenSpanY(*view);
    const float viewHeight = viewHigh - viewLow, viewMiddle = (viewLow + viewHigh) / 2;
    float fingerTravel;  // signed, screen pixels along y
    auto* rect = target ? dynamic_cast<engine::RectTransform*>(target->transform()) : nullptr;
    if (rect) {
        auto [low, high] = ScreenSpanY(*rect);
        if (low >= viewLow - 1 && high <= viewHigh + 1) return StepResult::Ok();
        const float wanted = viewMiddle - (low + high) / 2;
        fingerTravel = std::copysign(std::clamp(std::abs(wanted), 0.05f * viewHeight, 0.4f * viewHeight), wanted);
    } else {
        const Vector2 content = list->content->anchoredPosition();
        if (state.contentBefore && (content - *state.contentBefore).Length() < 0.5f) {
            state.towardsLaterRows = -state.towardsLaterRows;  // the list's end: look the other way
            if (++state.endsMet >= 2)
                return StepResult::Fail("'" + targetPath + "' did not show in the list, scrolled both ways");
        }
        state.contentBefore = content;
        // Later rows come up when the finger moves up the canvas.
        const float canvasUp = engine::UISystem::CanvasToScreen({0, 1}).y - engine::UISystem::CanvasToScreen({0, 0}).y;
        fingerTravel = std::copysign(0.4f * viewHeight, canvasUp) * state.towardsLaterRows;
    }
    if (++state.drags > 40) return StepResult::Fail("'" + targetPath + "' did not come into the list's view");
    Vector2 corners[4];
    view->GetScreenCorners(corners);
    const float x = (corners[0].x + corners[2].x) / 2;
    state.path = PathState{};
    state.path.points = {{x, viewMiddle - fingerTravel / 2}, {x, viewMiddle + fingerTravel / 2}};
    return StepResult::Wait();
}

// scroll_to PATH: drags the list slowly, a part of its height at a time, until the object lies wholly
// inside it (as a player looks for a tile); a list built row by row is scrolled to its end and back
// while the object is not yet built.
StepTick ScrollTo(const ScriptLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "scroll_to needs PATH";
        return nullptr;
    }
    const std::string target = line.args[0];
    auto state = std::make_shared<ScrollState>();
    return [state, target]() {
        const double now = engine::Clock::Monotonic();
        switch (state->phase) {
            case 0: {
                if (Held().down) return StepResult::Fail("the pointer is already down (release it first)");
                StepResult plan = PlanScroll(target, *state);
                if (plan.status != StepResult::Running) return plan;
                engine::Input::InjectPointer(state->path.points.front(), true);
                Held() = {true, state->path.points.front()};
                state->phase = 1;
                return StepResult::Wait();
            }
            case 1:
                if (FollowPath(state->path, 0.5f, true).status == StepResult::Running) return StepResult::Wait();
                state->until = now + 0.15;  // the finger rests before it lifts, so the list does not fly on
                state->phase = 2;
                return StepResult::Wait();
            case 2:
                if (now < state->until) return StepResult::Wait();
                engine::Input::InjectPointer(Held().screen, false);
                Held().down = false;
                state->until = now + 0.4;
                state->phase = 3;
                return StepResult::Wait();
            default:
                if (now < state->until) return StepResult::Wait();
                state->phase = 0;
                return StepResult::Wait();
        }
    };
}

}  // namespace

bool ReleaseHeldPointer() {
    if (!Held().down) return false;
    engine::Input::InjectPointer(Held().screen, false);
    Held().down = false;
    return true;
}

void RegisterPointerSteps() {
    engine::ScriptSteps::Register("tap", Tap);
    engine::ScriptSteps::Register("tap_at", TapAt);
    engine::ScriptSteps::Register("tap_side", TapSide);
    engine::ScriptSteps::Register("hold", Hold);
    engine::ScriptSteps::Register("drag", Drag);
    engine::ScriptSteps::Register("key", Key);
    engine::ScriptSteps::Register("back_to_lobby", BackToLobby);
    engine::ScriptSteps::Register("type", Type);
    engine::ScriptSteps::Register("expect_text", ExpectText);
    engine::ScriptSteps::Register("press", PressStep);
    engine::ScriptSteps::Register("press_at", PressAt);
    engine::ScriptSteps::Register("move", Move);
    engine::ScriptSteps::Register("release", Release);
    engine::ScriptSteps::Register("drag_path", DragPath);
    engine::ScriptSteps::Register("scroll_to", ScrollTo);
}
