/*
 * Holds the ranked scores in Items and moves them to and from storage through Data. Add ranks a
 * new score and Load brings in the stored list; both end in UpdateLeaderboard, which refills Items
 * so that its Count tells subscribers. Add does not write to storage, so Save must follow for a
 * score to last. CloseCommand can run only while the leaderboard popup is the open one.
 */
#include "games/cards_blocks/solitaire/Leaderboard.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/GameState.h"
#include "games/cards_blocks/solitaire/StorageService.h"

using DisposableExtensions::AddTo;

// Points decide; equal points compare Date as text, from the hour on. The result is 0 only when
// both fields match.
int Leaderboard::Item::CompareTo(const Item& other) const {
    if (Points != other.Points) return Points < other.Points ? -1 : 1;
    const int byDate = Date.compare(other.Date);
    return byDate < 0 ? -1 : (byDate > 0 ? 1 : 0);
}

nlohmann::ordered_json Leaderboard::Data::ToJson() const {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Item& item : Items) {
        nlohmann::ordered_json entry;
        entry["Points"] = item.Points;
        entry["Date"] = item.Date;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json json;
    json["Items"] = std::move(items);
    return json;
}

std::optional<Leaderboard::Data> Leaderboard::Data::FromJson(const nlohmann::ordered_json& json,
                                                             const std::string& source) {
    auto notARecord = [&source](const char* why) {
        engine::Log::Error("{}: the stored leaderboard is no leaderboard record ({}); it shows empty", source,
                           why);
        return std::nullopt;
    };
    if (!json.is_object()) return notARecord("not an object");
    Data data;
    const auto items = json.find("Items");
    if (items == json.end() || items->is_null()) {
        // A missing or null list is not an error: Load then leaves Items as it was.
        data.hasItems = false;
        return data;
    }
    if (!items->is_array()) return notARecord("\"Items\" is not a list");
    // One malformed entry rejects the whole record, but a missing field just keeps its default, 0
    // or empty text.
    for (const auto& entry : *items) {
        if (!entry.is_object()) return notARecord("an entry is not an object");
        Item item;
        const auto points = entry.find("Points");
        const auto date = entry.find("Date");
        if (points != entry.end()) {
            if (!points->is_number_integer()) return notARecord("\"Points\" is not a whole number");
            item.Points = points->get<int>();
        }
        if (date != entry.end()) {
            if (!date->is_string()) return notARecord("\"Date\" is not a text");
            item.Date = date->get<std::string>();
        }
        data.Items.push_back(std::move(item));
    }
    return data;
}

Leaderboard::Leaderboard(Models::GameState& gameState, GamePopup& gamePopup, StorageService& storageService)
    : _gameState(gameState), _gamePopup(gamePopup), _storageService(storageService) {
    CloseCommand.Follow(
        *this, [&popup = gamePopup.State] { return popup.Value() == Game::Popup::Leaderboard; },
        gamePopup.State);
    AddTo(CloseCommand.Subscribe([this] { Close(); }), *this);
}

void Leaderboard::Close() {
    // Only a paused match resumes; from any other state, such as the home screen, closing leaves
    // the state alone.
    if (_gameState.State.Value() == Game::State::Paused) _gameState.State = Game::State::Playing;
    _gamePopup.State = Game::Popup::None;
}

void Leaderboard::Load() {
    const std::optional<Data> data = _storageService.Load<Data>(StorageKey);
    if (data && data->hasItems) UpdateLeaderboard(&data->Items);
}

void Leaderboard::Save() {
    Data data;
    data.Items = Items.Items();
    _storageService.Save(StorageKey, &data);
}

void Leaderboard::Add(const Item& item) {
    std::vector<Item> items = Items.Items();
    items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& x, const Item& y) { return Compare(x, y) > 0; });
    // With nine scores from 900 down to 100, adding 500 drops the 100, while adding 50 drops the
    // new score itself.
    if (items.size() > static_cast<size_t>(MaxCount)) items.resize(MaxCount);
    UpdateLeaderboard(&items);
}

void Leaderboard::UpdateLeaderboard(const std::vector<Item>* items) {
    if (!items) return;
    const std::vector<Item> copy = *items;  // the list may be our own
    // Subscribers to Count hear each step: replacing three scores with two gives 0, 1, 2.
    Items.Clear();
    for (const Item& item : copy) Items.Add(item);
}
