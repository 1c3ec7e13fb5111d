#pragma once
// The best nine scores, stored as JSON under "Leaderboard".
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "games/cards_blocks/solitaire/Reactive.h"

class GamePopup;
class StorageService;
namespace Models {
class GameState;
}

class Leaderboard : public DisposableEntity {
public:
    static constexpr const char* StorageKey = "Leaderboard";
    static constexpr int MaxCount = 9;

    struct Item {
        int Points = 0;
        std::string Date;  // local time, "HH:mm MM/dd/yyyy"
        int CompareTo(const Item& other) const;
        bool operator==(const Item&) const = default;
    };
    struct Data {
        std::vector<Item> Items;
        nlohmann::ordered_json ToJson() const;
        // Nothing (reported) when the text is no leaderboard record; a record without a list gives
        // one whose list is missing.
        static std::optional<Data> FromJson(const nlohmann::ordered_json& json, const std::string& source);
        bool hasItems = true;
    };

    Leaderboard(Models::GameState& gameState, GamePopup& gamePopup, StorageService& storageService);
    ~Leaderboard() override { Dispose(); }

    ReactiveCollection<Item> Items;
    ReactiveCommand CloseCommand;

    void Close();
    void Load();
    void Save();
    void Add(const Item& item);
    void UpdateLeaderboard(const std::vector<Item>* items);
    static int Compare(const Item& x, const Item& y) { return x.CompareTo(y); }

private:
    Models::GameState& _gameState;
    GamePopup& _gamePopup;
    StorageService& _storageService;
};
