#pragma once
// The pointer (the mouse is touch 0; screen pixels, origin bottom-left, y up), keys by name and typed
// text. Events arrive from SDL in the window or from the scripted driver at any time and take effect
// in the next frame's input phase, which sets this frame's edges (down this frame, up this frame).
//
// Key names are SDL's ("Escape", "Return", "Backspace", "Space", "A", "Left" ...), compared without
// regard to case; "Enter" is "Return". Escape is the device's back key (SDL's "AC Back" maps to it).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer change this frame, in the order it happened (the event system replays them so a press
// and release within one frame still make a click).
struct PointerSample {
    enum class Kind { Move, Down, Up };
    Kind kind = Kind::Move;
    Vector2 position;
    int button = 0;  // 0 left (touch), 1 right, 2 middle
};

class Input {
public:
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    // 1 while the mouse's left button is held and in the frame it is released.
    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(const std::string& name);
    static bool GetKey(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static bool anyKeyDown();
    // Text typed this frame, in order; a backspace appears as '\b' and Return as '\n'.
    static const std::string& inputString();

    static const std::vector<PointerSample>& pointerSamples();

    // From the window: `windowToScreen` maps SDL window coordinates (y down) to screen pixels (y up);
    // without it the window's own height flips y.
    static void FeedSdlEvent(const SDL_Event& event,
                             const std::function<Vector2(Vector2)>& windowToScreen = {});
    // From the scripted driver: the pointer at a screen point, held or not (a move while held drags).
    static void InjectPointer(Vector2 screenPos, bool down);
    static void InjectKey(const std::string& name, bool down);
    static void InjectText(const std::string& utf8);

    // Installs the per-frame update in the input phase (again after Runtime::Reset cleared it); while
    // the app is suspended the update runs in the overlay phase instead, for the overlay alone.
    static void EnsureInstalled();
    // Forgets every state and queued event.
    static void Reset();
    // The input phase's work: queued events become this frame's state.
    static void BeginFrame();
};

}  // namespace engine
