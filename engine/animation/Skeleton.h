#pragma once
// A rig's live pose: each bone's local values and world map, each slot's colour and attachment, and
// the skin in use. Animations write the local values; UpdateWorldTransform derives the world maps.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/RigData.h"
#include "engine/ui/Affine2.h"

namespace engine {

struct BonePose {
    Vector2 position;
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
    Affine2 world;  // bone space to skeleton space
};

struct SlotPose {
    Color color = Color::white();
    std::string attachment;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const RigData> rig);

    const RigData& data() const { return *rig_; }
    const std::shared_ptr<const RigData>& rig() const { return rig_; }

    // False (logged, the skin kept) for a name the rig does not have.
    bool SetSkin(const std::string& skin);
    bool HasSkin(const std::string& skin) const { return rig_->FindSkin(skin) != nullptr; }
    const std::string& skinName() const { return skinName_; }

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }
    void UpdateWorldTransform();

    std::vector<BonePose>& bones() { return bones_; }
    const std::vector<BonePose>& bones() const { return bones_; }
    std::vector<SlotPose>& slots() { return slots_; }
    const std::vector<SlotPose>& slots() const { return slots_; }
    BonePose* FindBone(const std::string& bone);

    // What a slot draws now: the skin's attachment, else the default skin's; nullptr for none.
    const AttachmentData* AttachmentOf(int slot) const;

private:
    std::shared_ptr<const RigData> rig_;
    const SkinData* skin_ = nullptr;
    const SkinData* defaultSkin_ = nullptr;
    std::string skinName_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
};

}  // namespace engine
