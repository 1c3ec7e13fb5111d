#pragma once
// The solitaire's sounds by clip name.
#include <string>
#include <vector>

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual void SetVolume(float volume) = 0;
    virtual void PlaySfx(const std::string& key, float volume) = 0;
    virtual void PlayMusic(const std::string& key, float volume) = 0;
    virtual void StopMusic() = 0;
};

// The clip names the solitaire plays.
namespace Audio {
inline constexpr const char* Music = "Music";
inline constexpr const char* SfxShuffle = "Shuffle";
inline constexpr const char* SfxDeal = "Deal";
inline constexpr const char* SfxDraw = "Draw";
inline constexpr const char* SfxHint = "Hint";
inline constexpr const char* SfxClick = "Click Button";
inline constexpr const char* SfxError = "Error";
inline constexpr const char* SfxDone = "etfx_explosion_minimagic";
inline constexpr const char* SfxFirework = "firework_";
inline constexpr const char* SfxScan = "etfx_explosion_scan";

// The clips the solitaire may play, by name; a name not listed here plays nothing.
struct Config {
    std::vector<std::string> AudioClips;
};
}  // namespace Audio
