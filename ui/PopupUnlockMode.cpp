/*
 * Offers a locked mode for a number of watched videos and shows the level that belongs to it. The
 * table is read from JSON into one slot per mode, and Init picks the slot for the chosen mode and
 * fills the texts. A paid video goes from the ad callback to the player data, and the count read
 * back decides between refreshing the texts and running the unlock action. Init should come before
 * a video is offered, since the count is saved under the mode it sets.
 */
#include "ui/PopupUnlockMode.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"
#include "ui/UnlockCardView.h"

namespace {
constexpr engine::Color kIconTile{0.96f, 0.55f, 0.72f, 1};

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// The player's level as the lobby shows it (1 for a new player).
int ShownPlayerLevel() {
    // A running display level wins; otherwise the stored level is raised by one, so a stored 0
    // shows as 1. The addition saturates, so the highest level does not wrap round.
    return PlayerLevelDataManager::RunningDisplayLevel().value_or(
        SaturatingAdd(PlayerLevelDataManager::GetLevel(), 1));
}

std::optional<TypeModeUnlock> ParseMode(std::string_view name) {
    // Names are compared exactly with what ToString gives, so a new mode is readable here once
    // ToString and the count include it.
    for (int i = 0; i < kTypeModeUnlockCount; ++i)
        if (ToString(static_cast<TypeModeUnlock>(i)) == name) return static_cast<TypeModeUnlock>(i);
    return std::nullopt;
}

DataUnlockModeMinigame Read(const nlohmann::json& json, const std::string& sourceName) {
    engine::JsonReader reader(json, sourceName);
    DataUnlockModeMinigame data;
    // One slot per mode, indexed by the enum's value; Find relies on this layout and not on the
    // order of rows in the file.
    data.listInfoMode.resize(kTypeModeUnlockCount);
    struct Entry {
        TypeModeUnlock type;
        InfoModeUnlock info;
    };
    const auto entries = reader.Records<Entry>("listInfoMode", [](engine::JsonReader& row) -> std::optional<Entry> {
        const std::optional<TypeModeUnlock> type = row.Enum<TypeModeUnlock>("mode", ParseMode);
        if (!type) return std::nullopt;
        Entry entry{*type, {}};
        row.ReadOptional("Icon", entry.info.Icon);
        // The value already in the entry is passed as the fallback, so a row may leave a number
        // out and keep the default.
        entry.info.LevelUnlock = row.Int("LevelUnlock", entry.info.LevelUnlock);
        entry.info.NumberVideo = row.Int("NumberVideo", entry.info.NumberVideo);
        // A row with either number below 1 is dropped whole: a NumberVideo of 0 would show as 0/0
        // on the button.
        if (entry.info.LevelUnlock < 1 || entry.info.NumberVideo < 1) {
            row.Report("LevelUnlock and NumberVideo: 1 or more");
            return std::nullopt;
        }
        return entry;
    });
    for (const Entry& entry : entries) {
        auto& slot = data.listInfoMode[static_cast<size_t>(entry.type)];
        // A filled slot means the mode came earlier in the file, so the later row is reported and
        // skipped.
        if (slot) {
            reader.Report("listInfoMode: " + ToString(entry.type) + " given twice; the first is kept");
            continue;
        }
        slot = entry.info;
    }
    // Gaps are reported here, once per read, which lets Info fall back silently each time it is
    // asked.
    for (int i = 0; i < kTypeModeUnlockCount; ++i)
        if (!data.listInfoMode[static_cast<size_t>(i)])
            reader.Report("listInfoMode: no entry for " + ToString(static_cast<TypeModeUnlock>(i)));
    return data;
}
}  // namespace

const InfoModeUnlock* DataUnlockModeMinigame::Find(TypeModeUnlock type) const {
    // The cast turns a negative value into a very large index, so the one bounds check covers both
    // ends. The pointer returned leads into listInfoMode and lasts only as long as that list is
    // unchanged.
    const auto index = static_cast<size_t>(type);
    if (index >= listInfoMode.size() || !listInfoMode[index]) return nullptr;
    return &*listInfoMode[index];
}

DataUnlockModeMinigame LoadDataUnlockModeMinigame(const std::string& relativePath) {
    auto json = engine::LoadJson(relativePath);
    // A file that gives no JSON is read as an empty object: the result still has all its slots,
    // each empty and each reported.
    return Read(json ? *json : nlohmann::json::object(), relativePath);
}

DataUnlockModeMinigame ParseDataUnlockModeMinigame(const std::string& jsonText, const std::string& sourceName) {
    auto json = engine::ParseJson(jsonText, sourceName);
    return Read(json ? *json : nlohmann::json::object(), sourceName);
}

