#pragma once
// How the picture reaches the display. vSyncCount 0 lets a frame show as soon as it is drawn; 1 waits
// for the display's refresh. The window follows it from its next frame; a runtime reset puts it back.
namespace engine {

struct QualitySettings {
    static inline int vSyncCount = 1;
    static void Reset() { vSyncCount = 1; }
};

}  // namespace engine
