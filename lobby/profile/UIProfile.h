#pragma once
// The PROFILE page of the profile window: the player's name, the large preview of the avatar in its
// frame, and the AVATAR and FRAME choosers. Every redraw reads the player data again.
#include <memory>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "lobby/profile/ProfileTabs.h"

class ItemChooseAvatar;
class ItemChooseFrames;
class UiAvatar;

class UIProfile : public engine::Behaviour {
public:
    // What a player types is held to this many characters (code points). A longer stored name (the
    // default "Player123") is shown whole and kept until the player changes it.
    static constexpr int kNameLimit = 8;

    std::shared_ptr<D_Avatars> dataAvatars;
    std::shared_ptr<D_Frames> dataFrames;
    std::vector<ButtonTabAvatar> arrButtonTabs;
    std::vector<engine::Ref<engine::GameObject>> arrContents;
    std::vector<engine::Ref<ItemChooseAvatar>> arrAvatars;
    std::vector<engine::Ref<ItemChooseFrames>> arrFrames;
    engine::Ref<UiAvatar> uiAvatar;
    engine::Ref<engine::InputField> inputFieldName;
    engine::Ref<engine::GameObject> txtNameLimit;  // shown while the name being typed is at its limit

    void Start() override;
    void OnTabOn(UserLevel::TabType tabType);
    void InitName();
    // Stored as typed, an empty name included; a name left as it was is not stored again.
    void OnEndChangeName(const std::string& name);
    // Holds an edit to kNameLimit characters, or to the shown name's length while only typing is
    // added to a longer one (which the field then refuses).
    void HoldNameToLimit(const std::string& typed);
    void OnRefreshAvatar();
    void OnRefreshFrame();
    // Cell i draws record i where both exist; a cell without a record hides.
    void RefreshAvatar();
    void RefreshFrame();

private:
    std::string acceptedName_;  // the field's text as last accepted
};
