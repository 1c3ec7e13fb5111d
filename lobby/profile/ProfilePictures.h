#pragma once
// The profile's pictures, drawn as shapes under their sprite names: each avatar a face on a coloured
// disc, the avatar backgrounds as coloured discs, each frame a ring of its colour and pattern (with its
// chooser icon, its lock icon and the mask that shapes the avatar inside it). Their looks are authored
// in data/lobby/ProfilePictures.json; every view that shows an avatar registers them before it draws.
#include <string>

namespace ProfilePictures {

// The lock of an avatar still to earn.
inline const std::string kLock = "profile_lock";
// The lock icon a STAR frame's cell is built with.
inline const std::string kStarLock = "frame_lock_star";

// Reads the looks and registers the pictures (once; later calls do nothing). A malformed look is
// reported and its picture left to the image's own shape.
void Register();

}  // namespace ProfilePictures
