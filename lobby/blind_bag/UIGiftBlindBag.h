#pragma once
// One prize card of the blind bag: it draws its prize from the table, grants it at once, and dresses
// itself for the prize's kind. Stars are the one prize given later, when the card has landed on the
// opening screen; until then they are held as a pending grant, so a stop in between loses nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "core/data/D_SkinInfoVerozaRuvuvov.h"
#include "core/data/DataChooseItem.h"
#include "core/data/DataSolitaire.h"
#include "core/data/MusicBoxThemeAll.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/blind_bag/DataBlindBag.h"

class UIGiftBlindBag : public engine::Behaviour {
public:
    static constexpr const char* kStarGrantKind = "blind_bag_stars";
    static constexpr const char* kEarnPosition = "open_blind_bag";

    std::optional<ItemGet> ItemGetNow;
    int numStampGet = 0;
    engine::Ref<engine::Text> txtTop, txtUnder, txtNumStamp;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> objNew;
    std::vector<engine::Ref<engine::GameObject>> objFxRare;  // by TypeRare
    engine::Ref<engine::GameObject> objTurnOffAll;
    engine::Ref<engine::GameObject> objAvatar;
    engine::Ref<engine::Image> imgIcon, imgBg;
    std::shared_ptr<D_Avatars> dataAvatars;
    engine::Ref<engine::GameObject> objStar;
    engine::Ref<engine::GameObject> objFrame;
    engine::Ref<engine::Image> imgFrame;
    std::shared_ptr<D_Frames> dataFrames;
    // The prizes of the mini-games: their picture group shows the prize's picture and name.
    engine::Ref<engine::GameObject> objGamePrize;
    engine::Ref<engine::Image> iconGamePrize;
    engine::Ref<engine::Text> txtGamePrize;
    std::shared_ptr<DataBlindBag> dataBlindBag;
    std::shared_ptr<D_SkinInfoVerozaRuvuvov> dataChicken;
    std::shared_ptr<DataChooseItem> dataChooseBreakCandy;
    std::shared_ptr<MusicBoxThemeAll> dataMusicBox;
    std::shared_ptr<DataSolitaire> dataSolitaire;

    void Init(bool isX10);
    // Credits a star prize once its card has landed (other kinds have nothing left to give).
    void CheckAddStarAnimDone();
    // How a star prize held over a stop is given at the next start.
    static void RegisterStarSettler();

private:
    void GrantAvatar();
    void GrantFrame();
    void GrantStars();
    void GrantGamePrize(LobbyDecoration::TypeReward kind);
    void GrantTheme(const std::vector<std::string>& sprites, const std::vector<int>& themes, bool isDoReMi);
    void GrantChickenSkin();
    void GrantCandyItem();
    void GrantMusicBoxSkin();
    void GrantKaraoke();
    // A random solitaire item past the free one: its key set to 1, the badge when newly set.
    void GrantSolitaireItem(const std::vector<std::string>& sprites, const std::string& prefix);
    void ShowIcon(const std::string& sprite, bool isNativeSize);
    void ShowNew(bool isNew);
    std::string pendingId_;
};
