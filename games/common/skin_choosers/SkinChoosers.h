#pragma once
// The pre-play skin choosers a mini-game scene opens before play in normal mode. Two designs:
// - free-once (UIChooseSkinAll, UIChooseSkinPinWood): every skin may be taken free once, then only
//   behind a rewarded video; after two refusals in a row of two video offers, a third "trial" offer
//   shows, applied for that game at no cost;
// - first-free (UIChooseSkinSquid, UIChooseSkinCut, UIChooseSkinMinecraft): the first choice ever made
//   in the game is free, every later one costs a video; the offers leave out the theme in use.
// Hosts with fewer skins than a draw needs get what exists: one offer, or none and the chooser closes.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UICanvas.h"

class MasterChefManager;

class UIChooseSkinFreeOnce : public UICanvas {
public:
    engine::Ref<engine::Button> btnSkinOne, btnSkinTwo, btnSkinTrial, btnClose;
    engine::Ref<engine::GameObject> objVideo1, objVideo2;
    int numThemeOne = -1, numThemeTwo = -1, numThemeTrial = -1;  // -1: no such offer this visit
    bool isFreeBtnOne = false, isFreeBtnTwo = false;
    bool isTrial = false;
    std::vector<int> listSkinFree, listSkinVideo;

    static constexpr float kSideX = 235, kSideXWithTrial = 335, kOutX = 961;
    static constexpr float kTrialScale = 0.8f, kMoveSeconds = 0.5f, kMoveDelay = 0.4f;

    void Awake() override;
    void Init();
    void OnClickBtnOne() { Choose(numThemeOne, isFreeBtnOne); }
    void OnClickBtnTwo() { Choose(numThemeTwo, isFreeBtnTwo); }
    void OnClickBtnTrial();
    void OnClickNoThank();

protected:
    virtual int SkinCount() const = 0;
    virtual std::string SkinKey(int skin) const = 0;
    virtual std::string NoThankKey() const = 0;
    virtual std::string VideoPlacement() const = 0;
    virtual void ShowPicture(int offer, int skin) = 0;  // offer: 0 one, 1 two, 2 trial
    virtual void ApplySkin(int skin) = 0;
    virtual void OnClosing() {}
    virtual void OnClosed() {}

private:
    void DrawOffers();
    void Choose(int skin, bool isFree);
    void ChangeThemeAll(int skin);
    void BackTurnOff();
    bool closing_ = false;
};

class UIChooseSkinAll : public UIChooseSkinFreeOnce {
public:
    engine::Ref<engine::Image> imgSkinOne, imgSkinTwo, imgSkinTrial;
    std::vector<std::string> spriteSkin;  // one picture per skin; skin 0 is never offered
    std::string textVideo = "video_skin_cat_rotate";
    std::string textNameLvl = "cat_rotate";
    engine::Event<> ActionTouchBtn;  // a skin was applied: read numChooseFinal
    engine::Event<> ActionNoThank;   // the chooser closed, on every path
    int numChooseFinal = 0;

protected:
    int SkinCount() const override { return static_cast<int>(spriteSkin.size()); }
    std::string SkinKey(int skin) const override { return "Skin_" + textNameLvl + std::to_string(skin); }
    std::string NoThankKey() const override { return "No_Thank_" + textNameLvl; }
    std::string VideoPlacement() const override { return textVideo; }
    void ShowPicture(int offer, int skin) override;
    void ApplySkin(int skin) override;
    void OnClosed() override;
};

class UIChooseSkinPinWood : public UIChooseSkinFreeOnce {
public:
    std::array<engine::Ref<engine::Image>, 3> imgSkinOne, imgSkinTwo, imgSkinTrial;
    std::vector<std::string> listSpritesLive;  // three pictures a skin: skin n has 3n, 3n+1, 3n+2
    std::vector<std::string> listSpritesDie;   // carried for the game; not read here

protected:
    int SkinCount() const override { return static_cast<int>(listSpritesLive.size() / 3); }
    std::string SkinKey(int skin) const override { return "Skin_Pin_Wood" + std::to_string(skin); }
    std::string NoThankKey() const override { return "No_Thank_PinWood"; }
    std::string VideoPlacement() const override { return "video_skin_pinwood"; }
    void ShowPicture(int offer, int skin) override;
    void ApplySkin(int skin) override;
    void OnClosing() override;
};

class UIChooseSkinFirstFree : public UICanvas {
public:
    engine::Ref<engine::Button> btnSkinOne, btnSkinTwo, btnClose;
    engine::Ref<engine::Image> imgSkinOne, imgSkinTwo;
    engine::Ref<engine::GameObject> objVideo1, objVideo2;
    int numThemeOne = -1, numThemeTwo = -1;
    std::vector<std::string> spriteSkin;  // one picture per theme; every theme may be offered
    bool isFree = false;

    void Awake() override;
    void Init(int numThemeNow);
    void OnClickBtnOne() { Choose(numThemeOne); }
    void OnClickBtnTwo() { Choose(numThemeTwo); }
    void OnClickNoThank();

protected:
    virtual std::string FreeKey() const = 0;
    virtual std::string VideoPlacement() const = 0;
    virtual void ChangeTheme(int theme) = 0;
    virtual void CloseChooser() = 0;

private:
    void Choose(int theme);
    void Apply(int theme);
    void Finish();
    bool closing_ = false;
};

class UIChooseSkinSquid : public UIChooseSkinFirstFree {
protected:
    std::string FreeKey() const override { return "free_greenred"; }
    std::string VideoPlacement() const override { return "video_theme_greenred"; }
    void ChangeTheme(int theme) override;
    void CloseChooser() override;
};

// The glass bridge's runner skins: closing starts the bridge's hint.
class UIChooseSkinGlass : public UIChooseSkinFirstFree {
protected:
    std::string FreeKey() const override { return "free_glass"; }
    std::string VideoPlacement() const override { return "video_theme_glass"; }
    void ChangeTheme(int theme) override;
    void CloseChooser() override;
};

class UIChooseSkinCut : public UIChooseSkinFirstFree {
public:
    engine::Ref<MasterChefManager> masterChef;

protected:
    std::string FreeKey() const override { return "free_cut_ngang"; }
    std::string VideoPlacement() const override { return "video_theme_cut_ngang"; }
    void ChangeTheme(int theme) override;
    void CloseChooser() override { Show(false, true); }
};

class UIChooseSkinMinecraft : public UIChooseSkinFirstFree {
protected:
    std::string FreeKey() const override { return "free_minecraft"; }
    std::string VideoPlacement() const override { return "video_theme_minecraft"; }
    void ChangeTheme(int theme) override;
    void CloseChooser() override;
};

// The choosers' screens on their own canvas under `parent`, hidden, with their buttons bound. A
// game's scene builder places one and sets its pictures, keys and host references.
UIChooseSkinAll* BuildUIChooseSkinAll(engine::Transform* parent);
UIChooseSkinPinWood* BuildUIChooseSkinPinWood(engine::Transform* parent);
UIChooseSkinSquid* BuildUIChooseSkinSquid(engine::Transform* parent);
UIChooseSkinGlass* BuildUIChooseSkinGlass(engine::Transform* parent);
UIChooseSkinCut* BuildUIChooseSkinCut(engine::Transform* parent);
UIChooseSkinMinecraft* BuildUIChooseSkinMinecraft(engine::Transform* parent);
