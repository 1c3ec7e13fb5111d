#pragma once
// Grants the player has paid for but not yet received: a star paid toward a build that never finished,
// a prize drawn whose card has not landed, a wheel slice still turning. The record is written before
// the cost is taken (the store keeps writes in order), cleared when the grant is given, and whatever is
// left when the app starts again is given then, once. So a stop at any moment loses nothing paid for.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct PendingGrant {
    std::string id;    // one per purchase; recording an id again replaces that record
    std::string kind;  // which settler gives it ("stars" is built in)
    int amount = 0;
    std::string payload;  // what the kind needs besides the amount
};

class PendingGrants {
public:
    using Settler = std::function<void(const PendingGrant&)>;

    static void Record(const PendingGrant& grant);
    static bool Has(const std::string& id);
    // Removes the record and hands it back, for the owner to give it now.
    static std::optional<PendingGrant> Take(const std::string& id);
    static void Clear(const std::string& id);
    static std::vector<PendingGrant> All();

    // How a kind is given when a record of it is settled at start. Registered by the system that
    // owns the kind in its Awake, so it is known when the master scene settles at the end of its build.
    static void RegisterSettler(const std::string& kind, Settler settler);
    // Gives every record whose kind has a settler, each once, and removes it; the number given.
    // Records of other kinds stay for their owner (one that settles itself when it opens).
    static int SettleAll();

    static constexpr const char* kKey = "PendingGrants";
};

}  // namespace core
