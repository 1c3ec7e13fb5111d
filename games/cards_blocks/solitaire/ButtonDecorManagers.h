#pragma once
// The three decor pickers (table background, card back, card-face style): a row of items, item 0
// free, the others unlocked by a rewarded video or, for blind-bag items, only by the lobby's blind
// bag, which writes the same unlock keys. The choice is stored and applied at once.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class DataSolitaire;

// What the three pickers share; each member names its art, keys, grey and video placement.
class ButtonDecorManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::vector<engine::Ref<engine::GameObject>> objLocks;
    std::vector<engine::Ref<engine::GameObject>> objChooses;
    std::vector<engine::Ref<engine::GameObject>> objVideos;
    std::vector<bool> isUnlocked;
    std::vector<bool> isInBlindBag;  // authored: only the blind bag gives it, no video is offered
    int indexNow = 0;

    void Start() override;
    void Init();
    bool GetUnlockButton(int index) const;
    void SetUnlockButton(int index) const;

protected:
    virtual float Grey() const = 0;
    virtual const char* Placement() const = 0;
    virtual std::string UnlockPrefix(const DataSolitaire& data) const = 0;
    virtual std::string CurrentKey(const DataSolitaire& data) const = 0;
    // The thumbnails put on the buttons at start; none keeps the scene's pictures.
    virtual const std::vector<std::string>* Thumbnails(const DataSolitaire& data) const = 0;
    virtual void Apply(int index) const = 0;
    virtual void OnClickItem(int index) = 0;

    int GetCurrent() const;
    void SetCurrent(int index) const;
    // The click of item `index`, shared by the members' handlers.
    void ClickItem(int index);

private:
    void ChooseUnlocked(int index);
    void ShowBlindBagNotice() const;
};

class ButtonBGManager : public ButtonDecorManager {
public:
    void ChangeImage(int index) { ClickItem(index); }
    int GetBGNow() const { return GetCurrent(); }
    void SetBGNow(int index) const { SetCurrent(index); }

protected:
    float Grey() const override { return 0.5f; }
    const char* Placement() const override { return "vid_solitaire_bg"; }
    std::string UnlockPrefix(const DataSolitaire& data) const override;
    std::string CurrentKey(const DataSolitaire& data) const override;
    const std::vector<std::string>* Thumbnails(const DataSolitaire& data) const override;
    void Apply(int index) const override;
    void OnClickItem(int index) override { ChangeImage(index); }
};

class ButtonCardBackManager : public ButtonDecorManager {
public:
    void ChangeCardBack(int index) { ClickItem(index); }
    int GetCardBackNow() const { return GetCurrent(); }
    void SetCardBackNow(int index) const { SetCurrent(index); }

protected:
    float Grey() const override { return 0.6f; }
    const char* Placement() const override { return "vid_solitaire_cb"; }
    std::string UnlockPrefix(const DataSolitaire& data) const override;
    std::string CurrentKey(const DataSolitaire& data) const override;
    const std::vector<std::string>* Thumbnails(const DataSolitaire& data) const override;
    void Apply(int index) const override;
    void OnClickItem(int index) override { ChangeCardBack(index); }
};

class ButtonCardFaceManager : public ButtonDecorManager {
public:
    void ChangeCardBack(int index) { ClickItem(index); }
    int GetCardFaceNow() const { return GetCurrent(); }
    void SetCardFaceNow(int index) const { SetCurrent(index); }

protected:
    float Grey() const override { return 0.6f; }
    const char* Placement() const override { return "vid_solitaire_cf"; }
    std::string UnlockPrefix(const DataSolitaire& data) const override;
    std::string CurrentKey(const DataSolitaire& data) const override;
    const std::vector<std::string>* Thumbnails(const DataSolitaire&) const override { return nullptr; }
    void Apply(int index) const override;
    void OnClickItem(int index) override { ChangeCardBack(index); }
};
