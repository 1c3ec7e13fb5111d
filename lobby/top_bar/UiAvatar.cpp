/*
 * Looks up the player's equipped avatar and frame ids and puts the matching pictures on the images
 * that are linked. Avatar and frame are handled apart, so either table may be missing, and without
 * the player data nothing changes.
 */
#include "lobby/top_bar/UiAvatar.h"

#include "core/player_data/PlayerDataManager.h"
#include "engine/ui/UISystem.h"

namespace {
// A picture's own size; a frame without a picture keeps the size it was placed at.
void ShowAtNativeSize(engine::Image& image, const std::string& sprite) {
    image.sprite = sprite;
    const engine::Vector2 size = engine::UISystem::SpriteSize(sprite);
    if (size.x > 0 && size.y > 0) image.SetNativeSize();
}
}  // namespace

void UiAvatar::Init() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return;
    if (dataAvatars) {
        int id = data->GetEquippedAvatar();
        // The avatar table judges its own ids, while a frame id is checked against the array's
        // bounds: with 5 frames, ids 0 to 4 pass and 5 becomes 0.
        if (!dataAvatars->IsValidId(id)) id = 0;
        if (const DataAvatar* avatar = dataAvatars->Find(id)) {
            if (imgAvatar) imgAvatar->sprite = dataAvatars->GetIcon(id);
            if (imgBgAvatar) imgBgAvatar->sprite = avatar->backgroundSprite;
        }
    }
    if (dataFrames) {
        int id = data->GetEquippedFrames();
        if (id < 0 || id >= static_cast<int>(dataFrames->arrFrames.size())) id = 0;
        if (imgFrame) ShowAtNativeSize(*imgFrame, dataFrames->GetFrame(id));
        if (imgMaskFrame) ShowAtNativeSize(*imgMaskFrame, dataFrames->GetMask(id));
    }
}
