#pragma once
// The audio output: our own mixer, fed by AudioSource components.
//
// Voices (what plays, where it is, when it ends) advance once per frame by the unscaled frame delta,
// so a headless run hears the same thing every time: a clip ends after its length even with no sound
// card. Audio ignores the game's time scale but stops while the app is suspended. The SDL device, when
// open, mixes the same voices on its own thread and may drift from the frame clock by a buffer or two.
#include <string>
#include <vector>

namespace engine {

enum class AudioBackend { RECORDING, DEVICE };
enum class AudioEventKind { STARTED, STOPPED };

// One voice starting or stopping (stopped covers a natural end, Stop, and the source going away).
struct AudioEvent {
    double time = 0;  // Time::unscaledTime of the frame it happened in
    AudioEventKind kind = AudioEventKind::STARTED;
    std::string source;  // the source's object name
    std::string clip;    // clip id
    float volume = 0;    // effective: source volume x one-shot scale x group volume; 0 when muted
    float pitch = 1;
    bool oneShot = false;
};

// A voice playing (or paused) now.
struct AudioVoiceState {
    std::string source;
    std::string clip;
    std::string group;
    float volume = 0;  // effective, as in AudioEvent
    float pitch = 1;
    float groupShift = 1;  // the pitch shift of its output group (1: none)
    float time = 0;        // position in the clip, seconds
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
};

struct AudioRecording {
    std::vector<AudioEvent> events;  // oldest first; logged on the recording back end only
    std::vector<AudioVoiceState> voices;
};

class Audio {
public:
    // Opens the default SDL output (float32 stereo 48 kHz). On failure logs why, falls back to the
    // recording back end and returns false.
    static bool InitDevice();
    // No sound card: voices still start and end on the frame clock, and every start and stop is logged.
    // This is the back end until InitDevice succeeds.
    static void InitRecording();
    static AudioBackend Backend();
    // Closes the device and forgets every voice, clip, group volume and pitch shift, exposed
    // parameter, the log and the data folder.
    static void Shutdown();

    // Clips load from "<dir>/audio/"; the default dir is the source tree's data/. Cached clips are dropped.
    static void SetDataDirectory(const std::string& dir);
    static std::string DataDirectory();

    // A named output group ("Music", "SFX" ...) scales every source routed to it; unknown groups read 1.
    static void SetGroupVolume(const std::string& group, float volume);
    static float GroupVolume(const std::string& group);

    // Moves every voice of a group by `factor` in pitch (2: an octave up) without changing its speed
    // or its reported position; clamped to 0.25..4. A voice at pitch p in a group shifted by 1 / p
    // plays p times faster at its recorded tone. Groups read 1 until set; at 1 the group is mixed
    // as if it had no shifter. The shifter delays nothing audible against the frame clock.
    static void SetGroupPitchShift(const std::string& group, float factor);
    static float GroupPitchShift(const std::string& group);

    // Scene data names the parameter, not the group: a name bound to a group's pitch shift.
    static void ExposeGroupParameter(const std::string& group, const std::string& name);
    // False (logged once per name) for a name nobody exposed, or a value that is not a number.
    static bool SetFloat(const std::string& name, float value);
    static bool GetFloat(const std::string& name, float& value);

    static AudioRecording Recorded();
    static void ClearRecorded();
};

}  // namespace engine
