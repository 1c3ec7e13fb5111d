#pragma once
// What the game asked of the ad layer, in order: the entry points note each request here so tests
// (and a curious developer) can see when the game asked for which ad. Past a thousand entries the
// oldest go, so a long session cannot grow it without bound.
#include <algorithm>
#include <string>
#include <vector>

struct AdCallRecord {
    std::string operation;  // "Init", "ShowInterstitial" ...
    std::string argument;   // the placement (with ",force" when forced), or empty
    bool operator==(const AdCallRecord&) const = default;
};

struct AdCallJournal {
    static constexpr size_t kLimit = 1000;
    static void Note(std::vector<AdCallRecord>& journal, std::string operation, std::string argument = {}) {
        if (journal.size() >= kLimit) journal.erase(journal.begin());
        journal.push_back({std::move(operation), std::move(argument)});
    }
    static int Count(const std::vector<AdCallRecord>& journal, const std::string& operation) {
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                               [&](const AdCallRecord& call) { return call.operation == operation; }));
    }
};
