/*
 * Turns a reward's kind and id into pictures for one cell: the kind decides which of the two icon
 * images is on, and the id picks the sprite from the avatar or frame data.
 */
#include "lobby/decoration/ItemPreviewReward.h"

namespace {
void SetShown(const engine::Ref<engine::Image>& image, bool isOn) {
    if (image) image->gameObject()->SetActive(isOn);
}
}  // namespace

bool ItemPreviewReward::IsShown(const InfoChapterReward& infoChapterReward) {
    using LobbyDecoration::TypeReward;
    return infoChapterReward.typeReward == TypeReward::AVATAR ||
           infoChapterReward.typeReward == TypeReward::FRAME;
}

bool ItemPreviewReward::Display(const InfoChapterReward& infoChapterReward) {
    using LobbyDecoration::TypeReward;
    // Nothing below turns the cell back on, so a caller that reuses a hidden cell has to activate
    // it itself.
    if (!IsShown(infoChapterReward)) {
        gameObject()->SetActive(false);
        return false;
    }
    const int id = infoChapterReward.id;
    if (infoChapterReward.typeReward == TypeReward::FRAME) {
        SetShown(imgIcon, false);
        SetShown(imgIconFrame, true);
        if (imgIconFrame && dataFrames) imgIconFrame->sprite = dataFrames->GetFrame(id);
        return true;
    }
    SetShown(imgIcon, true);
    SetShown(imgIconFrame, false);
    if (imgIcon && dataAvatars) imgIcon->sprite = dataAvatars->GetIcon(id);
    if (imgBg && dataAvatars)
        if (const DataAvatar* avatar = dataAvatars->Find(id)) imgBg->sprite = avatar->backgroundSprite;
    return true;
}
