/*
 * Keeps the list of open grants as one JSON array under a single Prefs key. Each operation loads
 * the whole list, and those that change it write the whole list back, so no copy in memory can
 * drift from the store. SettleAll joins the list with the settler map: records whose kind is in
 * the map are removed and given, the others are written back.
 */
#include "core/player_data/PendingGrants.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"

namespace core {
namespace {

// Goes through AddStar, so a settled positive amount also counts toward the collected stamps;
// false selects the event without animation.
void GiveStars(const PendingGrant& grant) {
    if (auto* store = PlayerDataManager::Instance.get()) store->AddStar(grant.amount, false);
}

std::map<std::string, PendingGrants::Settler> BuiltInSettlers() {
    return {{"stars", GiveStars}};
}

// A function-local static is built on first use, so a settler can be registered whatever the order
// of static initialisation.
std::map<std::string, PendingGrants::Settler>& Settlers() {
    static std::map<std::string, PendingGrants::Settler> settlers = BuiltInSettlers();
    return settlers;
}

// A game reset drops the registered settlers and leaves the built-in one, so owners must register
// again afterwards.
const engine::ResetHook kSettlersReset{engine::ResetStage::Game, "pending grant settlers",
                                       [] { Settlers() = BuiltInSettlers(); }};

// A record that is not ours to read is dropped with a line in the log rather than blocking every
// later purchase: there is nothing a player could do about it.
std::vector<PendingGrant> Load() {
    std::vector<PendingGrant> grants;
    std::string text = engine::Prefs::GetString(PendingGrants::kKey, "");
    if (text.empty()) return grants;
    nlohmann::json json = engine::ParseJsonQuietly(text);
    if (!json.is_array()) {
        engine::Log::Error("PendingGrants: stored record is not a list, ignored: {}",
                           engine::TextExcerpt(text));
        return grants;
    }
    for (const auto& entry : json) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
            engine::Log::Error("PendingGrants: entry without an id ignored: {}", engine::JsonExcerpt(entry));
            continue;
        }
        // A field of another kind reads as absent: the record was not written by us.
        const auto text_of = [&](const char* field) {
            const auto found = entry.find(field);
            return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string{};
        };
        PendingGrant grant;
        grant.id = entry["id"].get<std::string>();
        grant.kind = text_of("kind");
        int amount = 0;
        // The range is checked in 64 bits before narrowing: 3000000000 does not fit an int, so it
        // is logged and becomes 0, as 2.5 or a text would. A missing amount becomes 0 without a
        // log line.
        if (const auto found = entry.find("amount");
            found != entry.end() && found->is_number_integer() &&
            found->get<int64_t>() >= std::numeric_limits<int>::min() &&
            found->get<int64_t>() <= std::numeric_limits<int>::max())
            amount = static_cast<int>(found->get<int64_t>());
        else if (found != entry.end())
            engine::Log::Error("PendingGrants: entry \"{}\" has an unreadable amount; 0 is used", grant.id);
        grant.amount = amount;
        grant.payload = text_of("payload");
        grants.push_back(std::move(grant));
    }
    return grants;
}

void Store(const std::vector<PendingGrant>& grants) {
    // An empty list removes the key, which Load reads back as no grants.
    if (grants.empty()) {
        engine::Prefs::DeleteKey(PendingGrants::kKey);
        return;
    }
    nlohmann::json json = nlohmann::json::array();
    for (const auto& grant : grants)
        json.push_back(
            {{"id", grant.id}, {"kind", grant.kind}, {"amount", grant.amount}, {"payload", grant.payload}});
    engine::Prefs::SetString(PendingGrants::kKey, json.dump());
}

}  // namespace

void PendingGrants::Record(const PendingGrant& grant) {
    auto grants = Load();
    // Dropping the old record first keeps ids unique, which Take relies on, as it removes the
    // first match and stops. A replaced grant moves to the end of the list.
    std::erase_if(grants, [&](const PendingGrant& g) { return g.id == grant.id; });
    grants.push_back(grant);
    Store(grants);
}

bool PendingGrants::Has(const std::string& id) {
    for (const auto& grant : Load())
        if (grant.id == id) return true;
    return false;
}

std::optional<PendingGrant> PendingGrants::Take(const std::string& id) {
    auto grants = Load();
    for (auto it = grants.begin(); it != grants.end(); ++it) {
        if (it->id != id) continue;
        PendingGrant grant = *it;
        grants.erase(it);
        Store(grants);
        return grant;
    }
    return std::nullopt;
}

void PendingGrants::Clear(const std::string& id) {
    Take(id);
}

std::vector<PendingGrant> PendingGrants::All() {
    return Load();
}

// An empty function unregisters the kind, and its records then stay stored when SettleAll runs.
void PendingGrants::RegisterSettler(const std::string& kind, Settler settler) {
    if (settler)
        Settlers()[kind] = std::move(settler);
    else
        Settlers().erase(kind);
}

int PendingGrants::SettleAll() {
    std::vector<PendingGrant> due, kept;
    // Both lists keep the stored order, so grants are given in the order they were recorded.
    for (auto& grant : Load()) (Settlers().contains(grant.kind) ? due : kept).push_back(std::move(grant));
    if (due.empty()) return 0;
    // Removed before they are given: a settler that fails part-way must not give one twice.
    Store(kept);
    for (const auto& grant : due) Settlers().at(grant.kind)(grant);
    return static_cast<int>(due.size());
}

}  // namespace core
