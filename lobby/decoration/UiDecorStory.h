#pragma once
// The chapter list: one row per chapter slot, popping in one after another, with the coming-soon
// marker after the last chapter. A row opens its chapter, or shows a completed one to look at; a
// locked chapter's row cannot be chosen (chapters are built in order).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class DecorManager;

class ItemDecorStory : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> completedObject;
    engine::Ref<engine::Button> btnChoose;
    engine::Ref<engine::Button> btnView;
    int chapterIndex = 0;
    engine::Event<int> OnItemChosen;

    void Start() override;
    void OnClickBtnChoose();
    void OnClickBtnView();
    void Display(const std::string& title, const std::string& des, const std::string& icon);
    void SetChapterIndex(int index);
};

class UiDecorStory : public UICanvas {
public:
    static constexpr float kRowDelay = 0.1f;  // between two rows popping in
    static constexpr float kPopSeconds = 0.5f;

    engine::Ref<engine::GameObject> objComingSoon;
    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<ItemDecorStory>> arrItems;
    engine::Ref<DecorManager> decorManager;
    int chapterIndex = 0;

    void Init(DecorManager* manager) { decorManager = manager; }
    void Start() override;
    void Show(bool _isShown, bool isShowAni) override;
    void InitOnShow();
    void OnClickBtnChoose(int _chapterIndex);
    void ChangeChapterDone();

private:
    void OnClickBtnBack();
    void PlaceMarkerAfter(int lastShown);
};
