#pragma once
// The device's picture gallery. Our stand-in writes the picture into an album folder under the user's
// pictures directory (`xdg-user-dir PICTURES`, or ~/Pictures when that names no folder of its own),
// atomically, and reports on the main thread on a later frame, as the phone's gallery service does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Gallery {
public:
    // succeeded, and the saved file's full path (empty on failure).
    using SaveCallback = std::function<void(bool succeeded, const std::string& path)>;

    // Saves `imageBytes` as <pictures>/<album>/<fileName> (straight into <pictures> when the album is
    // empty). The name must be a plain file name ending in .png or .jpg (any case); empty data, a bad
    // name or album, or a write error fail with a log line naming the cause. `done` may be empty.
    static void SaveImageToGallery(std::vector<uint8_t> imageBytes, const std::string& album,
                                   const std::string& fileName, SaveCallback done);

    // Where albums go: the override when set, else the system's pictures directory.
    static std::string PicturesDirectory();
    // Tests and automation point the gallery elsewhere; an empty text goes back to the system's.
    static void SetPicturesDirectory(const std::string& directory);
};

}  // namespace platform
