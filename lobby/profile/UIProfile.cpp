/*
 * Fills and edits one page of UI from the stored player data and two record lists. Start hooks the
 * cells, tab buttons and name field; a tab click or a chosen cell then goes through OnTabOn, which
 * redraws the name, the preview and the cells of the tab asked for. Typing goes through
 * HoldNameToLimit on each change and reaches the player data only in OnEndChangeName.
 * acceptedName_ links these steps: it must match the field's text, since the next edit is judged
 * against it.
 */
#include "lobby/profile/UIProfile.h"

#include <algorithm>

#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/ui/Utf8.h"
#include "lobby/profile/ItemChooseAvatar.h"
#include "lobby/profile/ItemChooseFrames.h"
#include "lobby/top_bar/UiAvatar.h"

namespace {
// Cell i draws record i; cells past the records hide.
template <class Cell, class Record>
void DrawCells(const std::vector<engine::Ref<Cell>>& cells, const std::vector<Record>& records) {
    // Records past the last cell are not drawn: with 10 cells and 12 records, the last two have no
    // place.
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell* cell = cells[i].get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < records.size());
        if (i < records.size()) cell->Initialize(records[i]);
    }
}
}  // namespace

void UIProfile::Start() {
    engine::Ref<UIProfile> self(this);
    for (auto& cell : arrAvatars)
        if (cell)
            cell->OnItemChosen.AddListener([self] {
                if (self) self->OnRefreshAvatar();
            });
    for (auto& cell : arrFrames)
        if (cell)
            cell->OnItemChosen.AddListener([self] {
                if (self) self->OnRefreshFrame();
            });
    // The button's index is cast straight to TabType, so arrButtonTabs must keep the order of that
    // enum.
    for (int i = 0; i < static_cast<int>(arrButtonTabs.size()); ++i) {
        if (!arrButtonTabs[i].buttonChoose) continue;
        arrButtonTabs[i].buttonChoose->onClick.AddListener([self, i] {
            if (!self) return;
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
            self->OnTabOn(static_cast<UserLevel::TabType>(i));
        });
    }
    if (inputFieldName) {
        // The field itself has no limit, which would cut a longer stored name as it is shown.
        inputFieldName->characterLimit = 0;
        inputFieldName->onValueChanged.AddListener([self](const std::string& typed) {
            if (self) self->HoldNameToLimit(typed);
        });
        inputFieldName->onEndEdit.AddListener([self](const std::string& name) {
            if (!self) return;
            if (self->txtNameLimit) self->txtNameLimit->SetActive(false);
            self->OnEndChangeName(name);
        });
        // At the limit a further letter is refused: the field says why instead of ignoring the key.
        inputFieldName->onValueChanged.AddListener([self](const std::string& name) {
            if (self && self->txtNameLimit)
                self->txtNameLimit->SetActive(engine::utf8::CountCodePoints(name) >=
                                              static_cast<size_t>(kNameLimit));
        });
        inputFieldName->onLimitReached.AddListener([self] {
            if (self && self->txtNameLimit) self->txtNameLimit->SetActive(true);
        });
    }
}

void UIProfile::OnTabOn(UserLevel::TabType tabType) {
    // The stored name replaces the field's text here, so text not yet stored is lost when the tab
    // is redrawn.
    InitName();
    if (uiAvatar) uiAvatar->Init();
    ProfileTabs::Show(arrButtonTabs, arrContents, static_cast<int>(tabType));
    if (tabType == UserLevel::TabType::FRAME)
        RefreshFrame();
    else
        RefreshAvatar();
}

void UIProfile::InitName() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!inputFieldName || !data) return;
    // Setting the text with notification would run HoldNameToLimit against the old acceptedName_:
    // with that still empty, "Player123" would be cut to "Player12".
    inputFieldName->SetTextWithoutNotify(data->GetNameUser());
    acceptedName_ = inputFieldName->text();
}

// The limit depends on what was accepted before. With "Player123" accepted, "Player1234" starts
// with it, so the limit is 9 and the field goes back to "Player123". Deleting the 3 gives
// "Player12", which does not start with it; the limit is 8 from then on.
void UIProfile::HoldNameToLimit(const std::string& typed) {
    if (!inputFieldName) return;
    size_t limit = kNameLimit;
    // Letters added to a name already longer than the limit are refused, the name itself kept.
    if (typed.starts_with(acceptedName_))
        limit = std::max(limit, engine::utf8::CountCodePoints(acceptedName_));
    if (engine::utf8::CountCodePoints(typed) > limit)
        inputFieldName->SetTextWithoutNotify(engine::utf8::Truncate(typed, limit));
    acceptedName_ = inputFieldName->text();
}

void UIProfile::OnEndChangeName(const std::string& name) {
    if (inputFieldName) inputFieldName->SetTextWithoutNotify(name);
    acceptedName_ = name;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (data && data->GetNameUser() != name) data->SetNameUser(name);
}

void UIProfile::OnRefreshAvatar() {
    OnTabOn(UserLevel::TabType::AVATAR);
}

void UIProfile::OnRefreshFrame() {
    OnTabOn(UserLevel::TabType::FRAME);
}

void UIProfile::RefreshAvatar() {
    if (dataAvatars) DrawCells(arrAvatars, dataAvatars->arrDataAvatars);
}

void UIProfile::RefreshFrame() {
    if (dataFrames) DrawCells(arrFrames, dataFrames->arrDataFrames);
}
