#pragma once
// The shared clip bank of the sound manager, read from data/sound/SoundData.json (clip ids).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

using AudioClipRef = std::shared_ptr<engine::AudioClip>;

class SoundData : public engine::Behaviour {
public:
    AudioClipRef AudioClickBtn;
    AudioClipRef AudioBubble;
    AudioClipRef AudioReward;
    AudioClipRef AudioWin;
    AudioClipRef AudioLose;
    std::vector<AudioClipRef> AudiosLobby;
    std::vector<AudioClipRef> AudioBgs;
    std::vector<AudioClipRef> AudioCamThans;  // praise voices said with the win emoji
    AudioClipRef Audio5sOnly;
    AudioClipRef AudioMoney;  // authored, played by nothing
    AudioClipRef stampAcquired;
    AudioClipRef stampFly;
    AudioClipRef firework;
    AudioClipRef storyObjectAppear;
    AudioClipRef storyOpenGift;
    AudioClipRef bubblePop;
    AudioClipRef AudioSpin;  // the lucky wheel's turn
};

inline constexpr const char* kSoundDataFile = "sound/SoundData.json";

// Fills the bank from the authored file. A missing or mistyped field is reported with the file and
// the field and leaves that clip empty (an empty clip plays nothing); false when anything was wrong.
bool LoadSoundData(SoundData& into, const std::string& relativePath = kSoundDataFile);
// Loads the bank's clips ahead of the bank (the splash calls it), so that their sounds are decoded or
// made by the time the lobby first plays one; reports nothing of its own.
void PrepareSoundClips(const std::string& relativePath = kSoundDataFile);
