/*
 * Turns shared, read-only rig data into a pose that can change. Construction sizes the bone and
 * slot arrays to the rig, picks a skin and builds the set-up pose. Afterwards callers change local
 * values, then call UpdateWorldTransform before reading world maps. Bones and slots keep the rig's
 * indices.
 */
#include "engine/animation/Skeleton.h"

#include "engine/util/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {
    bones_.resize(rig_->bones.size());
    slots_.resize(rig_->slots.size());
    defaultSkin_ = rig_->FindSkin("default");
    skin_ = defaultSkin_;
    if (skin_) {
        skinName_ = "default";
    } else if (!rig_->skins.empty()) {
        skin_ = &rig_->skins.front();
        skinName_ = skin_->name;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& skin) {
    const SkinData* found = rig_->FindSkin(skin);
    if (!found) {
        Log::Warn("Skeleton '{}': no skin \"{}\"; keeping \"{}\"", rig_->name, skin, skinName_);
        return false;
    }
    skin_ = found;
    skinName_ = skin;
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = rig_->bones[i];
        bones_[i].position = b.position;
        bones_[i].rotation = b.rotation;
        bones_[i].scale = b.scale;
    }
}

// Undoes colour and attachment changes only; the skin in use stays.
void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = rig_->slots[i].color;
        slots_[i].attachment = rig_->slots[i].attachment;
    }
}

// Must run after local values change, or world maps stay stale. With a parent at (10, 0) turned 90
// degrees, a child at local (5, 0) lands at (10, 5).
void Skeleton::UpdateWorldTransform() {
    // Parents come before their children in the rig, so one pass in order is enough.
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& b = bones_[i];
        Affine2 local =
            Affine2::FromTRS(b.position, Quaternion::Euler(0, 0, b.rotation), {b.scale.x, b.scale.y, 1});
        int parent = rig_->bones[i].parent;
        b.world = parent >= 0 ? bones_[static_cast<size_t>(parent)].world * local : local;
    }
}

BonePose* Skeleton::FindBone(const std::string& bone) {
    int i = rig_->FindBone(bone);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const AttachmentData* Skeleton::AttachmentOf(int slot) const {
    const std::string& name = slots_[static_cast<size_t>(slot)].attachment;
    if (name.empty()) return nullptr;
    if (skin_)
        if (const AttachmentData* a = skin_->Find(slot, name)) return a;
    // When the skin in use is the default, a second search would repeat the first, so it is
    // skipped.
    return defaultSkin_ && defaultSkin_ != skin_ ? defaultSkin_->Find(slot, name) : nullptr;
}

}  // namespace engine