void PopupUnlockMode::Awake() {
    // Guards against connecting the buttons twice, which would start two ads for one press.
    if (wired_) return;
    wired_ = true;
    UiBuild::OnClick(btnUnlockVideo, this, &PopupUnlockMode::OnUnlockVideo);
    UiBuild::OnClick(btnClosePopUp, this, &PopupUnlockMode::OnClosePopup);
}

InfoModeUnlock PopupUnlockMode::Info() const {
    if (const InfoModeUnlock* info = data.Find(typeModeUnlock)) return *info;
    // Reported when the table was read; one video then unlocks, so the player is never stuck.
    return {};
}

void PopupUnlockMode::Init(TypeModeUnlock type) {
    // Set first, because Info() looks the entry up by this field.
    typeModeUnlock = type;
    PlayerDataManager* player = PlayerDataManager::Instance.get();
    // Without player data the popup still opens and counts from 0.
    numVideoUnlock = player ? player->GetNumberVideoUnlockMode(type) : 0;
    const InfoModeUnlock info = Info();
    if (imgIconLevel) imgIconLevel->sprite = info.Icon;
    SetText(txtLimitLevel, fmt::format("LEVEL {0}", info.LevelUnlock));
    SetText(txtVideoBtn, fmt::format("{0}/{1}", numVideoUnlock, info.NumberVideo));
    SetText(txtProgress, fmt::format("PROGRESS LVL: {0}/{1}", ShownPlayerLevel(), info.LevelUnlock));
    SetText(txtVideo, fmt::format("OR WATCH {0} VIDEOS", info.NumberVideo));
}

void PopupUnlockMode::SetUnlockAction(const engine::Object* owner, std::function<void()> action) {
    // The earlier action is cleared even when the new one is null, so a popup reused for another
    // mode cannot run the unlock of the previous one.
    ActUnlockDone.RemoveAllListeners();
    if (!action) return;
    if (owner)
        ActUnlockDone.AddListener(owner, std::move(action));
    else
        ActUnlockDone.AddListener(std::move(action));
}

void PopupUnlockMode::OnUnlockVideo() {
    PlayClick();
    // The reward arrives later, when the popup may be gone; the Ref then tests false and the
    // callback does nothing.
    engine::Ref<PopupUnlockMode> self(this);
    TalmorAdManager::ShowAdsReward(
        [self] {
            if (self) self->OnVideoPaid();
        },
        kPlacement, true);
}

void PopupUnlockMode::OnVideoPaid() {
    PlayerDataManager* player = PlayerDataManager::Instance.get();
    if (!player) {
        engine::Log::Error("PopupUnlockMode: no player data; the video for {} is not counted",
                           ToString(typeModeUnlock));
        return;
    }
    player->SaveNumberVideoUnlockMode(typeModeUnlock);
    // Read back and not added up here, so the decision follows what the player data holds.
    numVideoUnlock = player->GetNumberVideoUnlockMode(typeModeUnlock);
    // With NumberVideo at 3, a count of 2 refreshes the button to 2/3 and keeps the popup open; a
    // count of 3 goes on to the unlock.
    if (numVideoUnlock < Info().NumberVideo) {
        Init(typeModeUnlock);
        return;
    }
    UnlockDone();
}

void PopupUnlockMode::UnlockDone() {
    // The action runs while the popup is still up, and the popup hides after it returns.
    ActUnlockDone.Invoke();
    Show(false, false);
}

void PopupUnlockMode::OnClosePopup() {
    // Closing leaves the videos already counted and the registered action as they are, so the
    // player can come back and go on.
    PlayClick();
    Show(false, false);
}

PopupUnlockMode* BuildPopupUnlockMode(engine::Transform* parent) {
    engine::GameObject* object = UiBuild::Stretched("PopupUnlockMode", parent);
    auto* popup = object->AddComponent<PopupUnlockMode>();
    popup->data = LoadDataUnlockModeMinigame(kDataUnlockModeFile);
    const UnlockCardView view = BuildUnlockCard(object->transform(), "UNLOCK MODE");
    // The card has to be built by now: its view supplies the parts wired here and the parent for
    // the icon below.
    WireUnlockCard(*popup, view);
    // The mode's picture, on a candy tile where no picture file is given.
    engine::Image* icon = UiBuild::Panel("imgIconLevel", view.card,
                                         {.anchor = {0.5f, 0.7f}, .size = {320, 320}, .color = kIconTile});
    icon->cornerRadius = 60;
    icon->preserveAspect = true;
    popup->imgIconLevel = icon;
    // Handed over hidden and without a mode; the caller runs Init and then shows it.
    object->SetActive(false);
    return popup;
}
