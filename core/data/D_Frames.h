#pragma once
// The frame catalogue: the frames drawn around the avatar, how each is obtained, and its pictures. The
// record at position i has Id i. Authored in data/lobby/D_Frames.json.
#include <memory>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"

struct DataFrame {
    int Id = 0;
    TypeFrameUnlock typeUnlock = TypeFrameUnlock::STAR;
    int numberOfStar = 1;
    std::string unlockConditionText;
};

class D_Frames {
public:
    std::vector<DataFrame> arrDataFrames;
    std::vector<std::string> arrFrames;      // drawn around the avatar, by id
    std::vector<std::string> arrIconFrames;  // icons for the chooser
    std::vector<std::string> arrFramesLock;  // icons of locked gift frames
    std::vector<std::string> arrFramesMask;  // the shape the avatar is cut to inside each frame

    // The pictures of an id; empty outside their list.
    std::string GetFrame(int id) const;
    std::string GetIcon(int id) const;
    std::string GetIconFrameLock(int id) const;
    std::string GetMask(int id) const;
    // Some STAR frame is not owned yet and `numberOfStars` pays for it.
    bool IsCanUnlockAvatar(int numberOfStars) const;
    // Authoring only, as D_Avatars::AutoAdd, over the frame pictures (arrFrames).
    void AutoAdd();
};

// Reads data/lobby/D_Frames.json; a negative price is reported and read as 1.
std::shared_ptr<D_Frames> LoadDFrames();
