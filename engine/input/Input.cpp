/*
 * Gathers pointer, key and text input from SDL or from injected calls into a queue and turns it
 * into the state that games ask for. The sources only append; BeginFrame empties the queue, works
 * out which buttons and keys changed, and builds the pointer samples that EventSystem::Process
 * replays right after it. Input queued while a frame runs is therefore seen from the next
 * BeginFrame on. Each source first calls EnsureInstalled, which adds the systems that do this work
 * and adds them again after the runtime was reset.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/FrameChanges.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The kind decides which fields count: Move uses position, Button adds button and down, Key uses
// name, down and repeat, and Text keeps the typed text in name.
struct QueuedEvent {
    enum class Kind { Move, Button, Key, Text };
    Kind kind = Kind::Move;
    Vector2 position;
    int button = 0;
    bool down = false;
    bool repeat = false;
    std::string name;  // key name (canonical) or typed text
};

// held and keysHeld last from press to release, while the down and up fields are cleared by the
// next BeginFrame. A press and release in one frame set both down and up and leave held false.
struct InputState {
    std::vector<QueuedEvent> queue;
    Vector2 mouse;
    Vector2 mouseAtFrameStart;
    bool held[3] = {};
    bool down[3] = {};
    bool up[3] = {};
    std::set<std::string> keysHeld, keysDown, keysUp;
    std::string typed;
    std::vector<PointerSample> samples;
    int systemId = 0;
    int overlaySystemId = 0;
};

InputState& S() {
    static InputState* state = new InputState();
    return *state;
}

// Applied both when a key is queued and when one is asked for, so Enter, ENTER and Return all find
// the same key.
std::string Canonical(const std::string& name) {
    std::string out;
    for (char ch : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (out == "enter") return "return";
    if (out == "ac back" || out == "back") return "escape";  // the device back key
    return out;
}

// The keypad's key keeps its own name, so queries can tell the two apart, yet both type a newline.
bool IsReturn(const std::string& canonical) {
    return canonical == "return" || canonical == "keypad enter";
}

// The bound is the size of the held, down and up arrays, which are indexed right after this check.
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

void QueueKey(const std::string& name, bool down, bool repeat) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Key;
    e.name = Canonical(name);
    e.down = down;
    e.repeat = repeat;
    S().queue.push_back(std::move(e));
}

// A button change is preceded by a move to the same point, so hover and a running drag get there
// before the press or release does. BeginFrame drops that move if the pointer was there already.
void QueuePointer(Vector2 position, int button, bool hasButton, bool down) {
    QueuedEvent move;
    move.kind = QueuedEvent::Kind::Move;
    move.position = position;
    S().queue.push_back(move);
    if (!hasButton) return;
    QueuedEvent press = move;
    press.kind = QueuedEvent::Kind::Button;
    press.button = button;
    press.down = down;
    S().queue.push_back(press);
}

}  // namespace

// ---------------- frame ----------------

void Input::EnsureInstalled() {
    auto& s = S();
    // The usual case, as each source calls this every time. An id the runtime no longer knows
    // means the runtime was reset.
    if (s.systemId != 0 && Runtime::HasSystem(s.systemId)) return;
    if (s.systemId != 0) {
        // The runtime was reset: nothing from before belongs to the new run.
        auto queue = std::move(s.queue);
        Reset();
        s.queue = std::move(queue);
        EventSystem::Reset();
    }
    // One system so the event system always reads this frame's input.
    s.systemId = Runtime::AddSystem(Phase::Input, [] {
        Input::BeginFrame();
        EventSystem::Process();
    });
    // Only the input system was checked above. An overlay system left in place would run
    // BeginFrame twice in a suspended frame, and the second run would wipe the down and up flags
    // of the first.
    if (s.overlaySystemId != 0) Runtime::RemoveSystem(s.overlaySystemId);
    // While the app is suspended only the overlay phase runs: the overlay covering the game (an ad,
    // a system dialog) still reads the pointer and keys; the game's UI gets no events meanwhile.
    s.overlaySystemId = Runtime::AddSystem(Phase::Overlay, [] {
        if (Runtime::IsSuspended()) Input::BeginFrame();
    });
}

void Input::Reset() {
    auto& s = S();
    // The ids must survive: with zeros here, EnsureInstalled would add a second pair of systems
    // beside the running ones.
    int id = s.systemId, overlayId = s.overlaySystemId;
    s = InputState();
    s.systemId = id;
    s.overlaySystemId = overlayId;
}

void Input::BeginFrame() {
    auto& s = S();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.typed.clear();
    s.samples.clear();
    // Taken before the queue is read, so the delta in GetTouch covers all the movement of this
    // frame.
    s.mouseAtFrameStart = s.mouse;
    auto queue = std::move(s.queue);
    s.queue.clear();
    // The player at work: a frame with input or a pointer held down may draw anything new.
    if (!queue.empty() || std::any_of(std::begin(s.held), std::end(s.held), [](bool h) { return h; }))
        FrameChanges::Note();
    for (auto& e : queue) {
        switch (e.kind) {
            // From (0, 0), moves to (1, 0) and (2, 0), a press there and a move to (3, 0) give
            // three samples: Move (2, 0), Down (2, 0), Move (3, 0). The press between them keeps
            // the moves apart.
            case QueuedEvent::Kind::Move:
                if (e.position == s.mouse) break;  // no movement
                s.mouse = e.position;
                // Consecutive moves within a frame collapse into the last one.
                if (!s.samples.empty() && s.samples.back().kind == PointerSample::Kind::Move)
                    s.samples.back().position = e.position;
                else
                    s.samples.push_back({PointerSample::Kind::Move, e.position, 0});
                break;
            case QueuedEvent::Kind::Button:
                // An up without a press, or a second down while the button is held, leaves no flag
                // and no sample.
                if (!ValidButton(e.button) || s.held[e.button] == e.down) break;  // no change
                s.mouse = e.position;
                s.held[e.button] = e.down;
                (e.down ? s.down : s.up)[e.button] = true;
                s.samples.push_back(
                    {e.down ? PointerSample::Kind::Down : PointerSample::Kind::Up, e.position, e.button});
                break;
            case QueuedEvent::Kind::Key:
                if (e.down) {
                    // A repeat gives no new down, but it still reaches the two lines that add
                    // typed characters, so a held backspace goes on deleting.
                    if (!e.repeat && !s.keysHeld.count(e.name)) {
                        s.keysHeld.insert(e.name);
                        s.keysDown.insert(e.name);
                    }
                    // SDL reports these keys as key events and not as text, so their characters
                    // are added here, in order with the typed text.
                    if (e.name == "backspace") s.typed += '\b';
                    if (IsReturn(e.name)) s.typed += '\n';
                } else if (s.keysHeld.erase(e.name)) {
                    s.keysUp.insert(e.name);
                }
                break;
            case QueuedEvent::Kind::Text:
                s.typed += e.name;
                break;
        }
    }
}

// ---------------- queries ----------------

Vector2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().held[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[button];
}

int Input::touchCount() {
    // The primary button plays the part of finger 0. The frame of the release still counts as a
    // touch, so that its Ended phase can be read.
    return (S().held[0] || S().up[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    if (index != 0 || touchCount() == 0) {
        Log::Warn("Input::GetTouch({}): there are {} touches", index, touchCount());
        return {};
    }
    Touch t;
    t.fingerId = 0;
    t.position = s.mouse;
    t.deltaPosition = s.mouse - s.mouseAtFrameStart;
    // Began wins when the press and the release fall in the same frame.
    if (s.down[0])
        t.phase = TouchPhase::Began;
    else if (s.up[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool Input::GetKeyDown(const std::string& name) {
    return S().keysDown.count(Canonical(name)) > 0;
}
bool Input::GetKey(const std::string& name) {
    return S().keysHeld.count(Canonical(name)) > 0;
}
bool Input::GetKeyUp(const std::string& name) {
    return S().keysUp.count(Canonical(name)) > 0;
}
// The three mouse buttons count as keys here.
bool Input::anyKeyDown() {
    return !S().keysDown.empty() || S().down[0] || S().down[1] || S().down[2];
}
const std::string& Input::inputString() {
    return S().typed;
}
// The reference leads to the live list, which BeginFrame clears and refills, so a caller that may
// cause new input while reading should copy it, as EventSystem::Process does.
const std::vector<PointerSample>& Input::pointerSamples() {
    return S().samples;
}

// ---------------- sources ----------------

void Input::InjectPointer(Vector2 screenPos, bool down) {
    EnsureInstalled();
    // Calling with down true at a new point while the button is held makes a drag step: the button
    // event changes nothing and the move alone counts.
    QueuePointer(screenPos, 0, true, down);
}

void Input::InjectKey(const std::string& name, bool down) {
    EnsureInstalled();
    if (name.empty()) {
        Log::Warn("Input::InjectKey: empty key name");
        return;
    }
    QueueKey(name, down, false);
}

void Input::InjectText(const std::string& utf8) {
    EnsureInstalled();
    if (utf8.empty()) return;
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Text;
    e.name = utf8;
    S().queue.push_back(std::move(e));
}

void Input::FeedSdlEvent(const SDL_Event& event, const std::function<Vector2(Vector2)>& windowToScreen) {
    EnsureInstalled();
    // SDL measures y from the top of the window and the screen here from the bottom: in a window
    // 600 high, 100 becomes 500. A windowToScreen function replaces this whole conversion.
    auto toScreen = [&](int x, int y, Uint32 windowId) -> Vector2 {
        Vector2 p{static_cast<float>(x), static_cast<float>(y)};
        if (windowToScreen) return windowToScreen(p);
        int w = 0, h = 0;
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
        return {p.x, static_cast<float>(h) - p.y};
    };
    // Right is 1 and middle is 2, the reverse of SDL's own order. Other buttons give -1, which
    // leaves just the move in the queue.
    auto buttonIndex = [](Uint8 sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            QueuePointer(toScreen(event.motion.x, event.motion.y, event.motion.windowID), 0, false, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = buttonIndex(event.button.button);
            Vector2 p = toScreen(event.button.x, event.button.y, event.button.windowID);
            QueuePointer(p, button, button >= 0, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            // SDL gives an empty name for a key it cannot name, and such a key is dropped.
            if (name && *name) QueueKey(name, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT:
            InjectText(event.text.text);
            break;
        default:
            break;
    }
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kInputReset{ResetStage::Engine, "input", [] { Input::Reset(); }};
}  // namespace

}  // namespace engine
